#pragma once

// A hint to the processor inside a spin-wait loop (x86's "pause"), so that
// the spinning thread yields the core's shared resources; nothing where the
// processor has no such hint.
void PauzaKrazenia();

#pragma once

// The seed of a test's random cases: fixed, so that a run repeats, unless
// ZAVERON_SEED=N asks for another. Tests print it when they fail.
unsigned ZiarnoTestu();

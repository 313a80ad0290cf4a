#pragma once

#include "coding/Odsylacz.h"

// The random source of steps, seeded once from std::random_device.
ZrodloLosowe ZrodloKrokow();

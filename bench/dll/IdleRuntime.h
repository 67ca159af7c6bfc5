// The C runtime functions the module calls while it draws, answered at
// once (zero, an empty text): with GDI answering at once too, a redraw is
// then the module's own instructions and the host's quiet answers alone.
#pragma once

#include "bench/dll/ImportRepoint.h"

constexpr int kIdleRuntimeFunctions = 8;

// The pairs that point msvcrt's own functions at the idle ones.
void IdleRuntimePairs(ImportRepoint* pairs);

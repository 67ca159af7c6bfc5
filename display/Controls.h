// The display's controls as the host reaches them: two keys, and two
// buttons that each press one of them.
#pragma once

#include "host/Platform.h"

// The host's keyboard codes (PC scan codes of set 1).
constexpr DWORD kKeyTarget = 0x14;       // T: opens the target box
constexpr DWORD kKeyDisplayMode = 0x20;  // D: steps the display mode

// Button 0 (TAR) presses T, button 1 (DSP) presses D.
constexpr int kButtonCount = 2;
constexpr DWORD kButtonKeys[kButtonCount] = {kKeyTarget, kKeyDisplayMode};

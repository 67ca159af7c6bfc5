// One display on the null host, as every benchmark draws it.
#pragma once

#include "bench/native/Replay.h"
#include "display/VantrelMFD.h"

struct Scene {
    explicit Scene(DisplayMode mode);

    VantrelMFD mfd;
    HDC dc;
    // What the display hands its drawing steps, as Update hands it.
    DisplayView view;

    // The handles the scene's calls pass, as a replay takes them.
    ReplayHandles Handles() const;
};

// The benchmark's name for a display mode: its command-line word ("head-up").
const char* ModeLabel(DisplayMode mode);

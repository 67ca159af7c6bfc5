// One display on the null host, as every benchmark draws it.
#pragma once

#include "display/VantrelMFD.h"

struct Scene {
    explicit Scene(DisplayMode mode);

    VantrelMFD mfd;
    HDC dc;
};

// The benchmark's name for a display mode ("HeadUp").
const char* ModeLabel(DisplayMode mode);

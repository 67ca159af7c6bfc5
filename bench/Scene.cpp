/*
 * Sets up the one display that work and floor share: 256 by 256, on the null host's focus vessel,
 * with a fixed target bearing, so that only the mode varies.
 */
#include "bench/Scene.h"

#include "hosts/null/NullHost.h"

namespace {

constexpr DWORD kWidth = 256;
constexpr DWORD kHeight = 256;
constexpr double kTargetBearing = 1.2;  // radians, about 68.75 degrees

}  // namespace

Scene::Scene(DisplayMode mode)
    : mfd(kWidth, kHeight, nullhost::FocusVessel()), dc(nullhost::DeviceContext()) {
    mfd.displayMode = mode;
    mfd.targetBearing = kTargetBearing;
}

const char* ModeLabel(DisplayMode mode) {
    switch (mode) {
    case HeadUp:
        return "HeadUp";
    case HeadingUp:
        return "HeadingUp";
    // Takes NorthUp and any value not named above.
    default:
        return "NorthUp";
    }
}

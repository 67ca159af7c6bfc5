#include "bench/native/Scene.h"

#include <cstdio>
#include <cstdlib>

#include "bench/null/NullHost.h"
#include "display/Controls.h"
#include "standins/scenario/ModeWords.h"

namespace {

constexpr DWORD kWidth = 256;
constexpr DWORD kHeight = 256;
char kTargetEntry[] = "68.75";  // degrees, about 1.2 radians

}  // namespace

Scene::Scene(DisplayMode mode)
    : mfd(kWidth, kHeight, nullhost::FocusVessel()), dc(nullhost::DeviceContext()) {
    // Every mode is at most kDisplayModeCount presses of D away.  The
    // replays are recorded while the tree builds, so a D key that never
    // gets there must stop the build, not hold it.
    for (int press = 0; press < kDisplayModeCount && mfd.View().mode != mode; ++press)
        mfd.ConsumeKeyBuffered(kKeyDisplayMode);
    if (mfd.View().mode != mode) {
        std::fprintf(stderr, "D pressed %d times waiting for %s; the display shows %s\n",
                     kDisplayModeCount, DisplayModeName(mode), DisplayModeName(mfd.View().mode));
        std::exit(EXIT_FAILURE);
    }
    // The null host keeps no input box: the entry is handed to the box's
    // callback as the host hands it over.
    mfd.ConsumeKeyBuffered(kKeyTarget);
    TargetInputCallback(nullptr, kTargetEntry, &mfd);
    view = mfd.View();
}

ReplayHandles Scene::Handles() const {
    return ReplayHandles{
        dc, {view.penRose, view.penMarker, view.penTarget, GetCurrentObject(dc, OBJ_PEN)}};
}

const char* ModeLabel(DisplayMode mode) { return ModeWord(mode); }

// Displays for tests: an instance a test owns and reaches its state in as
// the user does, and the view a drawing step is handed, built directly.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "display/DisplayView.h"
#include "display/VantrelMFD.h"
#include "standins/recording/RecordingHost.h"

inline void PrintTo(DisplayMode mode, std::ostream* os) { *os << DisplayModeName(mode); }

namespace testdisplay {

constexpr DWORD kKeyT = 0x14;
constexpr DWORD kKeyD = 0x20;

// Presses D until the display shows the mode: in a cycle of
// kDisplayModeCount modes every one is at most that many presses away.
// False, with a failure that names the mode awaited and the one reached,
// if it does not get there.
inline bool PressDUntil(VantrelMFD& mfd, DisplayMode mode) {
    for (int press = 0; press < kDisplayModeCount && mfd.View().mode != mode; ++press)
        mfd.ConsumeKeyBuffered(kKeyD);
    if (mfd.View().mode == mode) return true;
    ADD_FAILURE() << "D pressed " << kDisplayModeCount << " times waiting for "
                  << DisplayModeName(mode) << ", the display shows "
                  << DisplayModeName(mfd.View().mode);
    return false;
}

// A display made as MsgProc makes it, deleted at the end of the scope.  Its
// mode is reached by the D key and its target, if any, by an entry in the
// box that the T key opens.  The recorded calls start empty; after a fresh
// Reset its pens are pen1 (rose), pen2 (marker) and pen3 (target).
class Display {
  public:
    Display(DWORD w, DWORD h, DisplayMode mode = DisplayMode::NorthUp,
            const char* targetEntry = nullptr)
        : mfd_(new VantrelMFD(w, h, recording::FocusVessel())) {
        PressDUntil(*mfd_, mode);
        if (targetEntry != nullptr) {
            mfd_->ConsumeKeyBuffered(kKeyT);
            accepted_ = recording::TypeEntry(targetEntry);
        }
        recording::ClearCalls();
    }
    ~Display() { delete mfd_; }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    VantrelMFD& operator*() const { return *mfd_; }
    VantrelMFD* operator->() const { return mfd_; }
    // Whether the target entry was taken; the test asserts it.
    bool EntryAccepted() const { return accepted_; }
    // Deletes the instance now, so that the test can look at what that did.
    void Destroy() {
        delete mfd_;
        mfd_ = nullptr;
    }

  private:
    VantrelMFD* mfd_;
    bool accepted_ = false;
};

// What a display hands a drawing step, with any values, stored bearings
// that no entry gives included.  Its pens are made as a display makes its
// own, so that after a fresh Reset they are pen1 (rose), pen2 (marker) and
// pen3 (target); making them is cleared from the recorded calls.
inline DisplayView StepView(DWORD w, DWORD h, DisplayMode mode = DisplayMode::NorthUp,
                            double targetBearing = 0.0) {
    const HPEN rose = CreatePen(PS_SOLID, 0, 0x00ff00);
    const HPEN marker = CreatePen(PS_SOLID, 0, 0x00cdcd);
    const HPEN target = CreatePen(PS_DASH, 0, 0x00ff00);
    recording::ClearCalls();
    return DisplayView{w, h, mode, targetBearing, rose, marker, target};
}

}  // namespace testdisplay

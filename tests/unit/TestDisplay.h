// A display instance that a test owns for its own scope.
#pragma once

#include "display/VantrelMFD.h"
#include "testhost/TestHost.h"

namespace testdisplay {

// A display made as MsgProc makes it, deleted at the end of the scope.  The
// recorded construction is cleared, so the recorded calls start empty; after a
// fresh Reset its pens are pen1 (rose), pen2 (marker) and pen3 (target).
class Display {
  public:
    Display(DWORD w, DWORD h, int mode = NorthUp, double targetBearing = 0.0)
        : mfd_(new VantrelMFD(w, h, testhost::FocusVessel())) {
        // The mode is reached as the user reaches it, by the D key.
        while (mfd_->displayMode != mode) mfd_->ConsumeKeyBuffered(kKeyD);
        mfd_->targetBearing = targetBearing;
        testhost::ClearCalls();
    }
    ~Display() { delete mfd_; }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    VantrelMFD& operator*() const { return *mfd_; }
    VantrelMFD* operator->() const { return mfd_; }
    // Deletes the instance now, so that the test can look at what that did.
    void Destroy() {
        delete mfd_;
        mfd_ = nullptr;
    }

  private:
    static constexpr DWORD kKeyD = 0x20;
    VantrelMFD* mfd_;
};

}  // namespace testdisplay

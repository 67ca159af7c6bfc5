// Expected transcripts of the recording host, written as the lines it
// records, and a display instance that a test owns for its own scope.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "display/VantrelMFD.h"
#include "hosts/recording/TestHost.h"

namespace transcript {

using Lines = std::vector<std::string>;

// The six queries of one head-bearing computation, in their order.
inline Lines HeadBearingQueries() {
    return {"oapiGetFocusInterface()",
            "focusvessel.GetSurfaceRef()",
            "oapiGetPlanetObliquityMatrix(planet)",
            "focusvessel.GetEquPos()",
            "focusvessel.GetRotationMatrix()",
            "oapiGetPlanetCurrentRotation(planet)"};
}

// The frame of a 256 x 256 rose: rings 115, 76, 38 around (128, 128), each
// started on the +x axis, and the labels off the upper right diagonal.
inline Lines Frame256() {
    return {
        "SelectObject(pen1)",
        "MoveToEx(243,128)",
        "AngleArc(128,128,115,0,360)",
        "MoveToEx(204,128)",
        "AngleArc(128,128,76,0,360)",
        "MoveToEx(166,128)",
        "AngleArc(128,128,38,0,360)",
        R"(TextOutA(219,36,"60\xb0",3))",
        R"(TextOutA(192,63,"70\xb0",3))",
        R"(TextOutA(165,90,"80\xb0",3))",
    };
}

// Pieces of a transcript joined in order.
inline Lines Join(std::initializer_list<Lines> pieces) {
    Lines all;
    for (const Lines& piece : pieces) all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

// A display made as MsgProc makes it, deleted at the end of the scope.  The
// recorded construction is cleared, so the transcript starts empty; after a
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

}  // namespace transcript

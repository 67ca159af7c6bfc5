#include "display/VantrelMFD.h"

#include "display/Constants.h"
#include "display/Controls.h"
#include "display/DecimalEntry.h"
#include "display/DrawMarker.h"
#include "display/DrawReadouts.h"
#include "display/DrawRose.h"
#include "display/ModeMenuLine.h"
#include "host/CRuntime.h"

// The mode's name: registered with the host and drawn as the title.
char kModeName[] = "Vantrel";

namespace {

char kTargetBoxTitle[] = "Set Target Bearing";
constexpr int kTargetBoxVisibleLength = 6;

char kLabelTarget[] = "TAR";
char kLabelDisplay[] = "DSP";
char* const kButtonLabels[] = {kLabelTarget, kLabelDisplay};
static_assert(sizeof kButtonLabels / sizeof kButtonLabels[0] == kButtonCount, "a label a button");

constexpr ModeMenuLine kModeMenuLine = MakeModeMenuLine();
const MFDBUTTONMENU kMenuTable[] = {
    {"Target Bearing", nullptr, 'T'},
    {"Display Mode", kModeMenuLine.text, 'D'},
};
static_assert(sizeof kMenuTable / sizeof kMenuTable[0] == kButtonCount, "a menu row a button");

constexpr int kButtonPressed = 1;

// Every instance that exists, so that a late input-box entry can tell
// whether its instance is still there, and how many there are: a walk of
// the list visits no more than that, so a list that a fault has bent into
// a loop cannot hold the host's thread.
VantrelMFD* liveHead = nullptr;
unsigned liveCount = 0;

}  // namespace

VantrelMFD::VantrelMFD(DWORD w, DWORD h, VESSEL* vessel)
    : MFD(w, h, vessel), targetBearing(0.0), displayMode(kFirstDisplayMode) {
    penRose = CreatePen(PS_SOLID, 0, kColourGreen);
    penMarker = CreatePen(PS_SOLID, 0, kColourYellow);
    penTarget = CreatePen(PS_DASH, 0, kColourGreen);

    targetBoxOpened = false;
    livePrevious = nullptr;
    liveNext = liveHead;
    if (liveHead != nullptr) liveHead->livePrevious = this;
    liveHead = this;
    ++liveCount;
}

VantrelMFD::~VantrelMFD() {
    if (livePrevious != nullptr)
        livePrevious->liveNext = liveNext;
    else
        liveHead = liveNext;
    if (liveNext != nullptr) liveNext->livePrevious = livePrevious;
    --liveCount;

    DeleteObject(penRose);
    DeleteObject(penMarker);
    DeleteObject(penTarget);
}

void* VantrelMFD::operator new(size_t size) noexcept { return ModuleAllocate(size); }

void VantrelMFD::operator delete(void* memory) noexcept { ModuleFree(memory); }

DisplayView VantrelMFD::View() const {
    return DisplayView{W, H, displayMode, targetBearing, penRose, penMarker, penTarget};
}

bool VantrelMFD::AwaitsTargetEntry(const VantrelMFD* instance) {
    unsigned visited = 0;
    for (const VantrelMFD* live = liveHead; live != nullptr && visited < liveCount;
         live = live->liveNext, ++visited)
        if (live == instance) return live->targetBoxOpened;
    return false;
}

void VantrelMFD::Update(HDC hDC) {
    // The drawing steps leave their own pens selected; the one that was
    // there before goes back at the end, so that no pen of this instance
    // is still selected when the instance deletes it.
    const HGDIOBJ previousPen = GetCurrentObject(hDC, OBJ_PEN);

    // Each step asks the host afresh for what it shows, the head bearing
    // included, so one redraw computes that three times: the steps share
    // nothing but the view, and each draws the focus vessel as the host
    // reports it at that moment.
    const DisplayView view = View();
    Title(hDC, kModeName);
    DrawRose(hDC, view);
    DrawMarker(hDC, view);
    DrawReadouts(hDC, view);

    SelectObject(hDC, previousPen);
}

bool VantrelMFD::ConsumeKeyBuffered(DWORD key) {
    switch (key) {
    case kKeyTarget:
        OpenTargetInput();
        return true;
    case kKeyDisplayMode:
        displayMode = NextDisplayMode(displayMode);
        return true;
    default:
        return false;
    }
}

bool VantrelMFD::ConsumeButton(int button, int event) {
    if ((event & kButtonPressed) == 0) return false;
    const unsigned index = static_cast<unsigned>(button);
    if (index >= kButtonCount) return false;
    return ConsumeKeyBuffered(kButtonKeys[index]);
}

char* VantrelMFD::ButtonLabel(int button) {
    const unsigned index = static_cast<unsigned>(button);
    return index < kButtonCount ? kButtonLabels[index] : nullptr;
}

int VantrelMFD::ButtonMenu(const MFDBUTTONMENU** menu) const {
    if (menu != nullptr) *menu = kMenuTable;
    return kButtonCount;
}

void VantrelMFD::OpenTargetInput() {
    targetBoxOpened = true;
    oapiOpenInputBox(kTargetBoxTitle, TargetInputCallback, nullptr, kTargetBoxVisibleLength, this);
}

bool TargetInputCallback(void* /*box*/, char* text, void* userData) {
    VantrelMFD* instance = static_cast<VantrelMFD*>(userData);
    if (!VantrelMFD::AwaitsTargetEntry(instance)) return false;

    double degrees = ReadDecimal(text);
    if (degrees < 0.0 || degrees > 360.0) return false;
    // "-0" is north like "0"; a kept sign would show as "-0.00".
    if (degrees == 0.0) degrees = 0.0;
    instance->targetBearing = degrees / 360.0 * 2.0 * kPi;
    return true;
}

// Whole display lives on an arbitrary host: displays of any size opened and
// closed in any order, switched off and on again with Shift+Esc, every
// value the host reports set to anything, keys, buttons, typed entries
// (late ones included) and redraws, with either generation of the host's
// input box: the released box, which stays open after a refused entry and
// may outlive its display, and the current one, which closes on every
// Enter.  Beside the sanitizers, the target checks what a host would see:
// no GDI rule broken, no pen or memory left behind, an off display holding
// nothing of the module's, every text within 63 bytes, each display
// showing its own mode and target and nothing of another's, and every
// answer the one that the text the box holds calls for.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "display/Constants.h"
#include "display/Controls.h"
#include "display/DecimalEntry.h"
#include "display/DisplayMode.h"
#include "display/ReadoutLabels.h"
#include "display/VantrelMFD.h"
#include "fuzz/BoxModel.h"
#include "fuzz/ByteReader.h"
#include "fuzz/DisplayLifeScript.h"
#include "module/MsgProc.h"
#include "standins/common/HostCore.h"
#include "standins/common/HostObjects.h"
#include "standins/recording/RecordingHost.h"

namespace {

using fuzz::ByteReader;
using fuzz::Op;

constexpr size_t kMaxDisplays = 64;
constexpr size_t kMaxOperations = 4096;
constexpr size_t kLongestText = 63;  // the readout buffer's 64 bytes with the NUL
constexpr int kTextsPerRedraw = 14;  // 3 ring labels, 4 letters, 7 readouts

[[noreturn]] void Broken(const char* invariant, const std::string& detail = "") {
    std::fprintf(stderr, "broken: %s\n%s\n", invariant, detail.c_str());
    std::abort();
}

void Expect(bool holds, const char* invariant, const std::string& detail = "") {
    if (!holds) Broken(invariant, detail);
}

std::string Printed(const char* format, double value) {
    char text[512];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// What the host knows of one display, and what its next redraw must show.
// Shift+Esc switches it off, which deletes its instance, and on again in
// its last mode with what the host opened it with.
struct Display {
    MFD* mfd;     // null while the display is off
    int serial;   // of its instance: each new one has its own
    int modeRow;  // of the mode table: a new instance shows the first row
    std::string targetLine;
    WPARAM size;
    LPARAM vessel;
    UINT number;
};

// A box as the host opened it; an answer goes to its callback and data.
struct Box {
    InputBoxCallback callback;
    void* userData;
    int owner;  // serial of the display that opened it
};

// The mode line a display in that row of the mode table shows.  The D key
// steps down the table and from its last row back to the first.
std::string ModeLineOf(int row) { return std::string(kModeLinePrefix) + kDisplayModes[row].name; }

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
// clang-format off
const double kSpecialDoubles[fuzz::kSpecialDoubleCount] = {
    0.0, -0.0, 1.0, -1.0,
    kNan, -kNan, kInf, -kInf,
    DBL_MIN, -DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN,
    DBL_MAX, -DBL_MAX, 1e308, -1e308,
    kThirdPi, std::nextafter(kThirdPi, kInf), kHalfPi, 1.5707963267948966,  // the marker's edges
    kPi, -kPi, 1e24, 1e-24,                                                 // bearing, prefix ends
    999.999, 1000.0, 2147483648.0, -2147483649.0,                           // prefix, int edges
    4.5e15, -1e16, 1.3089969389957472, 0.5235987755982988,                  // 75 and 30 degrees
};
// clang-format on

double ReadDouble(ByteReader& reader) {
    const uint8_t kind = reader.U8();
    return kind < fuzz::kSpecialDoubleCount ? kSpecialDoubles[kind] : reader.RawDouble();
}

double* FieldOf(recording::FocusState& focus, uint8_t field) {
    switch (field) {
    case fuzz::kPitch:
        return &focus.pitch;
    case fuzz::kHeading:
        return &focus.heading;
    case fuzz::kFocusHeading:
        return &focus.focusHeading;
    case fuzz::kAltitude:
        return &focus.altitude;
    case fuzz::kAirspeedX:
        return &focus.airspeed.x;
    case fuzz::kAirspeedY:
        return &focus.airspeed.y;
    case fuzz::kAirspeedZ:
        return &focus.airspeed.z;
    case fuzz::kLongitude:
        return &focus.longitude;
    case fuzz::kLatitude:
        return &focus.latitude;
    case fuzz::kRadius:
        return &focus.radius;
    case fuzz::kPlanetRotation:
        return &focus.planetRotation;
    default:
        break;
    }
    if (field < fuzz::kObliquityFirst) return &focus.rotation.data[field - fuzz::kRotationFirst];
    return &focus.obliquity.data[field - fuzz::kObliquityFirst];
}

class Life {
  public:
    explicit Life(ByteReader& reader) : reader_(reader) {}

    void Run() {
        for (size_t done = 0; done < kMaxOperations && !reader_.Done(); ++done) {
            recording::ClearCalls();
            Step(static_cast<Op>(reader_.U8() % static_cast<uint8_t>(Op::Count)));
            Expect(recording::Faults().empty(), "no GDI rule is broken", FaultText());
            Expect(HostBox().open == hostBoxOpen_, "the host's box is open as modelled");
            const int on = DisplaysOn();
            Expect(recording::LiveAllocations() == on && recording::LivePenCount() == 3 * on,
                   "the module holds a block and three pens for each display that is on, and "
                   "nothing for one that is off");
        }
        // The host closes what is still open.
        while (!displays_.empty()) {
            recording::ClearCalls();
            Close(0);
        }
        Expect(recording::LiveAllocations() == 0, "no memory is left behind");
        Expect(recording::LivePenCount() == 0, "no pen is left behind");
        Expect(recording::Faults().empty(), "no GDI rule is broken", FaultText());
    }

  private:
    void Step(Op op) {
        switch (op) {
        case Op::Open:
            Open();
            break;
        case Op::Close:
            if (!displays_.empty()) Close(reader_.U8() % displays_.size());
            break;
        case Op::OtherMessage:
            OtherMessage();
            break;
        case Op::SetValue: {
            const uint8_t field = reader_.U8() % fuzz::kFieldCount;
            *FieldOf(recording::Focus(), field) = ReadDouble(reader_);
            break;
        }
        case Op::SetMatrix:
            SetMatrix();
            break;
        case Op::HostFlags: {
            const uint8_t flags = reader_.U8();
            recording::Focus().writeNothing = (flags & fuzz::kQueriesFail) != 0;
            recording::Focus().noFocusInterface = (flags & fuzz::kNoFocusVessel) != 0;
            recording::Focus().noSurfaceRef = (flags & fuzz::kNoSurfaceRef) != 0;
            generation_ = (flags & fuzz::kReleasedBox) != 0 ? BoxGeneration::Released
                                                            : BoxGeneration::Current;
            SetBoxGeneration(generation_);
            break;
        }
        case Op::Key:
            Key();
            break;
        case Op::Button:
            Button();
            break;
        case Op::LabelsAndMenu:
            LabelsAndMenu();
            break;
        case Op::Type:
            Type();
            break;
        case Op::Redraw:
            if (!displays_.empty()) Redraw(displays_[reader_.U8() % displays_.size()]);
            break;
        case Op::Register:
            Register();
            break;
        case Op::Click:
            Click();
            break;
        case Op::ShiftEsc:
            ShiftEsc();
            break;
        case Op::Count:
            break;
        }
    }

    void Open() {
        const WPARAM w = reader_.U16();
        const WPARAM h = reader_.U16();
        LPARAM vessel = 0;
        switch (reader_.U8() % 4) {
        case 0:
            vessel = reinterpret_cast<LPARAM>(recording::FocusVessel());
            break;
        case 1:
            vessel = reinterpret_cast<LPARAM>(recording::OtherVessel());
            break;
        case 2:
            vessel = 0;
            break;
        default:
            vessel = static_cast<LPARAM>(reader_.U64());
            break;
        }
        const uint8_t flags = reader_.U8();
        const UINT number = reader_.U32();
        const bool failing = (flags & 1) != 0;
        if (!failing && displays_.size() >= kMaxDisplays) return;
        if ((flags & 2) != 0) recording::ReuseNextFreedBlock();
        Display display;
        if (Made(w | h << 16, vessel, number, failing, &display)) displays_.push_back(display);
    }

    // Message 1 for a display of that size on that vessel: a new instance,
    // north-up with the target 0, or none when its allocation fails.
    bool Made(WPARAM size, LPARAM vessel, UINT number, bool failing, Display* display) {
        if (failing) recording::FailNextAllocation();
        const int allocations = recording::LiveAllocations();
        const int pens = recording::LivePenCount();
        const MsgProcResult result = MsgProc(1, number, size, vessel);
        if (failing) {
            Expect(result == 0, "a display without memory is not opened");
            Expect(recording::LiveAllocations() == allocations && recording::LivePenCount() == pens,
                   "a display without memory takes nothing");
            return false;
        }
        Expect(result != 0, "a display is opened");
        Expect(recording::LiveAllocations() == allocations + 1 &&
                   recording::LivePenCount() == pens + 3,
               "a display takes one block and three pens");
        *display = Display{reinterpret_cast<MFD*>(result),
                           nextSerial_++,
                           0,
                           "Target:   0.00",
                           size,
                           vessel,
                           number};
        return true;
    }

    // Shift+Esc toggles the display's power, as the host's source has it:
    // one press switches it off (its instance closed and deleted as when
    // a display closes), the next switches it on again in its last mode,
    // after message 4, as a new instance at the size and on the vessel it
    // had, north-up with the target 0.  The host keeps the Esc (the module
    // is not asked about a key) and leaves its box as it was through both
    // presses: a box the old instance opened answers to no instance now,
    // and an entry for it must be refused.
    void ShiftEsc() {
        if (displays_.empty()) return;
        Display& display = displays_[reader_.U8() % displays_.size()];
        const uint8_t flags = reader_.U8();
        const InputBox box = HostBox();
        if ((flags & fuzz::kKeepFreedBlock) != 0) recording::ReuseNextFreedBlock();
        if (display.mfd != nullptr) {
            DeleteInstance(display);
            display.mfd = nullptr;
        } else {
            SwitchOn(display, (flags & fuzz::kOnFails) != 0);
        }
        Expect(HostBox().open == box.open && HostBox().serial == box.serial &&
                   HostBox().userData == box.userData &&
                   std::strcmp(HostBox().field, box.field) == 0,
               "Shift+Esc leaves the host's box as it was", box.field);
    }

    // The press that switches an off display on: its last mode's messages
    // with what it had, and a fresh instance; none when its allocation
    // fails, and the display stays off.
    void SwitchOn(Display& display, bool failing) {
        static char opening;  // the host's record of the display, never read
        Expect(MsgProc(4, display.number, reinterpret_cast<WPARAM>(&opening), 0) == 0 &&
                   recording::Calls().empty(),
               "message 4 answers 0 and does nothing", recording::CallsText());
        Display fresh;
        if (!Made(display.size, display.vessel, display.number, failing, &fresh)) return;
        char vessel[32];
        VesselName(vessel, sizeof vessel, reinterpret_cast<const VESSEL*>(display.vessel));
        char made[96];
        std::snprintf(made, sizeof made, "MFD::MFD(%lu,%lu,%s)",
                      static_cast<unsigned long>(display.size & 0xffff),
                      static_cast<unsigned long>(display.size >> 16 & 0xffff), vessel);
        const std::vector<std::string>& calls = recording::Calls();
        Expect(std::find(calls.begin(), calls.end(), made) != calls.end(),
               "on again, the instance is made at the size and on the vessel the display had",
               recording::CallsText());
        display = fresh;
    }

    // A click in the simulation window: the released box closes with its
    // text dropped and no answer; the current dialog, a window of its own,
    // stays open.  Either way the module is asked nothing.
    void Click() {
        const BoxClick expected = !hostBoxOpen_                            ? BoxClick::NothingOpen
                                  : generation_ == BoxGeneration::Released ? BoxClick::Dropped
                                                                           : BoxClick::StaysOpen;
        Expect(ClickInSimulationWindow() == expected, "a click does to the box what it must",
               BoxClickName(expected));
        if (expected == BoxClick::Dropped) hostBoxOpen_ = false;
        Expect(recording::Calls().empty(), "a click asks nothing of the module's display",
               recording::CallsText());
    }

    int DisplaysOn() const {
        int on = 0;
        for (const Display& display : displays_) on += display.mfd != nullptr ? 1 : 0;
        return on;
    }

    // The host closes a display: its instance, if it is on, as Close
    // below; an off display has none, and nothing is called.
    void Close(size_t index) {
        const Display display = displays_[index];
        displays_.erase(displays_.begin() + static_cast<std::ptrdiff_t>(index));
        if (display.mfd == nullptr) {
            Expect(recording::Calls().empty(), "closing an off display calls nothing",
                   recording::CallsText());
            return;
        }
        DeleteInstance(display);
    }

    // StoreStatus, message 2, delete: how the host closes an instance.
    void DeleteInstance(const Display& display) {
        const int allocations = recording::LiveAllocations();
        const int pens = recording::LivePenCount();
        display.mfd->StoreStatus();
        Expect(MsgProc(2, 0, 0, 0) == 0, "message 2 is not handled");
        delete display.mfd;
        Expect(recording::LiveAllocations() == allocations - 1 &&
                   recording::LivePenCount() == pens - 3,
               "a closed display gives back its block and its three pens", FaultText());
    }

    void OtherMessage() {
        UINT code = reader_.U32();
        if (code == kMessageDisplayOpened) code = 4;
        const UINT number = reader_.U32();
        const WPARAM wparam = static_cast<WPARAM>(reader_.U64());
        const LPARAM lparam = static_cast<LPARAM>(reader_.U64());
        const int allocations = recording::LiveAllocations();
        Expect(MsgProc(code, number, wparam, lparam) == 0, "other messages answer 0");
        Expect(recording::Calls().empty() && recording::LiveAllocations() == allocations,
               "other messages do nothing", recording::CallsText());
    }

    void SetMatrix() {
        recording::FocusState& focus = recording::Focus();
        MATRIX3& m = (reader_.U8() & 1) != 0 ? focus.obliquity : focus.rotation;
        switch (static_cast<fuzz::MatrixShape>(reader_.U8() %
                                               static_cast<uint8_t>(fuzz::MatrixShape::Count))) {
        case fuzz::MatrixShape::Identity:
            m = MATRIX3{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
            break;
        case fuzz::MatrixShape::Zero:
            m = MATRIX3{{0, 0, 0, 0, 0, 0, 0, 0, 0}};
            break;
        case fuzz::MatrixShape::RepeatedRow: {
            const double a = ReadDouble(reader_), b = ReadDouble(reader_), c = ReadDouble(reader_);
            m = MATRIX3{
                {a, b, c, a, b, c, ReadDouble(reader_), ReadDouble(reader_), ReadDouble(reader_)}};
            break;
        }
        default:
            for (double& element : m.data) element = ReadDouble(reader_);
            break;
        }
    }

    // One of the two values a display answers to, picked by the next
    // byte, or else any 32-bit value or any byte, signed where T is.
    template <typename T>
    T OneOf(T first, T second) {
        switch (reader_.U8() % 4) {
        case 0:
            return first;
        case 1:
            return second;
        case 2:
            return std::is_signed<T>::value ? static_cast<T>(reader_.I32())
                                            : static_cast<T>(reader_.U32());
        default:
            return std::is_signed<T>::value ? static_cast<T>(static_cast<int8_t>(reader_.U8()))
                                            : static_cast<T>(reader_.U8());
        }
    }

    Display* Pick() {
        if (displays_.empty()) return nullptr;
        return &displays_[reader_.U8() % displays_.size()];
    }

    // An off display has no instance: the host calls nothing for it.
    static bool ReachesNoModule(const Display& display) {
        if (display.mfd != nullptr) return false;
        Expect(recording::Calls().empty(), "an off display calls nothing", recording::CallsText());
        return true;
    }

    // A key or button that the display consumed: D steps the mode, T opens
    // a box for this display and nothing else happens.
    void Consumed(Display& display, DWORD key) {
        if (key == kKeyDisplayMode) {
            Expect(recording::Calls().empty(), "D asks nothing of the host",
                   recording::CallsText());
            display.modeRow = (display.modeRow + 1) % kDisplayModeCount;
            return;
        }
        Expect(recording::Calls().size() == 1 &&
                   recording::Calls()[0].rfind("oapiOpenInputBox(", 0) == 0,
               "T opens the box and does nothing else", recording::CallsText());
        const InputBox& box = recording::LastInputBox();
        Expect(box.userData == display.mfd && box.callback == &TargetInputCallback,
               "the box answers to the display that opened it");
        boxes_.push_back(Box{box.callback, box.userData, display.serial});
        // It replaces the host's box; its field starts with the initial
        // text, as much of it as the box holds.
        hostBoxOpen_ = true;
        hostBoxHolds_ =
            fuzz::BoxHolds(generation_, box.initialText != nullptr ? box.initialText : "");
    }

    void Key() {
        Display* display = Pick();
        if (display == nullptr) return;
        const DWORD key = OneOf<DWORD>(kKeyTarget, kKeyDisplayMode);
        if (ReachesNoModule(*display)) return;
        const bool consumed = display->mfd->ConsumeKeyBuffered(key);
        Expect(consumed == (key == kKeyTarget || key == kKeyDisplayMode),
               "only T and D are consumed");
        if (consumed)
            Consumed(*display, key);
        else
            Expect(recording::Calls().empty(), "a key not consumed does nothing");
    }

    void Button() {
        Display* display = Pick();
        if (display == nullptr) return;
        const int button = OneOf<int>(0, 1);
        int event = 0;
        switch (reader_.U8() % 3) {
        case 0:
            event = 1;
            break;
        case 1:
            event = 0;
            break;
        default:
            event = reader_.I32();
            break;
        }
        if (ReachesNoModule(*display)) return;
        const bool consumed = display->mfd->ConsumeButton(button, event);
        const bool pressed = (event & 1) != 0 && (button == 0 || button == 1);
        Expect(consumed == pressed, "only a press of button 0 or 1 is consumed");
        if (consumed)
            Consumed(*display, kButtonKeys[button]);
        else
            Expect(recording::Calls().empty(), "a button not consumed does nothing");
    }

    void LabelsAndMenu() {
        Display* display = Pick();
        if (display == nullptr) return;
        const int button = reader_.I32();
        const bool nowhere = (reader_.U8() & 1) != 0;
        if (ReachesNoModule(*display)) return;
        const char* label = display->mfd->ButtonLabel(button);
        const char* expected = button == 0 ? "TAR" : button == 1 ? "DSP" : nullptr;
        Expect(expected == nullptr ? label == nullptr
                                   : label != nullptr && std::strcmp(label, expected) == 0,
               "buttons 0 and 1 are labelled, no other");
        const MFDBUTTONMENU* menu = nullptr;
        Expect(display->mfd->ButtonMenu(nowhere ? nullptr : &menu) == 2, "the menu has two rows");
        Expect(nowhere || (menu != nullptr && std::strcmp(menu[1].line1, "Display Mode") == 0),
               "the menu names the two buttons");
        char keys[256] = {};
        Expect(!display->mfd->ConsumeKeyImmediate(keys), "immediate keys are not consumed");
        display->mfd->WriteStatus(nullptr);
        display->mfd->ReadStatus(nullptr);
        display->mfd->RecallStatus();
        Expect(recording::Calls().empty(), "labels, menu and status ask nothing of the host");
    }

    bool OwnerIsOpen(const Box& box, Display** owner) {
        // A later box with the same user data replaced this one in the
        // host: whoever opened that one gets the answer.
        int serial = box.owner;
        for (const Box& later : boxes_)
            if (later.userData == box.userData) serial = later.owner;
        for (Display& display : displays_) {
            if (display.mfd != nullptr && display.serial == serial) {
                *owner = &display;
                return true;
            }
        }
        return false;
    }

    void Type() {
        const uint8_t which = reader_.U8();
        const uint8_t flags = reader_.U8();
        const size_t length = (flags & fuzz::kLongText) != 0 ? reader_.U16() : reader_.U8();
        const std::string typed = reader_.Bytes(length);
        const bool nullText = (flags & fuzz::kNullText) != 0;
        const bool nullData = (flags & fuzz::kNullUserData) != 0;
        const bool hostPath = (flags & fuzz::kThroughTheHost) != 0 && !nullText && !nullData;
        if (boxes_.empty() && !nullData) return;
        if (hostPath && (flags & fuzz::kEsc) != 0) {
            // Esc: the host closes its box and answers nothing.
            Expect(recording::CancelEntry() == hostBoxOpen_, "Esc closes the box that is open");
            hostBoxOpen_ = false;
            Expect(recording::Calls().empty(), "Esc asks nothing of the module's display",
                   recording::CallsText());
            return;
        }
        if (hostPath) {
            EnterInHostBox(typed, (flags & fuzz::kEnterAgain) == 0);
            return;
        }

        // The host hands over its own writable copy, ending at the NUL.
        std::vector<char> text(typed.c_str(), typed.c_str() + std::strlen(typed.c_str()) + 1);
        const Box box =
            nullData ? Box{&TargetInputCallback, nullptr, -1} : boxes_[which % boxes_.size()];
        Display* owner = nullptr;
        const bool open = !nullData && OwnerIsOpen(box, &owner);
        const double degrees = ReadDecimal(nullText ? nullptr : text.data());
        static char hostBox;
        const bool accepted = box.callback(nullText ? nullptr : &hostBox,
                                           nullText ? nullptr : text.data(), box.userData);
        Answered(accepted, open && InRange(degrees), owner, degrees, typed);
    }

    // The pilot types into the host's box, or types nothing, and presses
    // Enter.  The box that is open is the last one opened; it answers what
    // it holds.  A released box stays open after a refusal, so its display
    // may be closed by the time of the next Enter.
    void EnterInHostBox(const std::string& typed, bool typeFirst) {
        if (typeFirst) {
            const char* const text = typed.c_str();
            const BoxTyping typing = TypeIntoField(text);
            Expect(typing.open == hostBoxOpen_, "there is a box to type into while one is open");
            if (hostBoxOpen_) {
                hostBoxHolds_ = fuzz::BoxHolds(generation_, text);
                Expect(hostBoxHolds_ == HostBox().field &&
                           typing.typed == static_cast<int>(std::strlen(text)) &&
                           typing.taken == static_cast<int>(hostBoxHolds_.size()),
                       "the box holds what can be typed of the text", typed);
            }
        }
        const bool wasOpen = hostBoxOpen_;
        Display* owner = nullptr;
        const bool open = OwnerIsOpen(boxes_.back(), &owner);
        const double degrees = ReadDecimal(hostBoxHolds_.c_str());
        const bool expected = wasOpen && open && InRange(degrees);

        const BoxEnter enter = PressEnter();
        Expect(enter.called == wasOpen, "Enter calls the callback while a box is open");
        // The released box closes on an accepted entry only; the current
        // one on any.
        if (wasOpen) hostBoxOpen_ = generation_ == BoxGeneration::Released && !expected;
        Expect(enter.staysOpen == (wasOpen && hostBoxOpen_),
               "the host beeps exactly when its box stays open", typed);
        Answered(enter.accepted, expected, owner, degrees, hostBoxHolds_);
    }

    static bool InRange(double degrees) { return degrees >= 0.0 && degrees <= 360.0; }

    // The display that an accepted entry went to now shows the bearing.
    void Answered(bool accepted, bool expected, Display* owner, double degrees,
                  const std::string& text) {
        Expect(accepted == expected,
               "an entry is taken exactly when its display is open and it "
               "lies within 0 to 360 degrees",
               text);
        Expect(recording::Calls().empty(), "an entry asks nothing of the host",
               recording::CallsText());
        if (accepted) {
            const double bearing = (degrees == 0.0 ? 0.0 : degrees) / 360.0 * 2.0 * kPi;
            owner->targetLine = Printed("Target:   %.2f", RadiansToDegrees(bearing));
        }
    }

    static std::string Quoted(const std::string& line) {
        const size_t first = line.find('"');
        const size_t last = line.rfind('"');
        return first == std::string::npos || last <= first
                   ? std::string()
                   : line.substr(first + 1, last - first - 1);
    }

    void Redraw(const Display& display) {
        if (ReachesNoModule(display)) return;
        HDC dc = recording::NewDeviceContext();
        display.mfd->Update(dc);
        Expect(recording::SelectedPen(dc) == recording::DefaultPen(),
               "the host's pen is selected again after a redraw");

        int texts = 0;
        bool modeShown = false;
        bool targetShown = false;
        for (const std::string& line : recording::Calls()) {
            if (line.rfind("TextOutA(", 0) != 0) continue;
            ++texts;
            const size_t comma = line.rfind(',');
            const long length = std::strtol(line.c_str() + comma + 1, nullptr, 10);
            Expect(length >= 0 && static_cast<size_t>(length) <= kLongestText,
                   "every text is at most 63 bytes", line);
            const std::string text = Quoted(line);
            if (text.rfind(kModeLinePrefix, 0) == 0) {
                Expect(text == ModeLineOf(display.modeRow),
                       "the mode line shows the display's own mode",
                       line + " instead of " + ModeLineOf(display.modeRow));
                modeShown = true;
            } else if (text.rfind(kTargetLabel, 0) == 0) {
                Expect(text == display.targetLine,
                       "the target line shows the display's own bearing",
                       line + " instead of " + display.targetLine);
                targetShown = true;
            }
        }
        Expect(texts == kTextsPerRedraw && modeShown && targetShown,
               "a redraw draws the labels, the letters and the seven readouts",
               recording::CallsText());
    }

    void Register() {
        InitModule(nullptr);
        const int id = recording::NextModeId() - 1;
        ExitModule(nullptr);
        Expect(recording::Calls().back() == "oapiUnregisterMFDMode(" + std::to_string(id) + ")",
               "unloading gives back the identifier registration returned");
    }

    static std::string FaultText() {
        std::string text;
        for (const std::string& fault : recording::Faults()) text += fault + "\n";
        return text;
    }

    ByteReader& reader_;
    std::vector<Display> displays_;
    std::vector<Box> boxes_;
    int nextSerial_ = 0;
    BoxGeneration generation_ = BoxGeneration::Current;
    // The host's one box: open from T until Esc, or until Enter closes it
    // (any Enter in a current box, an accepted one in a released box); and
    // what its field holds.
    bool hostBoxOpen_ = false;
    std::string hostBoxHolds_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    recording::Reset();
    ByteReader reader(data, size);
    Life(reader).Run();
    return 0;
}

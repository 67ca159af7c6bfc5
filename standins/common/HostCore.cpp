#include "standins/common/HostCore.h"

#include "standins/common/CallText.h"
#include "standins/common/HostRuntime.h"
#include "standins/common/PenLedger.h"

namespace {

// What the host knows between the module's calls.
struct HostCore {
    FocusState focus;

    // Unregistering removes nothing from this list; the unregistered flag alone says that its last
    // entry is no longer current.
    GrowArray<Registration> registrations;
    int nextModeId = 1;
    bool unregistered = false;
    int unregisteredId = 0;

    CockpitView cockpit = CockpitView::Panel;
    BoxGeneration boxGeneration = BoxGeneration::Current;
    InputBox box = {};
    // Source of the box serials: it rises with each OpenBox, so no two boxes between resets share
    // a number.
    unsigned boxesOpened = 0;

    FontCell cell = {8, 14};
    void* opening = nullptr;
    bool initLibCalled = false;
};

HostCore core;

}  // namespace

// Fields are reset one by one because GrowArray cannot be assigned, which rules out core =
// HostCore(). A field added to HostCore needs its line here, or its value survives the reset.
void ResetCore() {
    core.focus = FocusState();
    core.registrations.Clear();
    core.nextModeId = 1;
    core.unregistered = false;
    core.unregisteredId = 0;
    core.cockpit = CockpitView::Panel;
    core.boxGeneration = BoxGeneration::Current;
    core.box = InputBox();
    core.boxesOpened = 0;
    core.cell = FontCell{8, 14};
    core.opening = nullptr;
    core.initLibCalled = false;
    HostPenLedger().Reset();
}

// A reference into the core, so a host changes the state by writing through it; it stays valid
// over ResetCore, which assigns in place.
FocusState& HostFocus() { return core.focus; }

FontCell DisplayFontCell() { return core.cell; }
void SetDisplayFontCell(DWORD cw, DWORD ch) { core.cell = FontCell{cw, ch}; }

void* OpeningDisplay() { return core.opening; }
void SetOpeningDisplay(void* record) { core.opening = record; }

void NoteInitLib() { core.initLibCalled = true; }
bool InitLibCalled() { return core.initLibCalled; }
void ForgetInitLib() { core.initLibCalled = false; }

int RegisterMode(const char* name, DWORD key, MsgProcFunction msgproc) {
    const int id = core.nextModeId++;
    core.registrations.Append(Registration{name, key, msgproc, id});
    // A new registration ends the unregistered state, so CurrentRegistration answers again.
    core.unregistered = false;
    return id;
}

bool UnregisterMode(int id) {
    // Read before the flag is set, since CurrentRegistration gives null from then on.
    const Registration* current = CurrentRegistration();
    core.unregistered = true;
    core.unregisteredId = id;
    // The result only tells whether the id was the current one. With modes 1 and 2 registered,
    // UnregisterMode(1) gives false, yet no mode is current afterwards.
    return current != nullptr && current->id == id;
}

// The pointer leads into the growing array: do not keep it across RegisterMode, which may move the
// entries, or ResetCore, which frees them.
const Registration* CurrentRegistration() {
    const int count = core.registrations.Count();
    if (count == 0 || core.unregistered) return nullptr;
    return &core.registrations[count - 1];
}

int RegistrationCount() { return core.registrations.Count(); }
// The index is not checked; it must lie from 0 to RegistrationCount() - 1.
const Registration& RegistrationAt(int index) { return core.registrations[index]; }

// The id is written in either case: 0 before any unregistration, and still the old id after a
// later RegisterMode has made the result false.
bool LastUnregistration(int* id) {
    *id = core.unregisteredId;
    return core.unregistered;
}

int NextModeId() { return core.nextModeId; }
// The next RegisterMode hands out exactly this id and counts on from it.
void SetNextModeId(int id) { core.nextModeId = id; }

CockpitView CurrentCockpitView() { return core.cockpit; }
void SetCockpitView(CockpitView view) { core.cockpit = view; }

const char* CockpitViewName(CockpitView view) {
    return view == CockpitView::Generic ? "generic" : "panel";
}

// Compares with the names CockpitViewName gives, so the two directions agree; a new view must be
// added to both. The match is exact, and an unknown name leaves the output untouched.
bool CockpitViewFromName(const char* name, CockpitView* view) {
    const CockpitView views[] = {CockpitView::Panel, CockpitView::Generic};
    for (CockpitView candidate : views) {
        if (strcmp(name, CockpitViewName(candidate)) != 0) continue;
        *view = candidate;
        return true;
    }
    return false;
}

BoxGeneration CurrentBoxGeneration() { return core.boxGeneration; }
void SetBoxGeneration(BoxGeneration generation) { core.boxGeneration = generation; }
const InputBox& HostBox() { return core.box; }

const char* BoxGenerationName(BoxGeneration generation) {
    return generation == BoxGeneration::Released ? "released" : "current";
}

bool BoxGenerationFromName(const char* name, BoxGeneration* generation) {
    const BoxGeneration generations[] = {BoxGeneration::Current, BoxGeneration::Released};
    for (BoxGeneration candidate : generations) {
        if (strcmp(name, BoxGenerationName(candidate)) != 0) continue;
        *generation = candidate;
        return true;
    }
    return false;
}

namespace {

int BoxLength(BoxGeneration generation) {
    return generation == BoxGeneration::Released ? kReleasedBoxLength : kCurrentBoxLength;
}

// What can be typed into a box: the released box takes printable ASCII and
// the space only, the host's source says; the current dialog is taken to
// take any character (assumed: its source says only how many).
bool Typeable(BoxGeneration generation, char c) {
    return generation == BoxGeneration::Current || (c >= 0x20 && c <= 0x7e);
}

// The field becomes what the box takes of text.
BoxTyping FillField(InputBox& box, BoxGeneration generation, const char* text) {
    BoxTyping typing = {true, 0, 0, 0, {}};
    const int length = BoxLength(generation);
    for (; text[typing.typed] != '\0'; ++typing.typed) {
        const char c = text[typing.typed];
        if (typing.taken >= length || !Typeable(generation, c)) continue;
        box.field[typing.taken++] = c;
        // The current dialog takes at most its length of these.
        if (!Typeable(BoxGeneration::Released, c)) typing.assumedTaken[typing.assumed++] = c;
    }
    box.field[typing.taken] = '\0';
    typing.assumedTaken[typing.assumed] = '\0';
    return typing;
}

}  // namespace

// Replaces whatever box was open, without calling its callback. The initial text passes the same
// filter and length limit as typed text; null gives an empty field.
void OpenBox(const char* title, InputBoxCallback callback, const char* initialText,
             int visibleLength, void* userData) {
    InputBox& box = core.box;
    box.open = true;
    box.title = title;
    box.callback = callback;
    box.initialText = initialText;
    box.visibleLength = visibleLength;
    box.userData = userData;
    box.serial = ++core.boxesOpened;
    FillField(box, core.boxGeneration, initialText != nullptr ? initialText : "");
}

BoxTyping TypeIntoField(const char* text) {
    if (!core.box.open) return BoxTyping{false, static_cast<int>(strlen(text)), 0, 0, {}};
    return FillField(core.box, core.boxGeneration, text);
}

BoxEnter PressEnter() {
    BoxEnter enter = {false, false, false};
    // A copy, because the callback may call OpenBox, which overwrites core.box; the serial
    // compared below must be that of the box being answered.
    const InputBox box = core.box;
    if (!box.open) return enter;
    // The current dialog closes before the call, so a callback that opens a
    // new box keeps it (assumed: the host's source does not say; the
    // module opens no box from its callback, so no transcript shows it).
    const bool released = core.boxGeneration == BoxGeneration::Released;
    if (!released) core.box.open = false;
    if (box.callback == nullptr) return enter;
    // The box hands the callback a writable copy of what was typed, sized
    // to the text so that a sanitizer sees a read past its end.
    const size_t length = strlen(box.field);
    char* copy = static_cast<char*>(malloc(length + 1));
    if (copy == nullptr) return enter;
    memcpy(copy, box.field, length + 1);
    // Only its address matters: it gives the callback a box handle that is not null.
    static char boxTag;
    enter.called = true;
    enter.accepted = box.callback(&boxTag, copy, box.userData);
    // The text is gone once the callback returns, so a callback must copy what it wants to keep.
    free(copy);
    // The released box closes on an accepted entry and beeps and stays on
    // a refused one, the host's source says; that it stays when the
    // callback opened another in its place is assumed, as above.
    if (released && enter.accepted && core.box.serial == box.serial) core.box.open = false;
    enter.staysOpen = released && !enter.accepted;
    return enter;
}

// False covers an entry refused by the callback as well as no open box.
bool TypeIntoBox(const char* text) {
    if (!TypeIntoField(text).open) return false;
    return PressEnter().accepted;
}

// Only the open flag is cleared: the callback is not told, and HostBox still shows the last field.
bool CancelBox() {
    const bool wasOpen = core.box.open;
    core.box.open = false;
    return wasOpen;
}

BoxClick ClickInSimulationWindow() {
    if (!core.box.open) return BoxClick::NothingOpen;
    if (core.boxGeneration == BoxGeneration::Current) return BoxClick::StaysOpen;
    core.box.open = false;
    return BoxClick::Dropped;
}

bool BoxClickAssumed(BoxClick click) { return click == BoxClick::StaysOpen; }

const char* BoxClickName(BoxClick click) {
    switch (click) {
    case BoxClick::Dropped:
        return "closed, the entry dropped";
    case BoxClick::StaysOpen:
        return "the dialog stays open";
    // Leaves the switch for the return below, which also answers for a value outside the
    // enumeration.
    case BoxClick::NothingOpen:
        break;
    }
    return "nothing open";
}

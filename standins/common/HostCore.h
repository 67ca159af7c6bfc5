// The host core: what every host (the native recording host and the
// stand-in Orbiter.exe) knows between the module's calls, and the names the
// transcripts give the host's objects.  The host's operations themselves
// (HostOperations.cpp) and the module's GDI calls (GdiCalls.cpp) are
// defined once, on top of it; each host adds only its sink (HostHooks.h).
#pragma once

#include "host/Orbiter.h"
#include "standins/common/FocusState.h"
#include "standins/common/GrowArray.h"
#include "standins/common/HostAnswers.h"
#include "standins/common/HostObjects.h"

typedef MsgProcResult (*MsgProcFunction)(UINT msg, UINT mfd, WPARAM wparam, LPARAM lparam);

struct Registration {
    const char* name;  // the module's text, kept as the host keeps it
    DWORD key;
    MsgProcFunction msgproc;
    int id;
};

// The host's input box comes in two generations, and pilots meet both:
//   released (the 2016 and 2024 releases): a box in the simulator's window
//     that holds up to 256 characters, printable ASCII and space only; a
//     refused entry beeps and the box stays open with its text, so the next
//     Enter calls the same callback with the same user data;
//   current (builds since December 2025): a dialog whose field holds 127
//     characters (of any kind: assumed, BoxTyping); Enter closes it
//     whatever the callback answers.
// In both, Esc closes the box without a call, and opening a box replaces
// the one that is open.
enum class BoxGeneration { Current, Released };

constexpr int kReleasedBoxLength = 256;
constexpr int kCurrentBoxLength = 127;

// "current" or "released".
const char* BoxGenerationName(BoxGeneration generation);
// False when the name is neither.
bool BoxGenerationFromName(const char* name, BoxGeneration* generation);

// Where the host shows the displays opened from now on.  In the generic
// cockpit (no 2D panel, no virtual cockpit: the left and right displays
// over the scene) the host frames each display in green before its Update:
// Rectangle(0, 0, W, H) with its default pen and the null brush.  A panel
// or a virtual cockpit draws nothing of the host's own; that is the
// default, as every scenario and flight before the frame was written for.
enum class CockpitView { Panel, Generic };

// "panel" or "generic".
const char* CockpitViewName(CockpitView view);
// False when the name is neither.
bool CockpitViewFromName(const char* name, CockpitView* view);

struct InputBox {
    bool open;
    const char* title;
    InputBoxCallback callback;
    const char* initialText;  // null: none
    int visibleLength;
    void* userData;
    char field[kReleasedBoxLength + 1];  // what the pilot has typed
    unsigned serial;                     // which opening this is
};

// The core's state is its own: every host reads and changes it through the
// operations below.  Back to a fresh host: every record gone, the default
// focus state, the current builds' box.
void ResetCore();

// What the host reports of the focus vessel and its planet; the hosts and
// the scenarios set it, the host's operations answer from it.
FocusState& HostFocus();

// The host's answers from the core's focus state (HostAnswers.h), for the
// hosts that keep it: the recording host and the stand-in's quiet host.
struct CoreFocus {
    static const FocusState& Focus() { return HostFocus(); }
};
using CoreAnswers = HostAnswers<CoreFocus>;

// The display font's character cell, written into every display base.
struct FontCell {
    DWORD cw;
    DWORD ch;
};
FontCell DisplayFontCell();
void SetDisplayFontCell(DWORD cw, DWORD ch);

// The host's record of the display being opened; MFD::MFD keeps it as the
// base's private pointer.
void* OpeningDisplay();
void SetOpeningDisplay(void* record);

// Whether InitLib ran since the last ForgetInitLib: the module's entry
// point must hand itself to the host while it loads.
void NoteInitLib();
bool InitLibCalled();
void ForgetInitLib();

// The registrations, in order; the current one is the last, unless the
// mode was unregistered since.
int RegisterMode(const char* name, DWORD key, MsgProcFunction msgproc);
// True when id is the current registration's; the mode is gone either way.
bool UnregisterMode(int id);
const Registration* CurrentRegistration();
int RegistrationCount();
const Registration& RegistrationAt(int index);
// The id the last unregistration gave, and whether there was one since the
// last registration.
bool LastUnregistration(int* id);
int NextModeId();
void SetNextModeId(int id);

// The cockpit of the displays opened from now on (a panel at the start).
CockpitView CurrentCockpitView();
void SetCockpitView(CockpitView view);

// The generation of the host's box from now on, and the box as it stands.
BoxGeneration CurrentBoxGeneration();
void SetBoxGeneration(BoxGeneration generation);
const InputBox& HostBox();

// The module opens the box: it replaces any open one, and its field
// starts with the initial text, as much of it as the box holds.
void OpenBox(const char* title, InputBoxCallback callback, const char* initialText,
             int visibleLength, void* userData);

// What typing did to the field.
struct BoxTyping {
    bool open;  // there was a box to type into
    int typed;  // characters typed
    int taken;  // characters the field took
    // Of those taken, the ones the host's source does not say the box
    // takes, in order: in the current dialog, every one outside printable
    // ASCII and the space (a tab, a degree sign), which the released box
    // refuses; what the dialog's field does with them is assumed.
    int assumed;
    char assumedTaken[kCurrentBoxLength + 1];
};
// The pilot replaces what the open box's field holds with text: the box
// takes what its generation lets be typed, up to its length.
BoxTyping TypeIntoField(const char* text);

// What Enter did.
struct BoxEnter {
    bool called;     // a box was open and its callback was called
    bool accepted;   // the callback's answer
    bool staysOpen;  // refused in a released box: the host beeped
};
// Enter: the callback gets a writable copy of the field and the box's user
// data.  A current box closes whatever it answers; a released one closes
// when the entry is accepted and beeps and stays open when it is refused.
BoxEnter PressEnter();

// Typing text and Enter, as a pilot answers a box: the callback's answer,
// false when no box is open.
bool TypeIntoBox(const char* text);
// Esc: closes the open box without calling its callback.  False when no box
// was open.
bool CancelBox();

// What a left or right mouse click in the simulation window did to the box.
enum class BoxClick {
    NothingOpen,  // no box was open
    Dropped,      // the released box closed without a call: the typed text is lost
    StaysOpen,    // the current dialog, a window of its own, stays open
};
// A click in the simulation window while it runs.  The released box is
// drawn inside that window and closes on the click without calling its
// callback.  The current builds' dialog is a window of its own; that a
// click elsewhere leaves it open is assumed: the host's source does not
// say what a click does to it.
BoxClick ClickInSimulationWindow();
// "nothing open", "closed, the entry dropped", "the dialog stays open".
const char* BoxClickName(BoxClick click);
// Whether what the click did is assumed rather than the host's (the
// current dialog staying open), for the transcript's mark (HostAssumed.h).
bool BoxClickAssumed(BoxClick click);

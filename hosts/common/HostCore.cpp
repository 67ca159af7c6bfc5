/*
 * Holds the state a test host keeps between the module's calls, in a single object reached through
 * Core(), and imitates the user's side of the input box. ResetCore must run before each fresh
 * play, or registrations and an open box carry over. The handles given out are addresses of static
 * objects, which the naming functions compare but never read through.
 */
#include "hosts/common/HostCore.h"

#include "hosts/common/CallText.h"
#include "hosts/common/PenLedger.h"

namespace {

HostCore core;

char focusObjectTag;
char planetTag;
VESSEL focusVessel;
VESSEL otherVessel;

}  // namespace

HostCore& Core() { return core; }

// Sets the fields one by one, so a field added to HostCore needs a line here too.
void ResetCore() {
    core.focus = FocusState();
    core.registrations.Clear();
    core.nextModeId = 1;
    core.unregistered = false;
    core.unregisteredId = 0;
    core.box = InputBox();
    core.cw = 8;
    core.ch = 14;
    core.opening = nullptr;
    core.initLibCalled = false;
    Ledger().Reset();
}

const Registration* CurrentRegistration() {
    const int count = core.registrations.Count();
    // The latest registration counts: with three, index 2. The unregistered flag hides them all.
    if (count == 0 || core.unregistered) return nullptr;
    return &core.registrations[count - 1];
}

bool TypeIntoBox(const char* text) {
    // Enter closes the box whatever the callback answers, as the current
    // host does; it is closed before the call, so a callback that opens a
    // new box keeps it.
    const InputBox box = core.box;
    // The call below works from the copy, since the callback may overwrite core.box. A box without
    // a callback is closed too, and the answer is false.
    core.box.open = false;
    if (!box.open || box.callback == nullptr) return false;
    // The box hands the callback a writable copy of what was typed.
    const size_t length = strlen(text);
    // One byte more for the terminator, which the loop's <= copies: "abc" takes 4 bytes, i running
    // from 0 to 3.
    char* copy = static_cast<char*>(malloc(length + 1));
    if (copy == nullptr) return false;
    for (size_t i = 0; i <= length; ++i) copy[i] = text[i];
    static char boxTag;
    const bool accepted = box.callback(&boxTag, copy, box.userData);
    // The text is gone once the callback returns, so the callback must copy what it wants to keep.
    free(copy);
    return accepted;
}

bool CancelBox() {
    const bool wasOpen = core.box.open;
    core.box.open = false;
    return wasOpen;
}

OBJHANDLE FocusObject() { return &focusObjectTag; }
OBJHANDLE Planet() { return &planetTag; }
VESSEL* FocusVessel() { return &focusVessel; }
VESSEL* OtherVessel() { return &otherVessel; }

void HandleName(char* out, size_t size, OBJHANDLE handle) {
    if (handle == FocusObject())
        CallTextCopy(out, size, "focus");
    else if (handle == Planet())
        CallTextCopy(out, size, "planet");
    else if (handle == nullptr)
        CallTextCopy(out, size, "null");
    else
        CallTextCopy(out, size, "unknown");
}

void VesselName(char* out, size_t size, const VESSEL* vessel) {
    if (vessel == &focusVessel)
        CallTextCopy(out, size, "focusvessel");
    else if (vessel == &otherVessel)
        CallTextCopy(out, size, "othervessel");
    else if (vessel == nullptr)
        CallTextCopy(out, size, "null");
    else
        CallTextCopy(out, size, "unknown");
}

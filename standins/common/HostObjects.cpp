/*
 * Gives the host's objects their identity as addresses of file-local statics, and turns such an
 * address back into its transcript name by comparing pointers.
 */
#include "standins/common/HostObjects.h"

#include "standins/common/CallText.h"

namespace {

// A handle is just the address of one of these tags. Nothing here reads the char itself, but the
// tags must stay separate objects so that HandleName can tell them apart.
char focusObjectTag;
char planetTag;
VESSEL focusVessel;
VESSEL otherVessel;

}  // namespace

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

// The native null host: the host's answers (HostAnswers.h), bare, from one
// fixed state of a vessel climbing away from its pad, the core's objects,
// and a GDI that answers at once.  Benchmarks run the module against it,
// so the time measured is the module's own and the host's answers are the
// ones every other host gives.
#pragma once

#include "host/Orbiter.h"
#include "standins/common/FocusState.h"

namespace nullhost {

// What every query reports, the same on every call.
using FocusState = ::FocusState;

const FocusState& Focus();

VESSEL* FocusVessel();

// A device context that every drawing call accepts and ignores.
HDC DeviceContext();

}  // namespace nullhost

// The native null host: defines every host and GDI operation the module
// declares, records nothing and answers every query from one fixed state
// of a vessel climbing away from its pad.  Benchmarks run the module
// against it, so the time measured is the module's own.
#pragma once

#include "host/Orbiter.h"
#include "hosts/common/FocusState.h"

namespace nullhost {

// What every query reports, the same on every call.
using FocusState = ::FocusState;

const FocusState& Focus();

VESSEL* FocusVessel();

// A device context that every drawing call accepts and ignores.
HDC DeviceContext();

}  // namespace nullhost

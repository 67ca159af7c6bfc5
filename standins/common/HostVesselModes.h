// The host's stock vessels' own display modes.  A scenario's "MODE <name>"
// line is compared with the names modules registered first, then with the
// focus vessel's own modes; a vessel's mode is the vessel's to draw, and no
// module is asked.  The host's source is read here for these classes
// alone: a class not listed has own modes the harness does not know.
#pragma once

struct HostVesselMode {
    const char* vesselClass;  // as a vessel block's "NAME:CLASS" line names it
    const char* mode;         // the mode's name, as the vessel registers it
    const char* what;         // what the mode is, for the transcript
};

// The stock Space Shuttle (class Atlantis) has its ascent autopilot as a
// display mode of its own, in the 2016 and 2024 releases and current
// builds alike.
constexpr HostVesselMode kHostVesselModes[] = {
    {"Atlantis", "AscentAP", "its ascent autopilot"},
};

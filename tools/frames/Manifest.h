// The list of frames the stand-in host writes next to them, one line each:
//   FILE <tab> TIME_SECONDS <tab> MODE <tab> PITCH_DEGREES <tab> ALTITUDE
// MODE is the display mode's name as the display's mode line shows it
// (DisplayModeName: "North Up", ...); ALTITUDE is the altitude readout's
// text after its label, as the module drew it ("12.35km", in the module's
// Windows-1252).  FILE is relative to the manifest's folder.
#pragma once

#include <string>
#include <vector>

namespace frames {

struct FrameEntry {
    std::string path;  // the frame file, resolved against the manifest's folder
    double time = 0;   // seconds
    std::string mode;
    double pitch = 0;  // degrees
    std::string altitude;
};

// All entries in file order.  False with the line and the reason in
// `problem` for the first line that is not such an entry, and for a
// manifest without frames.
bool ReadManifest(const std::string& path, std::vector<FrameEntry>& entries, std::string& problem);

// The entry whose time lies nearest to `time`; the earlier one on a tie.
// `entries` must not be empty.
const FrameEntry& NearestInTime(const std::vector<FrameEntry>& entries, double time);

// A decimal number filling the whole text, finite.
bool ParseNumber(const std::string& text, double& value);

}  // namespace frames

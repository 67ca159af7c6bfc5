// The list of frames the stand-in host writes next to them, one line each:
//   FILE <tab> TIME_SECONDS <tab> MODE <tab> PITCH_DEGREES
// MODE is the display mode's name as the display's mode line shows it
// (DisplayModeName: "North Up", ...).  FILE is relative to the manifest's
// folder.
#pragma once

#include <string>
#include <vector>

namespace frames {

struct FrameEntry {
    std::string path;  // the frame file, resolved against the manifest's folder
    double time = 0;   // seconds
    std::string mode;
    double pitch = 0;  // degrees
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

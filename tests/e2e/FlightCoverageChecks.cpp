#include "tests/e2e/FlightCoverageChecks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "display/Constants.h"
#include "display/DisplayMode.h"
#include "display/ReadoutLabels.h"
#include "tests/e2e/Transcripts.h"

namespace coverage {
namespace {

// The readout drawn after label: its number, and the character after it.
bool ReadoutAfter(const std::string& line, const char* label, double& value, std::string& prefix) {
    std::string text;
    if (!transcripts::DrawnTextAfter(line, label, text)) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return false;
    // The transcript writes the micro sign as \xb5; a damaged one may end
    // before the escape does.
    const size_t at = static_cast<size_t>(end - text.c_str());
    prefix = *end == '\\' ? text.substr(at, 4) : std::string(1, *end);
    return true;
}

// The mode whose name a mode line shows; false for a name no mode has.
bool ModeNamed(const std::string& name, DisplayMode& mode) {
    for (const DisplayModeRow& row : kDisplayModes)
        if (name == row.name) {
            mode = row.mode;
            return true;
        }
    return false;
}

// The mode the D key steps from to the first: the table's last.
const char* LastModeName() { return kDisplayModes[kDisplayModeCount - 1].name; }

}  // namespace

Report CheckCoverage(std::istream& in, long minFrames) {
    Report report;
    bool inMarker = false, markerDrawn = false;
    std::set<std::string> modes, prefixes;
    std::string frame = "(none)";  // the number of the frame the lines are in
    bool haveMode = false, backAtFirst = false;
    DisplayMode shown = kFirstDisplayMode;
    bool haveHead = false, throughNorth = false, throughSouth = false;
    double lastHead = 0;
    // The marker's pen, by its colour when the module creates it: the
    // transcript names pens in the order they are made.
    char markerColour[16];
    std::snprintf(markerColour, sizeof markerColour, ",0x%06x)=", kColourYellow);
    std::string markerPen;
    std::string line;
    while (std::getline(in, line)) {
        const size_t made = line.find(markerColour);
        if (line.compare(0, 10, "CreatePen(") == 0 && made != std::string::npos)
            markerPen = "SelectObject(" + line.substr(made + std::strlen(markerColour)) + ")";
        if (line.compare(0, 8, "@ frame ") == 0) {
            ++report.frames;
            frame = line.substr(8);
            if (markerDrawn) ++report.markerFrames;
            markerDrawn = false;
            continue;
        }
        if (!markerPen.empty() && line == markerPen) inMarker = true;
        if (inMarker && line.compare(0, 8, "MoveToEx") == 0) markerDrawn = true;
        if (line.compare(0, 12, "SetTextColor") == 0) inMarker = false;
        // The mode line, as the module writes it: a change is one press of
        // D, to the next mode of the table.
        std::string modeName;
        if (transcripts::DrawnTextAfter(line, kModeLinePrefix, modeName)) {
            DisplayMode mode;
            if (!ModeNamed(modeName, mode)) {
                report.wrong.push_back("frame " + frame + ": the mode line names \"" + modeName +
                                       "\", no mode of the module's table");
            } else {
                modes.insert(modeName);
                if (haveMode && mode != shown) {
                    if (mode != NextDisplayMode(shown))
                        report.wrong.push_back("frame " + frame + ": the mode line steps from " +
                                               DisplayModeName(shown) + " to " +
                                               DisplayModeName(mode) +
                                               ", which the D key does not do");
                    else if (mode == kFirstDisplayMode)
                        backAtFirst = true;
                }
                shown = mode;
                haveMode = true;
            }
        }
        double value = 0;
        std::string prefix;
        if (ReadoutAfter(line, kAltitudeLabel, value, prefix)) prefixes.insert(prefix);
        if (ReadoutAfter(line, kHeadLabel, value, prefix)) {
            // Between two frames the bearing moves by a few degrees at most;
            // a jump of more than 180 is a pass through 0/360.
            if (haveHead && std::fabs(value - lastHead) > 180) throughNorth = true;
            if (haveHead && std::fabs(value - lastHead) < 90 &&
                (lastHead - 180) * (value - 180) < 0)
                throughSouth = true;
            lastHead = value;
            haveHead = true;
        }
    }
    if (markerDrawn) ++report.markerFrames;
    report.modes = modes.size();
    report.prefixes = prefixes.size();

    std::vector<std::string>& missing = report.missing;
    if (report.frames < minFrames)
        missing.push_back("frames (" + std::to_string(report.frames) + ")");
    for (const DisplayModeRow& row : kDisplayModes)
        if (modes.count(row.name) == 0) missing.push_back(std::string("mode ") + row.name);
    if (!backAtFirst)
        missing.push_back(std::string("the D key's step from ") + LastModeName() + " back to " +
                          DisplayModeName(kFirstDisplayMode));
    if (report.markerFrames == 0) missing.push_back("the marker drawn");
    if (report.markerFrames == report.frames) missing.push_back("the marker not drawn");
    if (!throughNorth) missing.push_back("a head bearing through 0/360");
    if (!throughSouth) missing.push_back("a head bearing through 180");
    for (const char* p :
         {"y", "z", "a", "f", "p", "n", "\\xb5", "m", " ", "k", "M", "G", "T", "P", "E", "Z", "Y"})
        if (prefixes.count(p) == 0) missing.push_back(std::string("altitude prefix '") + p + "'");
    return report;
}

std::string Summary(const Report& report) {
    return std::to_string(report.frames) + " frames, the marker in " +
           std::to_string(report.markerFrames) + ", modes " + std::to_string(report.modes) +
           ", altitude prefixes " + std::to_string(report.prefixes);
}

std::string MissingLine(const Report& report) {
    std::string line;
    for (const std::string& missing : report.missing)
        line += (line.empty() ? "missing: " : ", ") + missing;
    return line;
}

}  // namespace coverage

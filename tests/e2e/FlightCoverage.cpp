// Reads a flight's transcript and says whether the flight showed what the
// long equality test promises: at least MIN frames, every display mode, the
// marker drawn and not drawn, head bearings through 0/360 and through 180,
// and altitudes with every SI prefix.
//
//   vantrel_flight_coverage TRANSCRIPT MIN_FRAMES
//
// Exit code 0: all there (prints a summary); 1: something is missing.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "display/Constants.h"
#include "display/DisplayMode.h"
#include "display/ReadoutLabels.h"
#include "tests/e2e/Transcripts.h"

namespace {

// The readout drawn after label: its number, and the character after it.
bool ReadoutAfter(const std::string& line, const char* label, double& value, std::string& prefix) {
    std::string text;
    if (!transcripts::DrawnTextAfter(line, label, text)) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return false;
    // The transcript writes the micro sign as \xb5.
    prefix = *end == '\\' ? std::string(end, 4) : std::string(1, *end);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vantrel_flight_coverage TRANSCRIPT MIN_FRAMES\n";
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const long minFrames = std::atol(argv[2]);
    long frames = 0, markerFrames = 0;
    bool inMarker = false, markerDrawn = false;
    std::set<std::string> modes, prefixes;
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
            ++frames;
            if (markerDrawn) ++markerFrames;
            markerDrawn = false;
            continue;
        }
        if (!markerPen.empty() && line == markerPen) inMarker = true;
        if (inMarker && line.compare(0, 8, "MoveToEx") == 0) markerDrawn = true;
        if (line.compare(0, 12, "SetTextColor") == 0) inMarker = false;
        // The mode line, as the module writes it.
        std::string modeName;
        if (transcripts::DrawnTextAfter(line, kModeLinePrefix, modeName)) modes.insert(modeName);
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
    if (markerDrawn) ++markerFrames;

    std::string missing;
    if (frames < minFrames) missing += " frames (" + std::to_string(frames) + ")";
    // Every mode of the module's cycle, which is back at the first after
    // kDisplayModeCount steps.
    DisplayMode mode = kFirstDisplayMode;
    for (int step = 0; step < kDisplayModeCount; ++step) {
        if (modes.count(DisplayModeName(mode)) == 0)
            missing += std::string(" mode ") + DisplayModeName(mode);
        mode = NextDisplayMode(mode);
    }
    if (mode != kFirstDisplayMode)
        missing += std::string(" the mode cycle back at ") + DisplayModeName(kFirstDisplayMode) +
                   " after " + std::to_string(kDisplayModeCount) + " steps";
    if (markerFrames == 0) missing += " the marker drawn";
    if (markerFrames == frames) missing += " the marker not drawn";
    if (!throughNorth) missing += " a head bearing through 0/360";
    if (!throughSouth) missing += " a head bearing through 180";
    for (const char* p :
         {"y", "z", "a", "f", "p", "n", "\\xb5", "m", " ", "k", "M", "G", "T", "P", "E", "Z", "Y"})
        if (prefixes.count(p) == 0) missing += std::string(" altitude prefix '") + p + "'";
    std::cout << frames << " frames, the marker in " << markerFrames << ", modes " << modes.size()
              << ", altitude prefixes " << prefixes.size() << '\n';
    if (!missing.empty()) {
        std::cout << "missing:" << missing << '\n';
        return 1;
    }
    return 0;
}

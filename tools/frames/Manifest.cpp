/*
 * Reads a tab-separated list of frames into entries and picks the entry closest to a given time.
 * ReadManifest checks one line at a time, splitting it at the tabs, parsing its numbers and
 * looking its mode up in the display's own table. The first bad line stops the read with its
 * position in `problem`. A successful read leaves at least one entry, which NearestInTime depends
 * on.
 */
#include "tools/frames/Manifest.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "display/DisplayMode.h"

namespace frames {

namespace {

// Keeps empty fields, so "a\t\tb" gives three and a trailing tab adds an empty last one. At the
// last field `tab` is npos, and substr cuts the oversized count at the end of the line.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

// The display's mode names, in the table's order, which is the one its D
// key steps through.
std::vector<std::string> ModeNames() {
    std::vector<std::string> names;
    for (const DisplayModeRow& row : kDisplayModes) names.push_back(row.name);
    return names;
}

bool IsModeName(const std::string& mode) {
    const std::vector<std::string> names = ModeNames();
    return std::find(names.begin(), names.end(), mode) != names.end();
}

// "North Up, Head Up or Heading Up".
std::string ModeNameList() {
    const std::vector<std::string> names = ModeNames();
    std::string list = names[0];
    for (size_t i = 1; i < names.size(); ++i)
        list += (i + 1 == names.size() ? " or " : ", ") + names[i];
    return list;
}

}  // namespace

bool ParseNumber(const std::string& text, double& value) {
    // strtod skips leading white space and leaves `end` on the terminator for empty text, so both
    // would otherwise pass the test below.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but doesn't clear it on success, so an old value would
    // reject a good number.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(value);
}

bool ReadManifest(const std::string& path, std::vector<FrameEntry>& entries, std::string& problem) {
    std::ifstream file(path);
    if (!file) {
        problem = path + ": cannot open the manifest";
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    entries.clear();
    std::string line;
    // Blank lines are skipped but still counted, so the number in a message matches the one an
    // editor shows.
    for (int number = 1; std::getline(file, line); ++number) {
        // The stand-in runs on Windows and may end its lines with CR LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        const std::vector<std::string> fields = SplitTabs(line);
        if (fields.size() != 5) {
            problem = where + "expected FILE, TIME, MODE, PITCH and ALTITUDE separated by tabs";
            return false;
        }
        FrameEntry entry;
        if (fields[0].empty()) {
            problem = where + "no frame file";
            return false;
        }
        // An absolute FILE replaces the folder in this join.
        entry.path = (folder / fields[0]).string();
        if (!ParseNumber(fields[1], entry.time)) {
            problem = where + "the time \"" + fields[1] + "\" is not a number of seconds";
            return false;
        }
        entry.mode = fields[2];
        if (!IsModeName(entry.mode)) {
            problem = where + "the mode \"" + fields[2] + "\" is not " + ModeNameList();
            return false;
        }
        if (!ParseNumber(fields[3], entry.pitch)) {
            problem = where + "the pitch \"" + fields[3] + "\" is not a number of degrees";
            return false;
        }
        entry.altitude = fields[4];
        if (entry.altitude.empty()) {
            problem = where + "no altitude";
            return false;
        }
        entries.push_back(entry);
    }
    if (entries.empty()) {
        problem = path + ": the manifest lists no frames";
        return false;
    }
    return true;
}

const FrameEntry& NearestInTime(const std::vector<FrameEntry>& entries, double time) {
    size_t best = 0;
    // The strict comparison keeps the first entry on a tie: for times 1 and 2 and a wanted 1.5,
    // index 0 stays. The times need not be sorted.
    for (size_t i = 1; i < entries.size(); ++i)
        if (std::fabs(entries[i].time - time) < std::fabs(entries[best].time - time)) best = i;
    return entries[best];
}

}  // namespace frames

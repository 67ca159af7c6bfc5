// The pilot's guide's table "Which bearing to type": for a few orbits, the
// bearing to type into Vantrel and to set on the Shuttle's ascent
// autopilot from pad 39B, where the shipped scenario's Shuttle stands, in
// Markdown.  The guide holds exactly what this prints (guide_bearings).
//
//   vantrel_azimuths                    the guide's table
//   vantrel_azimuths INCLINATION...     rows for those inclinations, degrees
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "standins/ascent/AscentModel.h"
#include "standins/ascent/LaunchAzimuth.h"

namespace {

// The host's figures for a launch from pad 39B to the autopilot's default
// orbit, 350 km: the orbit's speed there and the pad's own speed eastward,
// metres a second.
constexpr double kOrbitSpeed = 7701.0;
constexpr double kPadEastwardSpeed = 408.0;

// One line of the table: an orbit and the pass over the pad that the
// launch follows (the row of the lowest inclination is due east both ways).
struct Row {
    double inclination;  // degrees
    bool northward;
    const char* note;  // after the inclination, or empty
};

LaunchAzimuths FromThePad(double inclination) {
    return LaunchAzimuthsFor(inclination, kPadLatitude, kOrbitSpeed, kPadEastwardSpeed);
}

// The space station's orbit both ways (the Shuttle flew north-east), two
// more a pilot may want, and the lowest, due east.
std::vector<Row> GuideRows() {
    const double lowest = FromThePad(0.0).lowestInclination;
    return {{51.6, true, " (station)"},
            {51.6, false, " (station)"},
            {57.0, true, ""},
            {40.0, true, ""},
            {lowest, true, " (lowest)"}};
}

// Each inclination asked for: both passes, or one row where they are the
// same (due east) or where no direct launch reaches it.
std::vector<Row> RowsFor(const std::vector<double>& inclinations) {
    std::vector<Row> rows;
    for (double inclination : inclinations) {
        rows.push_back({inclination, true, ""});
        const LaunchAzimuths a = FromThePad(inclination);
        if (a.reachable && a.northward != a.southward) rows.push_back({inclination, false, ""});
    }
    return rows;
}

std::string Tenths(double degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", degrees);
    return text;
}

// The way the vessel heads off the pad, by the bearing as printed.
std::string Toward(const std::string& bearing) {
    if (bearing == "90.0") return "due east";
    if (bearing == "270.0") return "due west";
    const double b = std::atof(bearing.c_str());
    return std::string(b < 90.0 || b > 270.0 ? "north" : "south") + (b < 180.0 ? "-east" : "-west");
}

void PrintRow(const Row& row) {
    const LaunchAzimuths a = FromThePad(row.inclination);
    const std::string orbit = Tenths(row.inclination) + "\u00b0" + row.note;
    if (!a.reachable) {
        std::printf("| %s | none: due east gives the lowest, %.2f\u00b0 | | |\n", orbit.c_str(),
                    a.lowestInclination);
        return;
    }
    const std::string bearing = Tenths(row.northward ? a.northward : a.southward);
    const std::string inertial = Tenths(row.northward ? a.inertialNorthward : a.inertialSouthward);
    std::printf("| %s | %s | **%s** | %s |\n", orbit.c_str(), Toward(bearing).c_str(),
                bearing.c_str(), inertial.c_str());
}

bool ReadInclination(const char* text, double* degrees) {
    char* end = nullptr;
    *degrees = std::strtod(text, &end);
    return end != text && *end == '\0' && *degrees >= 0.0 && *degrees <= 180.0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<double> asked;
    for (int i = 1; i < argc; ++i) {
        double inclination = 0.0;
        if (!ReadInclination(argv[i], &inclination)) {
            std::fprintf(stderr,
                         "vantrel_azimuths: \"%s\" is not an inclination of 0 to 180 "
                         "degrees\nusage: vantrel_azimuths [INCLINATION...]\n",
                         argv[i]);
            return 2;
        }
        asked.push_back(inclination);
    }
    std::printf("| Orbit | Toward | Bearing | Inertial |\n|---|---|---|---|\n");
    for (const Row& row : asked.empty() ? GuideRows() : RowsFor(asked)) PrintRow(row);
    return 0;
}

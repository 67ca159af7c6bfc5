// Which way the plot is turned: the display modes, as one table.
#pragma once

enum class DisplayMode : int { NorthUp = 0, HeadUp = 1, HeadingUp = 2 };

// What a mode brings to the top of the plot.  Each is a bearing the host
// is asked for afresh in every drawing step.
enum class PlotTop {
    North,        // nothing turns
    HeadBearing,  // the head bearing from the host's attitude
    Heading,      // the heading the host reports
};

struct DisplayModeRow {
    DisplayMode mode;
    const char* name;  // on the mode line; the harness makes its word of it
    PlotTop top;
};

// The modes in the order the D key steps through them, and back to the
// first.  A mode is one row; it needs drawing code only when it brings a
// new kind of bearing to the top.
constexpr DisplayModeRow kDisplayModes[] = {
    {DisplayMode::NorthUp, "North Up", PlotTop::North},
    {DisplayMode::HeadUp, "Head Up", PlotTop::HeadBearing},
    {DisplayMode::HeadingUp, "Heading Up", PlotTop::Heading},
};

// How many modes there are: the D key's cycle comes back to the first
// after this many presses.
constexpr int kDisplayModeCount = static_cast<int>(sizeof kDisplayModes / sizeof kDisplayModes[0]);

// Every new display starts in this mode.
constexpr DisplayMode kFirstDisplayMode = kDisplayModes[0].mode;

// The mode's row; a value that is no mode's (never stored) reads as the
// first.
constexpr const DisplayModeRow& DisplayModeRowOf(DisplayMode mode) {
    for (const DisplayModeRow& row : kDisplayModes)
        if (row.mode == mode) return row;
    return kDisplayModes[0];
}

// The D key steps through the modes in the table's order, and from the
// last back to the first.
constexpr DisplayMode NextDisplayMode(DisplayMode mode) {
    for (int i = 0; i + 1 < kDisplayModeCount; ++i)
        if (kDisplayModes[i].mode == mode) return kDisplayModes[i + 1].mode;
    return kFirstDisplayMode;
}

// The mode line near the top of the display: this text, then the name.
constexpr char kModeLinePrefix[] = "Mode: ";

// The name on the mode line.
constexpr const char* DisplayModeName(DisplayMode mode) { return DisplayModeRowOf(mode).name; }

// What the mode brings to the top of the plot.
constexpr PlotTop DisplayModeTop(DisplayMode mode) { return DisplayModeRowOf(mode).top; }

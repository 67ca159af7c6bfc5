// Which way the plot is turned.
#pragma once

enum class DisplayMode : int { NorthUp = 0, HeadUp = 1, HeadingUp = 2 };

// How many modes there are: the D key's cycle comes back to the first
// after this many presses.
constexpr int kDisplayModeCount = 3;

// Every new display starts in this mode.
constexpr DisplayMode kFirstDisplayMode = DisplayMode::NorthUp;

// The D key steps through the modes in this cycle and back to north-up.
constexpr DisplayMode NextDisplayMode(DisplayMode mode) {
    switch (mode) {
    case DisplayMode::NorthUp:
        return DisplayMode::HeadUp;
    case DisplayMode::HeadUp:
        return DisplayMode::HeadingUp;
    case DisplayMode::HeadingUp:
        return DisplayMode::NorthUp;
    }
    return DisplayMode::NorthUp;
}

// The mode line near the top of the display: this text, then the name.
constexpr char kModeLinePrefix[] = "Mode: ";

// The name on the mode line.
constexpr const char* DisplayModeName(DisplayMode mode) {
    switch (mode) {
    case DisplayMode::NorthUp:
        return "North Up";
    case DisplayMode::HeadUp:
        return "Head Up";
    case DisplayMode::HeadingUp:
        return "Heading Up";
    }
    return "North Up";
}

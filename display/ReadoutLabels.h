// The labels of the six lower readout lines.  Each line is its label and a
// number; with these labels the numbers all begin in the eleventh column.
// Literals, so that a line's format is its label and the number's format
// written as one text.
#pragma once

#define VANTREL_TARGET_LABEL "Target:   "
#define VANTREL_PITCH_LABEL "Pitch:    "
#define VANTREL_HEAD_LABEL "Head-Brg: "
#define VANTREL_FOOT_LABEL "Foot-Brg: "
#define VANTREL_ALTITUDE_LABEL "Altitude: "
#define VANTREL_SPEED_LABEL "V. Speed: "

constexpr char kTargetLabel[] = VANTREL_TARGET_LABEL;
constexpr char kPitchLabel[] = VANTREL_PITCH_LABEL;
constexpr char kHeadLabel[] = VANTREL_HEAD_LABEL;
constexpr char kFootLabel[] = VANTREL_FOOT_LABEL;
constexpr char kAltitudeLabel[] = VANTREL_ALTITUDE_LABEL;
constexpr char kSpeedLabel[] = VANTREL_SPEED_LABEL;

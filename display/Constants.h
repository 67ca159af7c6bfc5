// The display's numbers, each spelled once.  Pi is the 15-digit literal,
// not the full double, and the quarter turns are multiples of that literal:
// the pixels depend on it (a target at 90 degrees ends a pixel above the
// centre line because cos(kHalfPi) is not zero).
#pragma once

constexpr double kPi = 3.14159265358979;
constexpr double kHalfPi = 1.570796326794895;
constexpr double kThirdPi = 1.0471975511965967;  // 60 degrees, the marker's threshold
constexpr double kThreeHalvesPi = 4.712388980384685;
constexpr double kDegreesPerRadian = 57.29577951308238;

// Radians to degrees as value * 360 * 0.5 / pi, left to right.
constexpr double RadiansToDegrees(double radians) { return radians * 360.0 * 0.5 / kPi; }

constexpr unsigned kColourGreen = 0x00ff00;
constexpr unsigned kColourYellow = 0x00cdcd;
constexpr unsigned kColourWhite = 0xffffff;

constexpr char kDegreeSign = '\xb0';
constexpr char kMicroSign = '\xb5';

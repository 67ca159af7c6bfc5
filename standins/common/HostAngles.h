// The host's own angle conversions, from the full double pi: scenarios and
// flights state angles in degrees and the host reports them in radians.
// The display has conversions of its own (display/Constants.h), which
// differ in the last digits; these are the host's.
#pragma once

constexpr double kHostRadiansPerDegree = 0.017453292519943295;
constexpr double kHostDegreesPerRadian = 57.29577951308232;

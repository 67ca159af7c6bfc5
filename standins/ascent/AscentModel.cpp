#include "standins/ascent/AscentModel.h"

#include "standins/ascent/ShuttleAutopilot.h"
#include "standins/ascent/ShuttleStack.h"
#include "standins/common/HostAngles.h"
#include "standins/common/HostRuntime.h"

namespace {

// The Earth as the model takes it: a sphere turning about its z axis in an
// inertial frame whose x axis the pad's meridian crosses at the start.
constexpr double kEarthRadius = 6.371e6;         // m
constexpr double kEarthMu = 3.986e14;            // m^3 / s^2
constexpr double kEarthRotationRate = 7.292e-5;  // rad / s

// Assumed: the air of the standard atmosphere, as bands of exponential
// density (their base altitude, density there and scale height), and its
// pressure falling as its density does.
struct AirBand {
    double base;     // m
    double density;  // kg / m^3
    double scale;    // m
};
const AirBand kAirBands[] = {
    {0.0, 1.225, 7249.0},        {25e3, 3.899e-2, 6349.0},    {30e3, 1.774e-2, 6682.0},
    {40e3, 3.972e-3, 7554.0},    {50e3, 1.057e-3, 8382.0},    {60e3, 3.206e-4, 7714.0},
    {70e3, 8.770e-5, 6549.0},    {80e3, 1.905e-5, 5799.0},    {90e3, 3.396e-6, 5382.0},
    {100e3, 5.297e-7, 5877.0},   {110e3, 9.661e-8, 7263.0},   {120e3, 2.438e-8, 9473.0},
    {130e3, 8.484e-9, 12636.0},  {140e3, 3.845e-9, 16149.0},  {150e3, 2.070e-9, 22523.0},
    {180e3, 5.464e-10, 29740.0}, {200e3, 2.789e-10, 37105.0},
};

// Assumed: the stack's drag coefficient times its frontal area, m^2 (the
// tank, 8.4 m across, the boosters and the orbiter side by side).
constexpr double kDragArea = 20.0;

// Assumed: how the autopilot's attitude follows its target pitch: closing
// on it with this time constant, never faster than kAscentMostPitchRate.
constexpr double kPitchLag = 0.5;  // s
// Assumed: the nose pitches over toward the orbiter's top, its bearing
// closing on the top's with this time constant; while the top turns the
// nose trails it, so that heads down the bank is a little off 180.
constexpr double kHeadingLag = 0.5;  // s

// The main engines' thrust line lies off the orbiter's axis, toward its
// belly, by half the autopilot's pitch offset upright: heads down the thrust
// points that far above the nose, upright that far below it.
constexpr double kMainEngineTilt = 15.1;  // degrees

constexpr double kStep = 1.0 / kAscentSamplesPerSecond;
constexpr int kSampleCount = static_cast<int>(kAscentSeconds * kAscentSamplesPerSecond) + 1;

struct Vector {
    double x, y, z;
};

Vector operator+(Vector a, Vector b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector operator-(Vector a, Vector b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector operator*(double k, Vector a) { return {k * a.x, k * a.y, k * a.z}; }
double Dot(Vector a, Vector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector Cross(Vector a, Vector b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(Vector a) { return sqrt(Dot(a, a)); }
Vector Unit(Vector a) { return (1.0 / Length(a)) * a; }

const Vector kEarthAxis = {0.0, 0.0, 1.0};
const Vector kEarthSpin = {0.0, 0.0, kEarthRotationRate};

// The local horizon at a place: up, north and east, as unit vectors.
struct Horizon {
    Vector up, north, east;
};

Horizon HorizonAt(Vector r) {
    Horizon h;
    h.up = Unit(r);
    h.east = Unit(Cross(kEarthAxis, h.up));
    h.north = Cross(h.up, h.east);
    return h;
}

// The horizontal direction at a bearing, degrees from north toward east.
Vector Bearing(const Horizon& h, double degrees) {
    const double a = degrees * kHostRadiansPerDegree;
    return cos(a) * h.north + sin(a) * h.east;
}

// A direction's bearing in the horizon, degrees 0 .. 360.
double BearingOf(const Horizon& h, Vector d) {
    double degrees = atan2(Dot(d, h.east), Dot(d, h.north)) * kHostDegreesPerRadian;
    if (degrees < 0.0) degrees += 360.0;
    return degrees;
}

// The pad's place in the inertial frame at time t: the Earth has turned
// under it since the start.
Vector PadPosition(double t) {
    const double lat = kPadLatitude * kHostRadiansPerDegree;
    const double turn = kEarthRotationRate * t;
    const double r = kEarthRadius + kPadAltitude;
    return {r * cos(lat) * cos(turn), r * cos(lat) * sin(turn), r * sin(lat)};
}

double Density(double altitude) {
    int band = 0;
    while (band + 1 < static_cast<int>(sizeof kAirBands / sizeof kAirBands[0]) &&
           altitude >= kAirBands[band + 1].base)
        ++band;
    const AirBand& b = kAirBands[band];
    return b.density * exp(-(altitude - b.base) / b.scale);
}

// The air's pressure as a share of its value at the ground.
double PressureShare(double altitude) { return Density(altitude) / kAirBands[0].density; }

// An engine's thrust at a pressure: the flow is the vacuum thrust's, and the
// Isp falls in a straight line from its vacuum value to its sea-level one.
double ThrustAt(double vacuumThrust, double vacuumIsp, double seaLevelIsp, double pressure) {
    return vacuumThrust * (vacuumIsp - (vacuumIsp - seaLevelIsp) * pressure) / vacuumIsp;
}

// The translational state the integrator carries, with what is left in the
// tanks that burn.
struct Motion {
    Vector r, v;
    double tankPropellant;     // the external tank's
    double boosterPropellant;  // each booster's
};

// What the stack is made of at the moment.
struct Stack {
    bool boosters;  // still attached
    bool tank;
};

double MassOf(const Motion& m, const Stack& s) {
    double mass = kOrbiterEmptyMass + kOrbiterPropellantMass;
    if (s.tank) mass += kTankEmptyMass + m.tankPropellant;
    if (s.boosters) mass += kBoosters * (kBoosterEmptyMass + m.boosterPropellant);
    return mass;
}

// What the autopilot holds for one step.
struct Control {
    double mainThrottle;  // 0 .. 1
    double boosterLevel;  // 0 .. 1, each
    Vector nose;          // the orbiter's +Z, a unit vector
    Vector top;           // its +Y, the head
};

struct Rates {
    Vector dr, dv;
    double dTank, dBooster;
};

Vector AirVelocity(const Motion& m) { return m.v - Cross(kEarthSpin, m.r); }

// The thrust's acceleration, with the flows that feed it.
struct Thrust {
    Vector accel;
    double tankFlow, boosterFlow;  // kg / s; the booster's each
};

Thrust ThrustOf(const Motion& m, const Stack& s, const Control& c, double mass) {
    const double pressure = PressureShare(Length(m.r) - kEarthRadius);
    Thrust t = {{0.0, 0.0, 0.0}, 0.0, 0.0};
    if (s.tank && c.mainThrottle > 0.0) {
        const double thrust = c.mainThrottle * kMainEngines *
                              ThrustAt(kMainEngineVacuumThrust, kMainEngineVacuumIsp,
                                       kMainEngineSeaLevelIsp, pressure);
        const double tilt = kMainEngineTilt * kHostRadiansPerDegree;
        const Vector line = cos(tilt) * c.nose + (-sin(tilt)) * c.top;
        t.accel = t.accel + (thrust / mass) * line;
        t.tankFlow = c.mainThrottle * kMainEngines * kMainEngineVacuumThrust /
                     (kMainEngineVacuumIsp * kStandardGravity);
    }
    if (s.boosters && c.boosterLevel > 0.0) {
        const double each = c.boosterLevel * ThrustAt(kBoosterVacuumThrust, kBoosterVacuumIsp,
                                                      kBoosterSeaLevelIsp, pressure);
        t.accel = t.accel + (kBoosters * each / mass) * c.nose;
        t.boosterFlow = c.boosterLevel * kBoosterVacuumThrust / kBoosterVacuumIsp;
    }
    return t;
}

Rates RatesOf(const Motion& m, const Stack& s, const Control& c) {
    const double mass = MassOf(m, s);
    const double radius = Length(m.r);
    Vector accel = (-kEarthMu / (radius * radius * radius)) * m.r;
    const Vector air = AirVelocity(m);
    accel = accel + (-0.5 * Density(radius - kEarthRadius) * Length(air) * kDragArea / mass) * air;
    const Thrust t = ThrustOf(m, s, c, mass);
    return {m.v, accel + t.accel, -t.tankFlow, -t.boosterFlow};
}

Motion Advance(const Motion& m, const Rates& k, double h) {
    return {m.r + h * k.dr, m.v + h * k.dv, m.tankPropellant + h * k.dTank,
            m.boosterPropellant + h * k.dBooster};
}

// One fourth-order Runge-Kutta step of h seconds with the control held.
Motion Step(const Motion& m, const Stack& s, const Control& c, double h) {
    const Rates k1 = RatesOf(m, s, c);
    const Rates k2 = RatesOf(Advance(m, k1, h / 2), s, c);
    const Rates k3 = RatesOf(Advance(m, k2, h / 2), s, c);
    const Rates k4 = RatesOf(Advance(m, k3, h), s, c);
    Motion next;
    next.r = m.r + (h / 6) * (k1.dr + 2.0 * k2.dr + 2.0 * k3.dr + k4.dr);
    next.v = m.v + (h / 6) * (k1.dv + 2.0 * k2.dv + 2.0 * k3.dv + k4.dv);
    next.tankPropellant =
        m.tankPropellant + (h / 6) * (k1.dTank + 2.0 * k2.dTank + 2.0 * k3.dTank + k4.dTank);
    next.boosterPropellant = m.boosterPropellant + (h / 6) * (k1.dBooster + 2.0 * k2.dBooster +
                                                              2.0 * k3.dBooster + k4.dBooster);
    return next;
}

// The orbit the motion would coast on.
struct Orbit {
    double periapsis, apoapsis;  // altitudes, metres
    double inclination;          // degrees
};

Orbit OrbitOf(const Motion& m) {
    const double radius = Length(m.r);
    const double speed = Length(m.v);
    const double energy = speed * speed / 2 - kEarthMu / radius;
    const Vector momentum = Cross(m.r, m.v);
    const double h = Length(momentum);
    double e2 = 1.0 + 2.0 * energy * h * h / (kEarthMu * kEarthMu);
    if (e2 < 0.0) e2 = 0.0;
    const double e = sqrt(e2);
    Orbit o;
    o.inclination = atan2(sqrt(momentum.x * momentum.x + momentum.y * momentum.y), momentum.z) *
                    kHostDegreesPerRadian;
    if (energy >= 0.0) {
        o.periapsis = h * h / (kEarthMu * (1.0 + e)) - kEarthRadius;
        o.apoapsis = 1e300;
        return o;
    }
    const double a = -kEarthMu / (2.0 * energy);
    o.periapsis = a * (1.0 - e) - kEarthRadius;
    o.apoapsis = a * (1.0 + e) - kEarthRadius;
    return o;
}

// The whole flight as it unfolds: motion, attitude and what it reached.
struct Flight {
    double t = 0.0;
    int step = 0;  // samples taken since the start
    Motion motion{};
    Stack stack{true, true};
    bool lifted = false;
    bool mainEngines = true;  // until cut-off
    bool steering = false;    // from 5 s after lift-off
    double pitch = 90.0;      // the nose above the horizon, degrees
    bool leaning = false;     // the nose has left the vertical
    double heading = 0.0;     // the nose's bearing while it leans
    double bank = kHeadsDownBank;
    Vector plane{};  // the course's plane (its normal), fixed at lift-off
    AscentSummary summary{};
};

double Met(const Flight& f) { return AscentMet(f.t); }

// The head's bearing on the pad: the host reports the heading of the
// belly of a vessel that points straight up.
double PadTopBearing() { return FoldDegrees(kPadHeading + 180.0); }

// The course's forward horizontal at the vessel, and its bearing.
Vector Forward(const Flight& f) { return Unit(Cross(f.plane, Unit(f.motion.r))); }
double CourseBearing(const Flight& f) { return BearingOf(HorizonAt(f.motion.r), Forward(f)); }

// The bearing the autopilot turns the orbiter's top to: from the pad's the
// short way to the course while it rolls, the course after that.
double TopBearing(const Flight& f) {
    const double course = CourseBearing(f);
    const double met = Met(f);
    if (met >= kRollToCourseEnd) return course;
    const double done = (met - kSteeringStart) / (kRollToCourseEnd - kSteeringStart);
    return FoldDegrees(PadTopBearing() + ShortWayDegrees(course - PadTopBearing()) * done);
}

bool Upright(const Flight& f) { return !f.steering || f.pitch >= 90.0; }

// The orbiter's nose and top in the inertial frame, from its attitude: at
// bank 0 the top lies above the nose in its vertical plane, at 180 below
// it; a vessel standing on its tail has its top toward the pad's bearing.
void AxesOf(const Flight& f, Vector* nose, Vector* top) {
    const Horizon h = HorizonAt(f.motion.r);
    if (Upright(f)) {
        *nose = h.up;
        *top = Bearing(h, PadTopBearing());
        return;
    }
    const double p = f.pitch * kHostRadiansPerDegree;
    const double b = f.bank * kHostRadiansPerDegree;
    const Vector forward = Bearing(h, f.heading);
    const Vector right = Bearing(h, f.heading + 90.0);
    *nose = sin(p) * h.up + cos(p) * forward;
    const Vector above = cos(p) * h.up + (-sin(p)) * forward;
    *top = cos(b) * above + sin(b) * right;
}

Control ControlOf(const Flight& f) {
    Control c;
    const double met = Met(f);
    c.mainThrottle = f.mainEngines && met >= kMainEngineRampStart ? MainEngineThrottle(met) : 0.0;
    c.boosterLevel = met >= 0.0 ? BoosterLevel(met) : 0.0;
    if (!(f.motion.boosterPropellant > 0.0)) c.boosterLevel = 0.0;
    AxesOf(f, &c.nose, &c.top);
    // From 400 s the throttle holds the thrust's acceleration.
    if (met >= kAccelerationHoldStart && c.mainThrottle > 0.0) {
        Control full = c;
        full.mainThrottle = 1.0;
        const double mass = MassOf(f.motion, f.stack);
        const Thrust t = ThrustOf(f.motion, f.stack, full, mass);
        const double most = Length(t.accel);
        if (most > kHeldAcceleration) c.mainThrottle = kHeldAcceleration / most;
    }
    return c;
}

void LiftOff(Flight& f) {
    AscentEvents& e = f.summary.events;
    f.lifted = true;
    e.liftOff = f.t;
    e.steeringStart = kAscentLiftOff + kSteeringStart;
    e.rollEnd = kAscentLiftOff + kRollToCourseEnd;
    e.uprightStart = kAscentLiftOff + kHeadsDownEnd;
    e.uprightEnd = kAscentLiftOff + kHeadsDownEnd + kUprightRollSeconds;
    const Horizon pad = HorizonAt(f.motion.r);
    f.plane = Unit(Cross(pad.up, Bearing(pad, kAutopilotAzimuth)));
}

void CutOff(Flight& f, const Orbit& orbit) {
    AscentSummary& s = f.summary;
    f.mainEngines = false;
    s.events.mainEngineCutOff = f.t;
    s.events.tankSeparation = f.t + kTankSeparationDelay;
    s.cutOffAltitude = Length(f.motion.r) - kEarthRadius;
    s.cutOffApoapsis = orbit.apoapsis;
    s.cutOffPeriapsis = orbit.periapsis;
    s.cutOffInclination = orbit.inclination;
    s.cutOffSpeed = Length(f.motion.v);
    s.cutOffRadius = Length(f.motion.r);
    s.tankPropellantLeft = f.motion.tankPropellant;
}

// A step of the motion from f.t to f.t + h, ending the burn where the
// apoapsis reaches the target or the tank runs dry: the step is cut there,
// found to a microsecond, and the rest coasts.
void Move(Flight& f, const Control& c, double h) {
    const Motion next = Step(f.motion, f.stack, c, h);
    const bool burning = f.mainEngines && c.mainThrottle > 0.0;
    if (!burning ||
        (OrbitOf(next).apoapsis < kAutopilotTargetAltitude && next.tankPropellant > 0.0)) {
        f.motion = next;
        return;
    }
    double low = 0.0, high = h;
    while (high - low > 1e-6) {
        const double mid = (low + high) / 2;
        const Motion part = Step(f.motion, f.stack, c, mid);
        if (OrbitOf(part).apoapsis < kAutopilotTargetAltitude && part.tankPropellant > 0.0)
            low = mid;
        else
            high = mid;
    }
    f.motion = Step(f.motion, f.stack, c, high);
    if (f.motion.tankPropellant < 0.0) f.motion.tankPropellant = 0.0;
    f.summary.tankRanDry = !(f.motion.tankPropellant > 0.0);
    const double at = f.t;
    f.t += high;
    CutOff(f, OrbitOf(f.motion));
    f.t = at;
    Control coast = c;
    coast.mainThrottle = 0.0;
    coast.boosterLevel = 0.0;
    f.motion = Step(f.motion, f.stack, coast, h - high);
}

// The autopilot's attitude at the step's new time: the bank it holds and
// the pitch it steers for, which the nose follows with a lag.
void Steer(Flight& f) {
    const double met = Met(f);
    if (met < kSteeringStart || !f.mainEngines) return;
    f.steering = true;
    f.bank = AutopilotBank(met);
    const double wanted = AutopilotTablePitch(met) + AutopilotPitchOffset(f.bank);
    double turn = (wanted - f.pitch) * kStep / kPitchLag;
    const double most = kAscentMostPitchRate * kStep;
    if (turn > most) turn = most;
    if (turn < -most) turn = -most;
    f.pitch += turn;
    if (f.pitch > 90.0) f.pitch = 90.0;
    // The nose's bearing closes on the top's, where the autopilot turns
    // it; where the two differ, heads down, the bank makes up the
    // difference: the top lies at that angle from the nose's bearing.
    const double top = TopBearing(f);
    if (!f.leaning) f.heading = top;
    f.leaning = true;
    f.heading = FoldDegrees(f.heading + ShortWayDegrees(top - f.heading) * kStep / kHeadingLag);
    if (met <= kHeadsDownEnd) {
        const double off = ShortWayDegrees(top - f.heading) * kHostRadiansPerDegree;
        const double sinPitch = sin(f.pitch * kHostRadiansPerDegree);
        f.bank = kHeadsDownBank - atan2(sin(off) * sinPitch, cos(off)) * kHostDegreesPerRadian;
    }
}

// One step of the flight from f.t: the programme's events, the autopilot,
// the motion.  The control it held, for the measures.
Control StepFlight(Flight& f) {
    const double met = Met(f);
    if (!f.lifted && met >= -kStep / 2) LiftOff(f);
    AscentEvents& e = f.summary.events;
    if (f.stack.boosters && met >= kBoosterSeparation - kStep / 2) {
        f.stack.boosters = false;
        e.boosterSeparation = f.t;
    }
    if (f.stack.tank && !f.mainEngines && f.t >= e.tankSeparation - kStep / 2) {
        f.stack.tank = false;
        e.tankSeparation = f.t;
    }
    const Control c = ControlOf(f);
    ++f.step;
    if (met < -kStep / 2) {
        // Held down on the pad: the main engines burn, nothing moves but
        // the Earth.
        const Rates k = RatesOf(f.motion, f.stack, c);
        f.motion.tankPropellant += kStep * k.dTank;
        f.t = f.step * kStep;
        f.motion.r = PadPosition(f.t);
        f.motion.v = Cross(kEarthSpin, f.motion.r);
        return c;
    }
    Move(f, c, kStep);
    f.t = f.step * kStep;
    Steer(f);
    return c;
}

// The vessel's attitude as heading, pitch and bank, the attitude model's
// terms.  While the nose points straight up the host reports the heading
// of the belly, with no bank.
void AttitudeOf(const Flight& f, AscentSample& s) {
    if (Upright(f)) {
        s.heading = kPadHeading;
        s.pitch = 90.0;
        s.bank = 0.0;
        return;
    }
    s.heading = f.heading;
    s.pitch = f.pitch;
    s.bank = f.bank;
}

AscentSample SampleOf(const Flight& f) {
    AscentSample s;
    AttitudeOf(f, s);
    const double turn = kEarthRotationRate * f.t;
    const Vector r = f.motion.r;
    // The place on the turned Earth.
    const double x = cos(turn) * r.x + sin(turn) * r.y;
    const double y = -sin(turn) * r.x + cos(turn) * r.y;
    s.latitude = atan2(r.z, sqrt(x * x + y * y)) * kHostDegreesPerRadian;
    s.longitude = kPadLongitude + atan2(y, x) * kHostDegreesPerRadian;
    s.planetRotation = turn * kHostDegreesPerRadian;
    const bool onThePad = Met(f) < kStep / 2;
    s.altitude = onThePad ? kPadAltitude : Length(r) - kEarthRadius;
    s.verticalSpeed = onThePad ? 0.0 : Dot(f.motion.v, Unit(r));
    return s;
}

void Measure(Flight& f, const AscentSample& s, const Control& c) {
    AscentSummary& m = f.summary;
    const double airSpeed = Length(AirVelocity(f.motion));
    const double q = 0.5 * Density(s.altitude) * airSpeed * airSpeed;
    if (q > m.mostDynamicPressure) m.mostDynamicPressure = q, m.mostDynamicPressureTime = f.t;
    Control now = c;
    if (!f.mainEngines) now.mainThrottle = 0.0;
    const Rates rates = RatesOf(f.motion, f.stack, now);
    const double radius = Length(f.motion.r);
    const Vector gravity = (-kEarthMu / (radius * radius * radius)) * f.motion.r;
    const double felt = Length(rates.dv - gravity);
    if (Met(f) > 0.0 && felt > m.mostAcceleration) m.mostAcceleration = felt;
    if (s.altitude > m.highestAltitude) m.highestAltitude = s.altitude;
    const double speed = s.verticalSpeed < 0.0 ? -s.verticalSpeed : s.verticalSpeed;
    if (speed > m.mostVerticalSpeed) m.mostVerticalSpeed = speed;
}

AscentSample samples[kSampleCount];
AscentSummary summary;
bool computed = false;

void Compute() {
    Flight f;
    f.motion.r = PadPosition(0.0);
    f.motion.v = Cross(kEarthSpin, f.motion.r);
    f.motion.tankPropellant = kTankPropellantMass;
    f.motion.boosterPropellant = kBoosterPropellantMass;
    samples[0] = SampleOf(f);
    for (int i = 1; i < kSampleCount; ++i) {
        const Control c = StepFlight(f);
        samples[i] = SampleOf(f);
        Measure(f, samples[i], c);
    }
    summary = f.summary;
    summary.endSpeed = Length(f.motion.v);
    summary.endRadius = Length(f.motion.r);
    computed = true;
}

void ComputeOnce() {
    if (!computed) Compute();
}

// Whether two samples' angle may be drawn between: a heading that jumps
// (the host's belly heading handing over to the nose's) or a bank that
// does is taken from the nearer sample instead.
bool Between(double a, double b) {
    const double d = ShortWayDegrees(b - a);
    return d < 90.0 && d > -90.0;
}

}  // namespace

int AscentSampleCount() { return kSampleCount; }

const AscentSample& AscentSampleAtIndex(int index) {
    ComputeOnce();
    if (index < 0) index = 0;
    if (index >= kSampleCount) index = kSampleCount - 1;
    return samples[index];
}

AscentSample AscentSampleAt(double t) {
    ComputeOnce();
    const double at = t * kAscentSamplesPerSecond;
    if (!(at > 0.0)) return samples[0];
    if (at >= kSampleCount - 1) return samples[kSampleCount - 1];
    const int i = static_cast<int>(at);
    const double u = at - i;
    if (u == 0.0) return samples[i];
    const AscentSample& a = samples[i];
    const AscentSample& b = samples[i + 1];
    if (!Between(a.heading, b.heading) || !Between(a.bank, b.bank)) return u < 0.5 ? a : b;
    // The heading may fold at 360 between two samples: it moves the short way.
    AscentSample s;
    s.heading = FoldDegrees(a.heading + ShortWayDegrees(b.heading - a.heading) * u);
    s.pitch = a.pitch + (b.pitch - a.pitch) * u;
    s.bank = a.bank + ShortWayDegrees(b.bank - a.bank) * u;
    s.latitude = a.latitude + (b.latitude - a.latitude) * u;
    s.longitude = a.longitude + (b.longitude - a.longitude) * u;
    s.planetRotation = a.planetRotation + (b.planetRotation - a.planetRotation) * u;
    s.altitude = a.altitude + (b.altitude - a.altitude) * u;
    s.verticalSpeed = a.verticalSpeed + (b.verticalSpeed - a.verticalSpeed) * u;
    return s;
}

AscentSummary AscentSummaryOfFlight() {
    ComputeOnce();
    return summary;
}

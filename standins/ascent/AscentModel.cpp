#include "standins/ascent/AscentModel.h"

#include "standins/common/HostAngles.h"
#include "standins/common/HostRuntime.h"

namespace {

// The Earth as the model takes it: a sphere turning about its z axis in an
// inertial frame whose x axis the pad's meridian crosses at the start.
constexpr double kEarthRadius = 6.371e6;         // m
constexpr double kEarthMu = 3.986e14;            // m^3 / s^2
constexpr double kEarthRotationRate = 7.292e-5;  // rad / s
constexpr double kStandardGravity = 9.80665;     // m / s^2, for the engines' Isp

// Assumed: an exponential atmosphere, one scale height for its density
// and for the pressure the first stage's engines work against.
constexpr double kSeaLevelDensity = 1.225;  // kg / m^3
constexpr double kScaleHeight = 8500.0;     // m

// Assumed figures of the order of a medium two-stage kerosene launcher.
struct Stage {
    double propellant;      // kg
    double dryMass;         // kg, dropped when the stage separates
    double seaLevelThrust;  // N
    double vacuumThrust;    // N
    double vacuumIsp;       // s: the mass flow is the vacuum thrust over Isp g0
};
constexpr Stage kFirstStage = {410000.0, 26000.0, 7.6e6, 8.3e6, 311.0};
constexpr Stage kSecondStage = {96000.0, 4500.0, 1.3e6, 1.3e6, 348.0};
constexpr double kPayloadMass = 11000.0;  // payload, adapter and fairing, kg
// The engines throttle back so that the vehicle and its payload feel no
// more than this.
constexpr double kMostThrustAcceleration = 4.5 * kStandardGravity;
constexpr double kDragArea = 3.2;  // drag coefficient times area, m^2 (3.7 m across)

// Assumed: the flight's programme, seconds.
constexpr double kIgnitionTime = 10.0;    // on the pad before lift-off
constexpr double kRollDelay = 3.0;        // after lift-off, clear of the tower
constexpr double kPitchOverDelay = 15.0;  // after lift-off, once the roll is done
constexpr double kPitchKick = 16.0;       // degrees the pitch program takes the nose down
constexpr double kPitchKickRate = 1.0;    // degrees a second
constexpr double kStagingCoast = 4.0;     // from separation to the second stage's ignition
// Assumed: the orbit aimed for.  The second stage cuts off once the
// perigee stands this high.
constexpr double kTargetAltitude = 200e3;  // m
constexpr double kCutOffPerigee = 185e3;   // m
// The second stage's guidance: how quickly it closes on the vertical speed
// it wants, seconds, and the deceleration it plans with when it ignites
// with no climb left.
constexpr double kVerticalSpeedLag = 15.0;
constexpr double kAltitudeLag = 40.0;
constexpr double kLeastDeceleration = 1.0;

constexpr double kStep = 1.0 / kAscentSamplesPerSecond;
// A stage has burnt out when less than this is left of its propellant, kg.
constexpr double kBurntOut = 1.0;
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

double Density(double altitude) { return kSeaLevelDensity * exp(-altitude / kScaleHeight); }

// Sea-level thrust at the ground, vacuum thrust where the air is gone.
double Thrust(const Stage& stage, double altitude) {
    const double pressure = exp(-altitude / kScaleHeight);
    return stage.vacuumThrust - (stage.vacuumThrust - stage.seaLevelThrust) * pressure;
}

double MassFlow(const Stage& stage) {
    return stage.vacuumThrust / (stage.vacuumIsp * kStandardGravity);
}

// The translational state the integrator carries.
struct Motion {
    Vector r, v;
    double mass;
};

// What the guidance holds for one step.
struct Control {
    const Stage* stage;  // null: no thrust
    double throttle;     // the fraction of the step the engine burns
    Vector nose;         // thrust direction, a unit vector
};

struct Rates {
    Vector dr, dv;
    double dm;
};

Vector AirVelocity(const Motion& m) { return m.v - Cross(kEarthSpin, m.r); }

Rates RatesOf(const Motion& m, const Control& c) {
    const double radius = Length(m.r);
    const double altitude = radius - kEarthRadius;
    Vector accel = (-kEarthMu / (radius * radius * radius)) * m.r;
    const Vector air = AirVelocity(m);
    const double airSpeed = Length(air);
    accel = accel + (-0.5 * Density(altitude) * airSpeed * kDragArea / m.mass) * air;
    double dm = 0.0;
    if (c.stage != nullptr && c.throttle > 0.0) {
        const double available = c.throttle * Thrust(*c.stage, altitude);
        const double most = kMostThrustAcceleration * m.mass;
        const double thrust = available < most ? available : most;
        accel = accel + (thrust / m.mass) * c.nose;
        dm = -c.throttle * MassFlow(*c.stage) * (thrust / available);
    }
    return {m.v, accel, dm};
}

Motion Advance(const Motion& m, const Rates& k, double h) {
    return {m.r + h * k.dr, m.v + h * k.dv, m.mass + h * k.dm};
}

// One fourth-order Runge-Kutta step with the control held.
Motion Step(const Motion& m, const Control& c, double h) {
    const Rates k1 = RatesOf(m, c);
    const Rates k2 = RatesOf(Advance(m, k1, h / 2), c);
    const Rates k3 = RatesOf(Advance(m, k2, h / 2), c);
    const Rates k4 = RatesOf(Advance(m, k3, h), c);
    Motion next;
    next.r = m.r + (h / 6) * (k1.dr + 2.0 * k2.dr + 2.0 * k3.dr + k4.dr);
    next.v = m.v + (h / 6) * (k1.dv + 2.0 * k2.dv + 2.0 * k3.dv + k4.dv);
    next.mass = m.mass + (h / 6) * (k1.dm + 2.0 * k2.dm + 2.0 * k3.dm + k4.dm);
    return next;
}

enum class Phase { Pad, Vertical, PitchKick, GravityTurn, Staging, SecondStage, Coast };

// The whole flight as it unfolds: motion, guidance and what it reached.
struct Flight {
    double t = 0.0;
    Motion motion{};
    Phase phase = Phase::Pad;
    double pitch = 90.0;  // degrees, the nose above the horizon
    Vector plane{};       // the trajectory plane's normal, fixed at lift-off
    Vector rollPlane{};   // the head stays in this plane, fixed once the roll is done
    bool rollPlaneFixed = false;
    int step = 0;                      // samples taken since the start
    double plannedDeceleration = 0.0;  // the second stage's climb
    bool steering = false;             // the second stage's guidance has taken over
    double emptyMass = 0.0;            // the mass once the burning stage's propellant is gone
    AscentSummary summary{};
};

// The head's bearing while the roll program turns it: from the pad's
// (the heading there, plus half a turn) the short way round to the launch
// azimuth's opposite, since the vessel climbs with its head on the upper
// side of the nose.
double RollEndBearing() { return FoldDegrees(kLaunchAzimuth + 180.0); }
double PadHeadBearing() { return FoldDegrees(kPadHeading + 180.0); }

double RollTurn() { return ShortWayDegrees(RollEndBearing() - PadHeadBearing()); }

double RollDuration() {
    const double turn = RollTurn();
    return (turn < 0.0 ? -turn : turn) / kAscentRollRate;
}

double RolledHeadBearing(double sinceLiftOff) {
    const double rolled = sinceLiftOff - kRollDelay;
    if (rolled <= 0.0) return PadHeadBearing();
    if (rolled >= RollDuration()) return RollEndBearing();
    const double turn = RollTurn();
    return FoldDegrees(PadHeadBearing() + (turn < 0.0 ? -1.0 : 1.0) * kAscentRollRate * rolled);
}

double Propellant(const Flight& f) { return f.motion.mass - f.emptyMass; }

// The forward horizontal in the trajectory plane, and the nose at a pitch.
Vector Forward(const Flight& f) { return Unit(Cross(f.plane, Unit(f.motion.r))); }

Vector NoseAt(const Flight& f, double pitch) {
    const double p = pitch * kHostRadiansPerDegree;
    return cos(p) * Forward(f) + sin(p) * Unit(f.motion.r);
}

// The air-relative flight path angle in the trajectory plane, degrees.
double AirPathAngle(const Flight& f) {
    const Vector air = AirVelocity(f.motion);
    return atan2(Dot(air, Unit(f.motion.r)), Dot(air, Forward(f))) * kHostDegreesPerRadian;
}

// The nose turns toward the pitch wanted, never faster than the guidance
// turns it.
void TurnToward(Flight& f, double wanted, double rate) {
    const double most = rate * kStep;
    const double turn = wanted - f.pitch;
    f.pitch += turn > most ? most : turn < -most ? -most : turn;
}

// The nose comes down toward the pitch wanted, never faster than the
// guidance turns it and never back up.
void PitchToward(Flight& f, double wanted, double rate) {
    const double lowest = f.pitch - rate * kStep;
    if (wanted < f.pitch) f.pitch = wanted < lowest ? lowest : wanted;
}

// The second stage steers its vertical speed along a profile of altitude:
// the speed that a constant deceleration would bring to zero right at the
// target altitude, the deceleration being the one that does so from where
// the stage ignited.  It asks of the thrust what the profile needs against
// gravity, less what the speed around the Earth gives back, and closes on
// the profile with a lag.
double SecondStagePitch(const Flight& f, const Stage& stage) {
    const Vector r = f.motion.r;
    const double radius = Length(r);
    const Vector up = Unit(r);
    const double vertical = Dot(f.motion.v, up);
    const Vector horizontal = f.motion.v - vertical * up;
    const double around = Length(horizontal);
    const double effectiveGravity = kEarthMu / (radius * radius) - around * around / radius;
    const double toGo = kTargetAltitude - (radius - kEarthRadius);
    const double braking = toGo > 0.0 ? sqrt(2.0 * f.plannedDeceleration * toGo) : 0.0;
    const double closing = toGo / kAltitudeLag;
    const double profile = braking < closing ? braking : closing;
    const double wanted = (profile - vertical) / kVerticalSpeedLag + effectiveGravity;
    const double available = stage.vacuumThrust / f.motion.mass;
    const double thrust = available < kMostThrustAcceleration ? available : kMostThrustAcceleration;
    double sine = wanted / thrust;
    if (sine > 0.9) sine = 0.9;
    if (sine < -0.5) sine = -0.5;
    return atan2(sine, sqrt(1.0 - sine * sine)) * kHostDegreesPerRadian;
}

// The orbit the motion would coast on: perigee and apogee altitudes.
void OrbitOf(const Motion& m, double* perigee, double* apogee) {
    const double radius = Length(m.r);
    const double speed = Length(m.v);
    const double energy = speed * speed / 2 - kEarthMu / radius;
    const double momentum = Length(Cross(m.r, m.v));
    double e2 = 1.0 + 2.0 * energy * momentum * momentum / (kEarthMu * kEarthMu);
    if (e2 < 0.0) e2 = 0.0;
    const double e = sqrt(e2);
    if (energy >= 0.0) {
        *perigee = momentum * momentum / (kEarthMu * (1.0 + e)) - kEarthRadius;
        *apogee = 1e300;
        return;
    }
    const double a = -kEarthMu / (2.0 * energy);
    *perigee = a * (1.0 - e) - kEarthRadius;
    *apogee = a * (1.0 + e) - kEarthRadius;
}

void PlanSecondStage(Flight& f);

// The control for the step from f.t, after the phase's guidance has moved
// the pitch; phases change here at the step's start.
Control Guide(Flight& f) {
    AscentEvents& events = f.summary.events;
    const double sinceLiftOff = f.t - kIgnitionTime;
    Control c = {nullptr, 0.0, Unit(f.motion.r)};
    switch (f.phase) {
    case Phase::Pad:
        return c;
    case Phase::Vertical:
        if (sinceLiftOff >= kPitchOverDelay) {
            f.phase = Phase::PitchKick;
            events.pitchOverStart = f.t;
            return Guide(f);
        }
        c.stage = &kFirstStage;
        break;
    case Phase::PitchKick:
        PitchToward(f, 90.0 - kPitchKick, kPitchKickRate);
        if (f.pitch <= 90.0 - kPitchKick) {
            f.phase = Phase::GravityTurn;
            events.gravityTurn = f.t;
        }
        c.stage = &kFirstStage;
        break;
    case Phase::GravityTurn:
        PitchToward(f, AirPathAngle(f), kAscentMostPitchRate);
        c.stage = &kFirstStage;
        break;
    case Phase::Staging:
        if (f.t >= events.stageSeparation + kStagingCoast - kStep / 2) {
            f.phase = Phase::SecondStage;
            events.secondIgnition = f.t;
            f.emptyMass = f.motion.mass - kSecondStage.propellant;
            PlanSecondStage(f);
            return Guide(f);
        }
        break;
    case Phase::SecondStage: {
        // The nose holds until the guidance first wants it lower: the
        // stage takes over from the first without pitching up.
        const double wanted = SecondStagePitch(f, kSecondStage);
        if (wanted < f.pitch) f.steering = true;
        if (f.steering) TurnToward(f, wanted, kAscentMostPitchRate);
    }
        c.stage = &kSecondStage;
        break;
    case Phase::Coast:
        break;
    }
    if (c.stage != nullptr) {
        const double burn = MassFlow(*c.stage) * kStep;
        const double left = Propellant(f);
        c.throttle = left >= burn ? 1.0 : left > 0.0 ? left / burn : 0.0;
    }
    c.nose = f.phase == Phase::Vertical ? Unit(f.motion.r) : NoseAt(f, f.pitch);
    return c;
}

// What ends a phase once a step is taken: burn-out, separation, cut-off.
void AfterStep(Flight& f) {
    AscentEvents& events = f.summary.events;
    if (f.phase == Phase::GravityTurn && Propellant(f) < kBurntOut) {
        f.phase = Phase::Staging;
        events.stageSeparation = f.t;
        f.motion.mass = f.emptyMass - kFirstStage.dryMass;
    } else if (f.phase == Phase::SecondStage) {
        double perigee = 0.0, apogee = 0.0;
        OrbitOf(f.motion, &perigee, &apogee);
        if (perigee >= kCutOffPerigee || Propellant(f) < kBurntOut) {
            f.phase = Phase::Coast;
            events.cutOff = f.t;
            f.summary.cutOffPerigee = perigee;
            f.summary.cutOffApogee = apogee;
            f.summary.cutOffSpeed = Length(f.motion.v);
            f.summary.cutOffRadius = Length(f.motion.r);
            f.summary.secondStagePropellantLeft = Propellant(f);
        }
    }
}

void LiftOff(Flight& f) {
    f.phase = Phase::Vertical;
    f.summary.events.ignition = f.t;
    f.summary.events.rollStart = f.t + kRollDelay;
    f.summary.events.rollEnd = f.t + kRollDelay + RollDuration();
    f.emptyMass = f.motion.mass - kFirstStage.propellant;
    const Horizon pad = HorizonAt(f.motion.r);
    f.plane = Unit(Cross(pad.up, Bearing(pad, kLaunchAzimuth)));
}

// One step of the flight from f.t: the programme's events, the guidance,
// the motion.  The control it held, for the measures.
Control StepFlight(Flight& f) {
    if (f.phase == Phase::Pad && f.t >= kIgnitionTime - kStep / 2) LiftOff(f);
    if (f.phase != Phase::Pad && !f.rollPlaneFixed && f.t >= f.summary.events.rollEnd - kStep / 2) {
        const Horizon h = HorizonAt(f.motion.r);
        f.rollPlane = Unit(Cross(h.up, Bearing(h, RollEndBearing())));
        f.rollPlaneFixed = true;
    }
    const Control c = Guide(f);
    ++f.step;
    f.t = f.step * kStep;
    if (f.phase == Phase::Pad) {
        f.motion.r = PadPosition(f.t);
        f.motion.v = Cross(kEarthSpin, f.motion.r);
    } else {
        f.motion = Step(f.motion, c, kStep);
        AfterStep(f);
    }
    return c;
}

// At ignition: the deceleration that would end the climb at the target.
void PlanSecondStage(Flight& f) {
    const double vertical = Dot(f.motion.v, Unit(f.motion.r));
    const double toGo = kTargetAltitude - (Length(f.motion.r) - kEarthRadius);
    f.plannedDeceleration =
        vertical > 0.0 && toGo > 0.0 ? vertical * vertical / (2.0 * toGo) : kLeastDeceleration;
}

// The second stage rolls a quarter turn once it ignites, its head to the
// left of its track: in the level flight into orbit a head on the upper
// side of the nose would stand vertical and have no bearing.
double QuarterRoll(const Flight& f) {
    if (f.phase != Phase::SecondStage && f.phase != Phase::Coast) return 0.0;
    const double rolled = (f.t - f.summary.events.secondIgnition) * kAscentRollRate;
    return rolled < 90.0 ? rolled : 90.0;
}

// The vessel's attitude as heading, pitch and bank, the attitude model's
// terms.  While the nose stands vertical the heading is the head's bearing
// less half a turn, with no bank; once it leans, the heading is the nose's
// and the bank turns the head from the upper side of the nose to where the
// vessel holds it.
void AttitudeOf(const Flight& f, AscentSample& s) {
    const Horizon h = HorizonAt(f.motion.r);
    const double sinceLiftOff = f.t - kIgnitionTime;
    const bool rolled = f.rollPlaneFixed;
    if (f.phase == Phase::Pad || f.phase == Phase::Vertical) {
        const double head = rolled                  ? BearingOf(h, Cross(f.rollPlane, h.up))
                            : f.phase == Phase::Pad ? PadHeadBearing()
                                                    : RolledHeadBearing(sinceLiftOff);
        s.heading = FoldDegrees(head + 180.0);
        s.pitch = 90.0;
        s.bank = 0.0;
        return;
    }
    const Vector nose = NoseAt(f, f.pitch);
    const Vector upper = Unit(Cross(f.rollPlane, nose));
    const double quarter = QuarterRoll(f) * kHostRadiansPerDegree;
    const Vector head = cos(quarter) * upper + sin(quarter) * Cross(upper, nose);
    s.heading = BearingOf(h, Forward(f));
    s.pitch = f.pitch;
    const double heading = s.heading * kHostRadiansPerDegree;
    const double p = f.pitch * kHostRadiansPerDegree;
    // The head and right axes before the bank, as the attitude model has them.
    const Vector upperHead =
        cos(p) * h.up + (-sin(p) * cos(heading)) * h.north + (-sin(p) * sin(heading)) * h.east;
    const Vector right = (-sin(heading)) * h.north + cos(heading) * h.east;
    s.bank = atan2(Dot(head, right), Dot(head, upperHead)) * kHostDegreesPerRadian;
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
    const double radius = Length(r);
    s.altitude = f.phase == Phase::Pad ? kPadAltitude : radius - kEarthRadius;
    s.verticalSpeed = f.phase == Phase::Pad ? 0.0 : Dot(f.motion.v, Unit(r));
    return s;
}

void Measure(Flight& f, const AscentSample& s, const Control& c) {
    AscentSummary& m = f.summary;
    const double airSpeed = Length(AirVelocity(f.motion));
    const double q = 0.5 * Density(s.altitude) * airSpeed * airSpeed;
    if (q > m.mostDynamicPressure) m.mostDynamicPressure = q, m.mostDynamicPressureTime = f.t;
    const Rates rates = RatesOf(f.motion, c);
    const double radius = Length(f.motion.r);
    const Vector gravity = (-kEarthMu / (radius * radius * radius)) * f.motion.r;
    const double felt = Length(rates.dv - gravity);
    if (felt > m.mostAcceleration) m.mostAcceleration = felt;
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
    f.motion.mass = kFirstStage.propellant + kFirstStage.dryMass + kSecondStage.propellant +
                    kSecondStage.dryMass + kPayloadMass;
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
    // The heading may fold at 360 between two samples: it moves the short way.
    const double heading = ShortWayDegrees(b.heading - a.heading);
    AscentSample s;
    s.heading = FoldDegrees(a.heading + heading * u);
    s.pitch = a.pitch + (b.pitch - a.pitch) * u;
    s.bank = a.bank + (b.bank - a.bank) * u;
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

/*
 * Reads a transcript into one Frame for each frame marker and holds the frames against the
 * flight's own state. CheckShowcase fills the frames line by line, then hands them with the truth
 * and an empty report to a Checker, whose steps add their faults to that one report. The readouts
 * are first judged frame by frame; the checks that compare frames with each other or with the
 * truth run only when that found nothing, since they use every value unasked. ShowcaseTruth builds
 * the truth from the ascent model, indexed by the same frame numbers the transcript carries.
 */
#include "tests/e2e/ShowcaseChecks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "display/ReadoutLabels.h"
#include "standins/ascent/AscentModel.h"
#include "standins/ascent/ShuttleAutopilot.h"
#include "standins/common/HostAngles.h"
#include "tests/e2e/Transcripts.h"

namespace showcase {
namespace {

constexpr double kHighest = 400e3;       // m
constexpr double kFastest = 3000.0;      // m/s
constexpr double kIntegralShare = 0.01;  // of the climb
constexpr double kWindowSeconds = 10.0;
constexpr double kMostHeadStep = 2.0;       // degrees a frame
constexpr double kPitchFromTarget = 3.0;    // degrees
constexpr double kHeadFromHeading = 2.0;    // degrees
constexpr double kHeadingFromCourse = 1.0;  // degrees, 40 s after lift-off
constexpr double kTargetFromCourse = 0.5;   // degrees: the pilot types 43 for 42.9
constexpr double kHeadsDownFrom = 40.0, kHeadsDownTo = 340.0;  // s after lift-off
constexpr double kTwoDecimals = 0.005;  // half the last digit a readout shows
constexpr size_t kFaultsShown = 8;      // in a verdict; the rest are counted

// A readout in metres (or metres a second, or degrees) and half its last
// digit's worth.
struct Reading {
    double value = 0;
    // In the unit of value, after the prefix: 12.35km is 12350 with a rounding of 5.
    double rounding = 0;
    bool seen = false;
};

struct Frame {
    long number = 0;
    Reading target, pitch, head, altitude, speed;
};

// The whole text must be a number: 42.90 is seen, while an empty text or 42.90x leaves seen false
// although value is written.
void Degrees(const std::string& text, Reading& reading) {
    char* end = nullptr;
    reading.value = std::strtod(text.c_str(), &end);
    reading.rounding = kTwoDecimals;
    reading.seen = end != text.c_str() && *end == '\0';
}

// "12.35km", "47.36 m" or "163.83mm/s": the value in metres (or metres a
// second) and the factor of its prefix, of those that are allowed.
struct Prefix {
    const char* text;  // as the transcript writes it: the micro sign as \xb5
    double factor;
};
const Prefix kAltitudePrefixes[] = {{" ", 1}, {"k", 1e3}};
// The text is matched whole, prefix and unit together, so mm/s can only be the prefix m before
// m/s, never the plain metre, which needs a space.
const Prefix kSpeedPrefixes[] = {{"k", 1e3},   {" ", 1},     {"m", 1e-3},  {"\\xb5", 1e-6},
                                 {"n", 1e-9},  {"p", 1e-12}, {"f", 1e-15}, {"a", 1e-18},
                                 {"z", 1e-21}, {"y", 1e-24}};

// Leaves the reading as it was when no number or no allowed prefix fits. For 163.83mm/s strtod
// stops at mm/s, the prefix m matches, and the value becomes 0.16383 with a rounding of 0.000005.
template <size_t N>
void Metres(const std::string& text, const std::string& unit, const Prefix (&prefixes)[N],
            Reading& reading) {
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return;
    const std::string rest = end;
    for (const Prefix& prefix : prefixes) {
        if (rest != prefix.text + unit) continue;
        reading.value = number * prefix.factor;
        reading.rounding = kTwoDecimals * prefix.factor;
        reading.seen = true;
        return;
    }
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The checks share the frames, the flight's truth and the list of faults.
class Checker {
  public:
    // Keeps references only, so the three must outlive the checker. There must be a first frame
    // and a rate above 0: front() and the divisions by the rate depend on it.
    Checker(const std::vector<Frame>& frames, const FlightTruth& truth, Report& report)
        : frames_(frames), truth_(truth), report_(report) {}

    void Run() {
        for (const Frame& f : frames_) CheckFrame(f);
        if (!report_.faults.empty()) return;  // the rest reads every readout
        CheckClimb();
        CheckPitch();
        CheckTarget();
        CheckHead();
        // Comes after CheckHead, which gathers mostHead_ for it.
        Summarise();
    }

  private:
    void Fault(long frame, const std::string& what) {
        report_.faults.push_back("frame " + std::to_string(frame) + ": " + what);
    }
    // Seconds of the flight, from the frame's number and not its place in the list; Met counts the
    // same time from lift-off and is negative before it.
    double Time(const Frame& f) const { return f.number / truth_.rate; }
    double Met(const Frame& f) const { return Time(f) - truth_.liftOff; }
    // The truth's value at a frame, the last one past the end.
    static double At(const std::vector<double>& values, long frame) {
        if (values.empty()) return 0;
        if (frame < 0) frame = 0;
        if (frame >= static_cast<long>(values.size())) frame = static_cast<long>(values.size()) - 1;
        return values[static_cast<size_t>(frame)];
    }

    // Each frame on its own: every readout there, within its bounds.
    void CheckFrame(const Frame& f) {
        if (!f.target.seen || !f.pitch.seen || !f.head.seen || !f.altitude.seen || !f.speed.seen) {
            Fault(f.number, "a readout is missing, or the altitude not in m or km");
            return;
        }
        const double pad = frames_.front().altitude.value;
        // The slack is 0.01 m, for two readouts rounded opposite ways: with the pad at 47.36 m the
        // floor is 47.35 m.
        if (f.altitude.value < pad - 2 * kTwoDecimals || f.altitude.value > kHighest)
            Fault(f.number, "altitude " + Number(f.altitude.value) + " m outside the pad's " +
                                Number(pad) + " m to 400 km");
        if (std::fabs(f.speed.value) >= kFastest)
            Fault(f.number, "vertical speed " + Number(f.speed.value) + " m/s");
    }

    // The altitude against the vertical speed's integral (the trapezoid
    // rule), between frames ten seconds apart and from the pad.
    void CheckClimb() {
        const double step = 1.0 / truth_.rate;
        // Running sums from the first frame, entry k for frame k, so that any stretch is the
        // difference of two entries.
        std::vector<double> distance{0.0}, rounding{0.0};
        for (size_t k = 1; k < frames_.size(); ++k) {
            const Frame &a = frames_[k - 1], &b = frames_[k];
            // At 25 frames a second, 100 and then 102 m/s add 101 * 0.04 = 4.04 m. Neighbouring
            // entries count as one step apart, so no frame may be absent from the transcript.
            distance.push_back(distance.back() + (a.speed.value + b.speed.value) / 2 * step);
            // The worst case, every speed rounded the same way: a speed shown in km/s is good to 5
            // m/s, which at 25 frames a second adds 0.2 m a frame.
            rounding.push_back(rounding.back() + (a.speed.rounding + b.speed.rounding) / 2 * step);
        }
        const size_t window = static_cast<size_t>(kWindowSeconds * truth_.rate);
        for (size_t k = 1; k < frames_.size(); ++k) {
            // From the pad a slow drift adds up until it shows; the short window catches a bump
            // that 1 % of the whole climb would hide.
            Climb(distance, rounding, 0, k);
            if (k >= window) Climb(distance, rounding, k - window, k);
        }
    }
    void Climb(const std::vector<double>& distance, const std::vector<double>& rounding,
               size_t from, size_t to) {
        const double integral = distance[to] - distance[from];
        const double climb = frames_[to].altitude.value - frames_[from].altitude.value;
        // A climb of 1000 m with both altitudes shown in km allows 10 m, plus 5 m for each
        // altitude, plus what the speeds' rounding adds up to between the two frames.
        const double allowed = kIntegralShare * std::fabs(climb) + frames_[from].altitude.rounding +
                               frames_[to].altitude.rounding + rounding[to] - rounding[from];
        if (std::fabs(climb - integral) > allowed)
            Fault(frames_[to].number, "climbed " + Number(climb) + " m since frame " +
                                          std::to_string(frames_[from].number) +
                                          ", the vertical speed gives " + Number(integral) + " m");
    }

    // 90 until the steering starts, then the autopilot's target until
    // cut-off, at most its rate a frame.
    void CheckPitch() {
        // Two readouts may be rounded opposite ways, each by half a digit, so a step can read 0.01
        // larger than it was.
        const double mostStep = kAscentMostPitchRate / truth_.rate + 2 * kTwoDecimals;
        for (size_t k = 0; k < frames_.size(); ++k) {
            const Frame& f = frames_[k];
            const double t = Time(f);
            // An exact comparison holds here, since 90.00 parses to exactly 90. At the very moment
            // of steeringStart this and the next check both apply.
            if (t <= truth_.steeringStart && f.pitch.value != 90.0)
                Fault(f.number, "the pitch reads " + Number(f.pitch.value) +
                                    " before the autopilot steers, not 90.00");
            if (t >= truth_.steeringStart && t <= truth_.cutOff) {
                const double met = Met(f);
                // The table goes by seconds after lift-off, whereas the events and the bank go by
                // the flight's own time and frame.
                const double wanted =
                    AutopilotTablePitch(met) + AutopilotPitchOffset(At(truth_.bank, f.number));
                if (std::fabs(f.pitch.value - wanted) > kPitchFromTarget)
                    Fault(f.number, "the pitch reads " + Number(f.pitch.value) +
                                        ", off the autopilot's " + Number(wanted) + " at " +
                                        Number(met) + " s");
            }
            if (k == 0) continue;
            const double before = frames_[k - 1].pitch.value;
            if (std::fabs(f.pitch.value - before) > mostStep)
                Fault(f.number, "the pitch moves from " + Number(before) + " to " +
                                    Number(f.pitch.value) + " in one frame");
        }
    }

    // The pilot typed the course the autopilot flies, before lift-off.
    void CheckTarget() {
        for (const Frame& f : frames_)
            if (Time(f) >= truth_.liftOff &&
                std::fabs(f.target.value - kAutopilotAzimuth) > kTargetFromCourse)
                Fault(f.number, "the target reads " + Number(f.target.value) +
                                    ", not the autopilot's course " + Number(kAutopilotAzimuth));
    }

    // The top toward the course heads down, away from it upright, and no
    // jump but while rolling upright.
    void CheckHead() {
        bool course = false;
        for (size_t k = 0; k < frames_.size(); ++k) {
            const Frame& f = frames_[k];
            const double t = Time(f), met = Met(f);
            const double heading = At(truth_.heading, f.number);
            // ShortWayDegrees takes the difference across north: a head bearing of 359.50 and a
            // heading of 0.50 are 1 degree apart, not 359.
            if (met >= kHeadsDownFrom && met <= kHeadsDownTo &&
                std::fabs(ShortWayDegrees(f.head.value - heading)) > kHeadFromHeading)
                Fault(f.number, "heads down the head bearing reads " + Number(f.head.value) +
                                    ", the heading is " + Number(heading));
            if (!course && met >= kHeadsDownFrom) {
                course = true;
                if (std::fabs(ShortWayDegrees(heading - kAutopilotAzimuth)) > kHeadingFromCourse)
                    Fault(f.number, "the heading is " + Number(heading) + " at " + Number(met) +
                                        " s, not the autopilot's " + Number(kAutopilotAzimuth));
            }
            // Upright the head points backwards: with the heading at 90 a bearing of 270 leaves
            // 270 - 90 - 180 = 0.
            if (t >= truth_.uprightEnd &&
                std::fabs(ShortWayDegrees(f.head.value - heading - 180)) > kHeadFromHeading)
                Fault(f.number, "upright the head bearing reads " + Number(f.head.value) +
                                    ", the heading is " + Number(heading));
            // The first frame has none before it. The frame at uprightStart is still compared,
            // while the one at uprightEnd is the last to be skipped.
            if (k == 0 || (t > truth_.uprightStart && t <= truth_.uprightEnd)) continue;
            // A step across 0/360 is a fold; any other step is as large as
            // it reads.
            const double before = frames_[k - 1].head.value;
            const double step = std::fabs(ShortWayDegrees(f.head.value - before));
            // Steps during the roll upright never get here, so the summary's figure leaves them
            // out.
            mostHead_ = std::fmax(mostHead_, step);
            if (step > kMostHeadStep)
                Fault(f.number, "the head bearing jumps from " + Number(before) + " to " +
                                    Number(f.head.value));
        }
        if (!course) Fault(frames_.back().number, "the flight ends before it heads down");
    }

    void Summarise() {
        double highest = 0, fastest = 0, lowestPitch = 90;
        for (const Frame& f : frames_) {
            highest = std::fmax(highest, f.altitude.value);
            fastest = std::fmax(fastest, std::fabs(f.speed.value));
            lowestPitch = std::fmin(lowestPitch, f.pitch.value);
        }
        report_.summary = std::to_string(frames_.size()) + " frames: altitude " +
                          Number(frames_.front().altitude.value) + " m to at most " +
                          Number(highest / 1000) + " km, vertical speed at most " +
                          Number(fastest) + " m/s, pitch 90.00 down to " + Number(lowestPitch) +
                          ", head bearing at most " + Number(mostHead_) +
                          " a frame outside the roll upright";
    }

    const std::vector<Frame>& frames_;
    const FlightTruth& truth_;
    Report& report_;
    double mostHead_ = 0;
};

}  // namespace

// One entry of heading and bank for each model sample, so entry n belongs to frame n as long as
// the transcript has as many frames a second as the model has samples.
FlightTruth ShowcaseTruth() {
    FlightTruth truth;
    truth.rate = kAscentSamplesPerSecond;
    for (int i = 0; i < AscentSampleCount(); ++i) {
        const AscentSample& s = AscentSampleAtIndex(i);
        truth.heading.push_back(s.heading);
        // Standing on its tail the host reports no bank; the autopilot
        // holds the orbiter heads down from the moment it leans.
        truth.bank.push_back(s.pitch >= 90.0 ? kHeadsDownBank : s.bank);
    }
    const AscentEvents e = AscentSummaryOfFlight().events;
    truth.liftOff = e.liftOff;
    truth.steeringStart = e.steeringStart;
    truth.uprightStart = e.uprightStart;
    truth.uprightEnd = e.uprightEnd;
    truth.cutOff = e.mainEngineCutOff;
    return truth;
}

// Lines before the first frame marker are passed over; after it each readout goes to the latest
// frame.
Report CheckShowcase(std::istream& transcript, const FlightTruth& truth) {
    std::vector<Frame> frames;
    std::string line, text;
    while (std::getline(transcript, line)) {
        if (line.compare(0, 8, "@ frame ") == 0) {
            frames.emplace_back();
            frames.back().number = std::atol(line.c_str() + 8);
            continue;
        }
        if (frames.empty()) continue;
        Frame& f = frames.back();
        if (transcripts::DrawnTextAfter(line, kTargetLabel, text)) Degrees(text, f.target);
        if (transcripts::DrawnTextAfter(line, kPitchLabel, text)) Degrees(text, f.pitch);
        if (transcripts::DrawnTextAfter(line, kHeadLabel, text)) Degrees(text, f.head);
        if (transcripts::DrawnTextAfter(line, kAltitudeLabel, text))
            Metres(text, "m", kAltitudePrefixes, f.altitude);
        if (transcripts::DrawnTextAfter(line, kSpeedLabel, text))
            Metres(text, "m/s", kSpeedPrefixes, f.speed);
    }
    Report report;
    // One frame has no neighbour to compare with, and a rate of 0 gives no times. The report is
    // then returned without faults, so read must be looked at before an empty list counts as a
    // pass.
    report.read = frames.size() >= 2 && truth.rate > 0;
    if (!report.read) return report;
    Checker(frames, truth, report).Run();
    return report;
}

std::vector<std::string> FaultsShown(const Report& report) {
    std::vector<std::string> shown;
    for (size_t i = 0; i < report.faults.size() && i < kFaultsShown; ++i)
        shown.push_back(report.faults[i]);
    if (report.faults.size() > kFaultsShown)
        shown.push_back("and " + std::to_string(report.faults.size() - kFaultsShown) + " more");
    return shown;
}

}  // namespace showcase

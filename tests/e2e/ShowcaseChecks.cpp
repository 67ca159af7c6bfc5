// Reads the showcase ascent's transcript and holds every frame's readouts,
// as the module drew them (its TextOutA lines), to what a real ascent
// shows:
//   the altitude stays between its value on the pad and 400 km, in m or km;
//   the vertical speed stays under 3 km/s either way;
//   the altitude is the integral of the vertical speed: between frames ten
//     seconds apart, and from the pad to every frame, the one differs from
//     the other by at most 1 % of the climb plus what the readouts'
//     rounding can hide;
//   the pitch starts at 90, falls and never rises until it first reaches
//     0, ends within 10 of 0, and never moves in a frame by more than the
//     ascent model's guidance turns the nose;
//   the head bearing moves continuously: by at most 2 degrees a frame,
//     folding at 0/360 only.
//
//   vantrel_showcase_checks TRANSCRIPT
//
// Exit code 0: every frame holds (prints a summary); 1: the first faults,
// naming their frames.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "display/ReadoutLabels.h"
#include "standins/ascent/AscentModel.h"
#include "tests/e2e/Transcripts.h"

namespace {

constexpr double kHighest = 400e3;       // m
constexpr double kFastest = 3000.0;      // m/s
constexpr double kIntegralShare = 0.01;  // of the climb
constexpr double kWindowSeconds = 10.0;
constexpr double kLastPitchFromLevel = 10.0;  // degrees
constexpr double kMostHeadStep = 2.0;         // degrees a frame
constexpr double kTwoDecimals = 0.005;        // half the last digit a readout shows
constexpr int kFaultsShown = 8;

// A readout in metres (or metres a second) and half its last digit's worth.
struct Reading {
    double value = 0;
    double rounding = 0;
    bool seen = false;
};

struct Frame {
    long number = 0;
    Reading pitch, head, altitude, speed;
};

bool Degrees(const std::string& text, Reading& reading) {
    char* end = nullptr;
    reading.value = std::strtod(text.c_str(), &end);
    reading.rounding = kTwoDecimals;
    reading.seen = end != text.c_str() && *end == '\0';
    return reading.seen;
}

// "12.35km", "47.36 m" or "163.83mm/s": the value in metres (or metres a
// second) and the factor of its prefix, of those that are allowed.
struct Prefix {
    const char* text;  // as the transcript writes it: the micro sign as \xb5
    double factor;
};
const Prefix kAltitudePrefixes[] = {{" ", 1}, {"k", 1e3}};
const Prefix kSpeedPrefixes[] = {{"k", 1e3},   {" ", 1},     {"m", 1e-3},  {"\\xb5", 1e-6},
                                 {"n", 1e-9},  {"p", 1e-12}, {"f", 1e-15}, {"a", 1e-18},
                                 {"z", 1e-21}, {"y", 1e-24}};

template <size_t N>
bool Metres(const std::string& text, const std::string& unit, const Prefix (&prefixes)[N],
            Reading& reading) {
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return false;
    const std::string rest = end;
    for (const Prefix& prefix : prefixes) {
        if (rest != prefix.text + unit) continue;
        reading.value = number * prefix.factor;
        reading.rounding = kTwoDecimals * prefix.factor;
        reading.seen = true;
        return true;
    }
    return false;
}

struct Faults {
    std::vector<std::string> list;
    long count = 0;
    void Add(long frame, const std::string& what) {
        if (++count <= kFaultsShown) list.push_back("frame " + std::to_string(frame) + ": " + what);
    }
};

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Each frame on its own: every readout there, within its bounds.
void CheckFrame(const Frame& f, const Frame& pad, Faults& faults) {
    if (!f.pitch.seen || !f.head.seen || !f.altitude.seen || !f.speed.seen) {
        faults.Add(f.number, "a readout is missing, or the altitude not in m or km");
        return;
    }
    if (f.altitude.value < pad.altitude.value - 2 * kTwoDecimals || f.altitude.value > kHighest)
        faults.Add(f.number, "altitude " + Number(f.altitude.value) + " m outside the pad's " +
                                 Number(pad.altitude.value) + " m to 400 km");
    if (std::fabs(f.speed.value) >= kFastest)
        faults.Add(f.number, "vertical speed " + Number(f.speed.value) + " m/s");
}

// The vertical speed's integral from the first frame, by the trapezoid
// rule, and what the speeds' rounding can hide of it.
struct Integral {
    std::vector<double> distance, rounding;
};

Integral IntegralOf(const std::vector<Frame>& frames, double step) {
    Integral sum{{0.0}, {0.0}};
    for (size_t k = 1; k < frames.size(); ++k) {
        const Frame &a = frames[k - 1], &b = frames[k];
        sum.distance.push_back(sum.distance.back() + (a.speed.value + b.speed.value) / 2 * step);
        sum.rounding.push_back(sum.rounding.back() +
                               (a.speed.rounding + b.speed.rounding) / 2 * step);
    }
    return sum;
}

// Between two frames: the climb against the vertical speed's integral.
void CheckIntegral(const std::vector<Frame>& frames, const Integral& sum, size_t from, size_t to,
                   Faults& faults) {
    const double integral = sum.distance[to] - sum.distance[from];
    const double rounding = sum.rounding[to] - sum.rounding[from];
    const double climb = frames[to].altitude.value - frames[from].altitude.value;
    const double allowed = kIntegralShare * std::fabs(climb) + frames[from].altitude.rounding +
                           frames[to].altitude.rounding + rounding;
    if (std::fabs(climb - integral) > allowed)
        faults.Add(frames[to].number, "climbed " + Number(climb) + " m since frame " +
                                          std::to_string(frames[from].number) +
                                          ", the vertical speed gives " + Number(integral) + " m");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vantrel_showcase_checks TRANSCRIPT\n";
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << '\n';
        return 1;
    }
    std::vector<Frame> frames;
    std::string line, text;
    while (std::getline(in, line)) {
        if (line.compare(0, 8, "@ frame ") == 0) {
            frames.emplace_back();
            frames.back().number = std::atol(line.c_str() + 8);
            continue;
        }
        if (frames.empty()) continue;
        Frame& f = frames.back();
        if (transcripts::DrawnTextAfter(line, kPitchLabel, text)) Degrees(text, f.pitch);
        if (transcripts::DrawnTextAfter(line, kHeadLabel, text)) Degrees(text, f.head);
        if (transcripts::DrawnTextAfter(line, kAltitudeLabel, text))
            Metres(text, "m", kAltitudePrefixes, f.altitude);
        if (transcripts::DrawnTextAfter(line, kSpeedLabel, text))
            Metres(text, "m/s", kSpeedPrefixes, f.speed);
    }
    Faults faults;
    if (frames.size() < 2) faults.Add(0, "fewer than two frames");
    for (const Frame& f : frames) CheckFrame(f, frames.front(), faults);
    if (faults.count > 0 || frames.size() < 2) {
        for (const std::string& fault : faults.list) std::cout << fault << '\n';
        return 1;
    }

    const double step = 1.0 / kAscentSamplesPerSecond;
    const size_t window = static_cast<size_t>(kWindowSeconds * kAscentSamplesPerSecond);
    const Integral sum = IntegralOf(frames, step);
    for (size_t k = 1; k < frames.size(); ++k) {
        CheckIntegral(frames, sum, 0, k, faults);
        if (k >= window) CheckIntegral(frames, sum, k - window, k, faults);
    }

    // The pitch: from 90, falling until it first reaches 0, at the
    // guidance's rate at most.
    const double mostPitchStep = kAscentMostPitchRate * step + 2 * kTwoDecimals;
    if (frames.front().pitch.value != 90.0) faults.Add(0, "the pitch on the pad is not 90.00");
    bool level = false;
    double mostPitch = 0, mostHead = 0;
    for (size_t k = 1; k < frames.size(); ++k) {
        const double before = frames[k - 1].pitch.value, now = frames[k].pitch.value;
        if (now <= 0) level = true;
        if (!level && now > before)
            faults.Add(frames[k].number,
                       "the pitch rises from " + Number(before) + " to " + Number(now));
        if (std::fabs(now - before) > mostPitchStep)
            faults.Add(frames[k].number, "the pitch moves from " + Number(before) + " to " +
                                             Number(now) + " in one frame");
        mostPitch = std::fmax(mostPitch, std::fabs(now - before));

        // The head bearing: a step across 0/360 is a fold; any other step
        // is as large as it reads.
        double head = frames[k].head.value - frames[k - 1].head.value;
        if (head > 180) head -= 360;
        if (head < -180) head += 360;
        if (std::fabs(head) > kMostHeadStep)
            faults.Add(frames[k].number, "the head bearing jumps from " +
                                             Number(frames[k - 1].head.value) + " to " +
                                             Number(frames[k].head.value));
        mostHead = std::fmax(mostHead, std::fabs(head));
    }
    if (std::fabs(frames.back().pitch.value) > kLastPitchFromLevel)
        faults.Add(frames.back().number,
                   "the pitch ends at " + Number(frames.back().pitch.value) + ", not near level");

    double highest = 0, fastest = 0;
    for (const Frame& f : frames) {
        highest = std::fmax(highest, f.altitude.value);
        fastest = std::fmax(fastest, std::fabs(f.speed.value));
    }
    std::cout << frames.size() << " frames: altitude " << Number(frames.front().altitude.value)
              << " m to at most " << Number(highest / 1000) << " km, vertical speed at most "
              << Number(fastest) << " m/s, pitch " << Number(frames.front().pitch.value) << " to "
              << Number(frames.back().pitch.value) << " moving at most " << Number(mostPitch)
              << " a frame, head bearing at most " << Number(mostHead) << " a frame\n";
    if (faults.count > 0) {
        for (const std::string& fault : faults.list) std::cout << fault << '\n';
        if (faults.count > kFaultsShown)
            std::cout << "and " << faults.count - kFaultsShown << " more\n";
        return 1;
    }
    return 0;
}

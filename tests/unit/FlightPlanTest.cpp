/*
 * Reads flight texts into plans and checks what comes out: the fault messages, the states between
 * timed lines, the scenario commands, the built-in flights, the ascent model and flights made from
 * command line words. Apart from the test for those words, the tests go through ReadFlight and
 * then ask the plan, by time for a state or by index for a command. Flight texts and track values
 * are in degrees while a FocusState holds radians, so expected angles are converted before they
 * are compared. A plan is looked into after its read has been asserted good. Each test builds its
 * own plans, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "standins/ascent/AscentModel.h"
#include "standins/scenario/AttitudeModel.h"
#include "standins/scenario/BuiltinFlights.h"
#include "standins/scenario/FlightPlan.h"
#include "tests/unit/ModeChoices.h"

namespace {

// Pitch, longitude and latitude are compared with EXPECT_EQ, so degrees times this factor must
// give the very double that the plan computes; a rounder constant would fail those checks.
constexpr double kRadiansPerDegree = 0.017453292519943295;

// What one read gave: the verdict, the message to compare when it failed, and the plan. The plan
// is held by pointer, so returning a Read moves the pointer and leaves the plan where it was
// filled.
struct Read {
    bool ok;
    std::string problem;
    std::unique_ptr<FlightPlan> plan;
};

// FlightRead takes a writable, null-terminated text, hence the copy with a '\0' pushed on the end.
// That copy is gone when this returns, yet the tests read commands from the plan afterwards, so a
// plan must not point into the text it was read from. The name is what fault messages start with.
Read ReadFlight(const std::string& text, const char* name = "test.flight") {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    Read read{false, "", std::make_unique<FlightPlan>()};
    char problem[kFlightProblemSize];
    read.ok = FlightRead(*read.plan, buffer.data(), name, problem, sizeof problem);
    read.problem = problem;
    return read;
}

// A flight text with one fault and the whole message expected for it. The name becomes part of the
// test's name, so it must be unique in the table and made of letters, digits and underscores.
struct BadRow {
    const char* name;
    const char* text;
    const char* problem;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in BadRow's namespace;
// otherwise a failing row is printed as raw bytes.
void PrintTo(const BadRow& row, std::ostream* os) { *os << row.name; }

class BadFlight : public ::testing::TestWithParam<BadRow> {};

// Every fault names the file, the line (blank and comment lines count) and
// the field.
TEST_P(BadFlight, NamesFileLineAndField) {
    // Read under the default name, which is why each message in the table starts with
    // "test.flight:".
    const Read read = ReadFlight(GetParam().text);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadFlight,
    ::testing::Values(
        BadRow{"no_header", "# a flight\nat 0 state pitch=90\n",
               "test.flight:2: flight: a flight file starts with the line \"flight\""},
        BadRow{"empty", "", "test.flight:1: flight: a flight file starts with the line \"flight\""},
        BadRow{"bad_number", "flight\n\nat 0 state pitch=9o\n",
               "test.flight:3: pitch: not a number \"9o\""},
        BadRow{"unknown_key", "flight\nat 0 state roll=3\n",
               "test.flight:2: roll: no such state key"},
        BadRow{"not_key_value", "flight\nat 0 state pitch\n",
               "test.flight:2: state: wants KEY=VALUE, not \"pitch\""},
        BadRow{"airspeed_two", "flight\nat 0 state airspeed=1,2\n",
               "test.flight:2: airspeed: wants three numbers X,Y,Z, not \"1,2\""},
        BadRow{"time_back", "flight\nat 5 key 0x14\nat 4 key 0x20\n",
               "test.flight:3: time: goes back from an earlier line \"4\""},
        BadRow{"negative_time", "flight\nat -1 key 0x14\n",
               "test.flight:2: time: not a time of 0 seconds or more \"-1\""},
        BadRow{"twice_at_one_time", "flight\nat 1 state pitch=80 pitch=70\n",
               "test.flight:2: pitch: given twice at one time"},
        BadRow{"grow_first", "flight\nat 1 state altitude*=100\n",
               "test.flight:2: altitude: *= needs an earlier value to grow from"},
        BadRow{"grow_through_zero", "flight\nat 0 state vspeed=-1\nat 1 state vspeed*=1\n",
               "test.flight:3: vspeed: *= grows between two values of one sign, neither zero"},
        BadRow{"grow_pitch", "flight\nat 0 state pitch=1\nat 1 state pitch*=2\n",
               "test.flight:3: pitch: *= is for altitude and vspeed"},
        BadRow{"infinite", "flight\nat 0 state altitude=1e999\n",
               "test.flight:2: altitude: not a finite number"},
        // Folded a turn at a time, a heading of 1e300 would never be folded.
        BadRow{"heading_beyond_reach", "flight\nat 0 state heading=1e300\n",
               "test.flight:2: heading: more than 360000 degrees from north \"1e300\""},
        // A command's words are counted against the player's table, a
        // display's NAME left out; what they say is the player's to read.
        BadRow{"key_without_code", "flight\nat 0 key\n", "test.flight:2: key: wants CODE"},
        BadRow{"key_with_a_name", "flight\nat 0 key mfd 0x14\n", "test.flight:2: key: wants CODE"},
        BadRow{"bad_button", "flight\nat 0 button 1\n", "test.flight:2: button: wants INDEX FLAGS"},
        BadRow{"escape_with_words", "flight\nat 0 escape now\n",
               "test.flight:2: escape: wants nothing more"},
        BadRow{"empty_expectation", "flight\nat 0 expect\n",
               "test.flight:2: expect: expect wants [released:|current:] [no] TEXT"},
        BadRow{"unknown_command", "flight\nat 0 jump\n",
               "test.flight:2: jump: neither state nor a scenario command"},
        BadRow{"state_alone", "flight\nat 0 state\n", "test.flight:2: state: wants KEY=VALUE ..."},
        BadRow{"unknown_line", "flight\nwait 3\n",
               "test.flight:2: wait: no such line (display, rate, end, model, at)"},
        BadRow{"size", "flight\ndisplay 0 256\n",
               "test.flight:2: display: wants W H, each 1 to 4096"},
        BadRow{"rate", "flight\nrate 0\n", "test.flight:2: rate: wants frames a second, 1 to 1000"},
        BadRow{"end_before_last", "flight\nend 3\nat 4 key 0x14\n",
               "test.flight:3: end: comes before the last \"at\" time"},
        BadRow{"quote", "flight\nat 0 enter \"45\n", "test.flight:2: line: unterminated quote"}),
    [](const ::testing::TestParamInfo<BadRow>& info) { return info.param.name; });

// Pitch moves in a straight line, altitude by a constant factor for equal times, and heading in a
// straight line through the degrees as written. Each key is its own track: heading is first given
// at 3 s, so the line at 1 s does not concern it.
TEST(FlightPlan, TracksHoldMoveInLinesAndGrowByFactors) {
    const Read read = ReadFlight(
        "flight\n"
        "rate 4\n"
        "at 1 state pitch=80 altitude=10\n"
        "at 3 state pitch=60 altitude*=1000 heading=-30\n"
        "at 5 state heading=370\n");
    ASSERT_TRUE(read.ok) << read.problem;
    const FlightPlan& plan = *read.plan;
    // No end line is given, so the last timed line, at 5 s, sets the end; 5 * 4 + 1 counts the
    // frames at both ends. Frame 6 is then at 6 / 4 = 1.5 s.
    EXPECT_EQ(FlightFrameCount(plan), 21);  // 0 .. 5 s at 4 a second
    EXPECT_EQ(FlightFrameTime(plan, 6), 1.5);

    struct Row {
        double t, pitch, altitude, heading;
    };
    // "altitude*=1000" names the value to reach, not a multiplier: from 10 at 1 s to 1000 at 3 s
    // is a factor of 100, so halfway gives 10 * 100^0.5 = 100. Heading does not take the short way
    // round: -30 to 370 is 400 degrees in 2 s, so 4.5 s gives -30 + 300 = 270, and the final 370
    // shows as 10.
    const Row rows[] = {
        {0.0, 80.0, 10.0, 330.0},  // before its first time a track holds it
        {2.0, 70.0, 100.0, 330.0},
        {2.5, 65.0, 10.0 * std::pow(100.0, 0.75), 330.0},
        {4.0, 60.0, 1000.0, 170.0},  // halfway from -30 to 370
        {4.5, 60.0, 1000.0, 270.0},
        {9.0, 60.0, 1000.0, 10.0},  // after its last time too, shown in 0 .. 360
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.t);
        const FocusState state = FlightStateAt(plan, row.t);
        // Pitch must match bit for bit. Altitude comes from a power and heading is folded into one
        // turn, so those two are allowed a little rounding.
        EXPECT_EQ(state.pitch, row.pitch * kRadiansPerDegree);
        EXPECT_DOUBLE_EQ(state.altitude, row.altitude);
        EXPECT_NEAR(state.heading, row.heading * kRadiansPerDegree, 1e-12);
        EXPECT_EQ(state.focusHeading, state.heading);
    }
}

// The state's matrix is the attitude model's, over the place the flight
// gives.
TEST(FlightPlan, RotationComesFromTheAttitudeModel) {
    const Read read = ReadFlight(
        "flight\nat 0 state heading=75 pitch=70 bank=2 lat=28.5 lon=-80.6 planetrot=9\n");
    ASSERT_TRUE(read.ok) << read.problem;
    const FocusState state = FlightStateAt(*read.plan, 0.0);
    // Filled by position: obliquity, planet rotation, longitude, then latitude, the reverse of the
    // flight text's lat before lon. The obliquity is taken from the state itself, so this test
    // pins the rotation built on it, not the obliquity's own value.
    const SurfacePlace place = {state.obliquity, 9 * kRadiansPerDegree, -80.6 * kRadiansPerDegree,
                                28.5 * kRadiansPerDegree};
    const Attitude attitude = {75 * kRadiansPerDegree, 70 * kRadiansPerDegree,
                               2 * kRadiansPerDegree};
    const MATRIX3 expected = RotationMatrixFor(place, attitude);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(state.rotation.data[i], expected.data[i]) << i;
    // Longitude keeps its sign, unlike a negative heading, which is folded into 0 to 360.
    EXPECT_EQ(state.longitude, -80.6 * kRadiansPerDegree);
    EXPECT_EQ(state.latitude, 28.5 * kRadiansPerDegree);
}

// A flight's timed line is any scenario command: one that names a display
// names the flight's, and the rest is played as written, an expectation
// too.
TEST(FlightPlan, TimedLinesAreScenarioCommandsOnTheFlightsDisplay) {
    // The display's name goes in right after the command word for key, button, shiftesc and menu,
    // while enter, escape, click and expect stay as they are. The expect line has an opening quote
    // with no closing one and still reads, although the same in an enter line is a fault: an
    // expectation's text is taken literally.
    const Read read = ReadFlight(
        "flight\nat 1 key 0x20\nat 1 button 1 1\nat 2 button 1 0\nat 2 enter \"  4\\\"5\"\n"
        "at 3 escape\nat 3 click\nat 3 shiftesc\nat 3 menu null\n"
        "at 4 expect TextOutA(5,16,\"Mode: ...\n");
    ASSERT_TRUE(read.ok) << read.problem;
    const FlightPlan& plan = *read.plan;
    const struct {
        double time;
        int line;
        const char* command;
    } events[] = {
        {1, 2, "key mfd 0x20"},
        {1, 3, "button mfd 1 1"},
        {2, 4, "button mfd 1 0"},
        {2, 5, "enter \"  4\\\"5\""},
        {3, 6, "escape"},
        {3, 7, "click"},
        {3, 8, "shiftesc mfd"},
        {3, 9, "menu mfd null"},
        {4, 10, "expect TextOutA(5,16,\"Mode: ..."},
    };
    ASSERT_EQ(plan.eventCount, 9);
    EXPECT_EQ(plan.end, 4.0);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(plan.events[i].time, events[i].time) << i;
        EXPECT_EQ(plan.events[i].line, events[i].line) << i;
        EXPECT_STREQ(FlightEventCommand(plan, i), events[i].command) << i;
    }
}

TEST(FlightPlan, BuiltinFlightsReadAndFlyLongEnough) {
    for (const char* name : {"coverage", "showcase"}) {
        const Read read = ReadFlight(BuiltinFlightText(name), BuiltinFlightTitle(name));
        ASSERT_TRUE(read.ok) << read.problem;
        EXPECT_GE(FlightFrameCount(*read.plan), 10000) << name;
        EXPECT_EQ(read.plan->width, 256u) << name;
    }
    // An unknown name is asked for directly rather than through ReadFlight, whose std::string
    // parameter cannot be made from a null pointer.
    EXPECT_EQ(BuiltinFlightText("sideways"), nullptr);
    EXPECT_EQ(BuiltinFlightTitle("sideways"), nullptr);
}

// A modelled flight takes its states from the ascent model, every field of
// them, and has no state lines of its own.
TEST(FlightPlan, ModelledFlight) {
    // Samples are compared exactly with the model's own at 100 s, so the plan must pass them on
    // without interpolating or rounding. The vertical speed arrives as the Y part of the airspeed.
    const Read read = ReadFlight("flight\nend 420\nmodel ascent\nat 30 key 0x20\n", "m.flight");
    ASSERT_TRUE(read.ok) << read.problem;
    EXPECT_TRUE(read.plan->modelled);
    const AscentSample sample = AscentSampleAt(100.0);
    EXPECT_EQ(FlightTrackValue(*read.plan, kFlightAltitude, 100.0), sample.altitude);
    EXPECT_EQ(FlightTrackValue(*read.plan, kFlightAirspeedY, 100.0), sample.verticalSpeed);
    EXPECT_EQ(FlightTrackValue(*read.plan, kFlightPitch, 100.0), sample.pitch);
    EXPECT_EQ(FlightTrackValue(*read.plan, kFlightBank, 100.0), sample.bank);
    const FocusState state = FlightStateAt(*read.plan, 100.0);
    EXPECT_EQ(state.altitude, sample.altitude);
    // The track value above is the model's pitch in degrees; the state's is the same number turned
    // into radians.
    EXPECT_EQ(state.pitch, sample.pitch * kHostRadiansPerDegree);

    struct Row {
        const char* text;
        const char* problem;
    };
    // State lines and a model exclude each other in either order, and the fault falls on whichever
    // comes second: "state" in the first row, "model" in the second. An end of 531 is one second
    // past the model's 530.
    const Row rows[] = {
        {"flight\nmodel ascent\nat 0 state pitch=80\n",
         "m.flight:3: state: the ascent model gives this flight's states"},
        {"flight\nat 0 state pitch=80\nmodel ascent\n",
         "m.flight:3: model: comes before the state lines"},
        {"flight\nmodel glider\n", "m.flight:2: model: the one model is \"ascent\""},
        {"flight\nmodel ascent\nend 531\n", "m.flight:3: end: after the ascent model's end, 530 s"},
    };
    for (const Row& row : rows) {
        const Read bad = ReadFlight(row.text, "m.flight");
        EXPECT_FALSE(bad.ok) << row.text;
        EXPECT_EQ(bad.problem, row.problem);
    }
}

// The KEY=VALUE words are built into a flight as data: the state at 0,
// the target typed and the D presses to the mode, before the one frame.
TEST(FlightPlan, StateFromWords) {
    // One command line and what it should become. A row that should fail leaves pitch and commands
    // unused, and one that should succeed leaves the problem empty.
    struct Row {
        std::vector<const char*> words;
        bool ok;
        double pitch;                       // degrees, when ok
        std::vector<const char*> commands;  // when ok
        const char* problem;                // when not
    };
    // The mode names come from modechoices, so the expected message follows that list. The rows
    // keep a pointer into this string, so it must outlive them.
    const std::string sideways =
        "the command line: mode is " + modechoices::Words() + ", not \"sideways\"";
    // The target is typed before the mode is stepped, though the first row gives mode ahead of
    // target; two 0x20 presses then reach heading-up. In the quote row the doubled backslash keeps
    // \x22 as text: a quote mark written as its code, followed by the typed 5, so it cannot end
    // the quoted word early.
    const Row rows[] = {
        {{"pitch=75", "heading=30", "mode=heading-up", "target=45"},
         true,
         75,
         {"key mfd 0x14", "enter \"45\"", "key mfd 0x20", "key mfd 0x20"},
         ""},
        // Without a state the vessel stands on the pad.
        {{}, true, 90, {}, ""},
        // What is typed goes into the box as it is, quotes and all.
        {{"target=4\"5"}, true, 90, {"key mfd 0x14", "enter \"4\\x225\""}, ""},
        {{"mode=sideways"}, false, 0, {}, sideways.c_str()},
        {{"pitch"}, false, 0, {}, "the command line: wants KEY=VALUE, not \"pitch\""},
        {{"pitch=x"}, false, 0, {}, "the command line: pitch: not a number \"x\""},
        {{"roll=3"}, false, 0, {}, "the command line: roll: no such state key"},
        {{"vspeed*=2"},
         false,
         0,
         {},
         "the command line: vspeed: *= needs an earlier value to grow from"},
    };
    for (const Row& row : rows) {
        auto plan = std::make_unique<FlightPlan>();
        char problem[kFlightProblemSize] = "";
        // The row without words passes a count of 0, and data() of an empty vector may be null, so
        // the pointer must not be read then.
        const bool ok = StateFlight(static_cast<int>(row.words.size()), row.words.data(), *plan,
                                    problem, sizeof problem);
        EXPECT_EQ(ok, row.ok) << problem;
        if (!ok) {
            EXPECT_STREQ(problem, row.problem);
            continue;
        }
        // A single frame means the flight ends at 0 s, where its state and commands are too.
        EXPECT_EQ(FlightFrameCount(*plan), 1);
        EXPECT_EQ(FlightStateAt(*plan, 0.0).pitch, row.pitch * kRadiansPerDegree);
        // Guards the indexing of row.commands below; a mismatch ends the whole test, not just this
        // row.
        ASSERT_EQ(plan->eventCount, static_cast<int>(row.commands.size()));
        for (int i = 0; i < plan->eventCount; ++i) {
            EXPECT_EQ(plan->events[i].time, 0.0);
            EXPECT_STREQ(FlightEventCommand(*plan, i), row.commands[i]);
        }
    }
}

}  // namespace

/*
 * Turns a flight file into a FlightPlan and tells what the plan holds at a given moment.
 * FlightRead cuts the text into lines; an "at" line puts keys on the tracks of the state fields or
 * a command into the event list, and FlightEnd settles the end time and checks the limits.
 * FlightStateAt then reads the tracks, or the ascent model in their place, and converts the values
 * to the host's radians. FlightBegin must come before anything is added, and additions must come
 * in order of time, because the lookups rely on it. The first fault stops the reading and may
 * leave the plan partly filled.
 */
#include "standins/scenario/FlightPlan.h"

#include "standins/ascent/AscentModel.h"
#include "standins/common/CallText.h"
#include "standins/common/HostAngles.h"
#include "standins/common/HostCore.h"
#include "standins/common/HostRuntime.h"
#include "standins/scenario/AttitudeModel.h"
#include "standins/scenario/ScenarioExpect.h"
#include "standins/scenario/ScenarioPlayer.h"
#include "standins/scenario/ScenarioWords.h"

namespace {

// Frames a second: one frame every 0.04 s.
constexpr double kDefaultRate = 25.0;
constexpr DWORD kDefaultSize = 256;
// Enough frames for a long flight, few enough that a typing slip (a rate
// of 2500) does not run for an hour.
constexpr double kMostFrames = 1000000.0;

// mayGrow says whether the key may be written with "*=", which makes the value grow by a constant
// ratio instead of a constant step.
struct StateKey {
    const char* name;
    FlightField field;
    bool mayGrow;
};

// "airspeed" is not in the table because it sets three fields at once; FlightAddState handles it
// first. "vspeed" is the Y part of the airspeed, so both words write to one track and cannot be
// given at the same time.
const StateKey kStateKeys[] = {
    {"heading", kFlightHeading, false},  {"pitch", kFlightPitch, false},
    {"bank", kFlightBank, false},        {"lon", kFlightLongitude, false},
    {"lat", kFlightLatitude, false},     {"planetrot", kFlightPlanetRotation, false},
    {"altitude", kFlightAltitude, true}, {"vspeed", kFlightAirspeedY, true},
};

// "FIELD: what", or "FIELD: what "TEXT"": what a builder says is wrong.
bool Problem(char* problem, size_t size, const char* field, const char* what,
             const char* text = nullptr) {
    if (text != nullptr)
        CallTextFormat(problem, size, "%s: %s \"%s\"", field, what, text);
    else
        CallTextFormat(problem, size, "%s: %s", field, what);
    return false;
}

// The reader's place in the file and the message of the first fault.
struct Reader {
    // fileName and problem belong to the caller and must outlive the reader. line counts from 1
    // once the first line has been read.
    const char* fileName;
    int line;
    char* problem;
    size_t problemSize;

    bool Fail(const char* field, const char* what, const char* text = nullptr) {
        char said[kFlightProblemSize];
        Problem(said, sizeof said, field, what, text);
        return Failed(said);
    }

    // What a builder said, with the file and the line before it.
    bool Failed(const char* said) {
        // The copy allows said to lie in the problem buffer itself, which the formatting below
        // overwrites.
        char copy[kFlightProblemSize];
        CallTextCopy(copy, sizeof copy, said);
        CallTextFormat(problem, problemSize, "%s:%d: %s", fileName, line, copy);
        return false;
    }
};

// Counting '\r' as a blank lets files with Windows line ends read like others, since NextLine
// trims it off. '\n' is left out because lines are cut apart before words are.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The next line of text, cut off in place; null at the end.
char* NextLine(char*& p) {
    // Null comes only at the end of the text; a blank line comes back as an empty string, so that
    // the caller can still count it. A newline at the very end adds no further line.
    if (*p == '\0') return nullptr;
    char* line = p;
    while (*p != '\0' && *p != '\n') ++p;
    // The newline is overwritten and stepped over before the trimming, so p already stands at the
    // next line whatever is cut from this one.
    if (*p == '\n') *p++ = '\0';
    size_t length = strlen(line);
    while (length > 0 && IsBlank(line[length - 1])) line[--length] = '\0';
    while (IsBlank(*line)) ++line;
    return line;
}

// The first word of text, cut off in place: text then points after the
// blanks that follow it.
char* NextWord(char*& text) {
    // Expects no blank in front, or the word comes back empty. From "at 5 escape" it returns "at"
    // and leaves text at "5 escape"; after the last word text points at the terminator, never at
    // null.
    char* word = text;
    while (*text != '\0' && !IsBlank(*text)) ++text;
    if (*text != '\0') *text++ = '\0';
    while (IsBlank(*text)) ++text;
    return word;
}

// Looking at one character is enough because NextLine has removed the leading blanks. A '#'
// further along does not make a line a comment.
bool Skipped(const char* line) { return *line == '\0' || *line == '#'; }

// Infinity less itself is not a number, and neither that nor a NaN equals 0. This depends on IEEE
// arithmetic: a build with relaxed floating-point rules could fold the test to true.
bool Finite(double value) { return value - value == 0.0; }

// Each frame's heading is folded into 0 to 360 a turn at a time, so a
// heading must lie within this many degrees of north: a thousand turns a
// frame at most, where 1e300 would never be folded.
constexpr double kFarthestHeading = 360000.0;

// Appends one key, and changes the track only when every check has passed. Each key must be later
// than the one before it; TrackAt divides by the time between two keys and finds its stretch by
// their order.
bool AddKey(FlightTrack& track, const char* field, double time, double value, bool geometric,
            char* problem, size_t size) {
    if (!Finite(value)) return Problem(problem, size, field, "not a finite number");
    if (track.count > 0 && track.keys[track.count - 1].time >= time)
        return Problem(problem, size, field, "given twice at one time");
    if (track.count == kFlightKeys) return Problem(problem, size, field, "more than 64 values");
    if (geometric) {
        if (track.count == 0)
            return Problem(problem, size, field, "*= needs an earlier value to grow from");
        // The ratio of the two values is raised to a power later, so it must exist and be
        // positive. Growth from -2 to -8 is accepted with the ratio 4; from 5 to -5 is refused,
        // and so is a zero at either end.
        const double from = track.keys[track.count - 1].value;
        if (from == 0.0 || value == 0.0 || (from < 0.0) != (value < 0.0))
            return Problem(problem, size, field,
                           "*= grows between two values of one sign, neither zero");
    }
    track.keys[track.count++] = FlightKey{time, value, geometric};
    return true;
}

// A flight's display size, W and H each 1 to 4096; nothing is set unless
// both are.
bool ReadSizeWords(const char* wText, const char* hText, DWORD* width, DWORD* height) {
    long w = 0, h = 0;
    if (!ScenarioInteger(wText, &w) || !ScenarioInteger(hText, &h) || w < 1 || w > 4096 || h < 1 ||
        h > 4096)
        return false;
    *width = static_cast<DWORD>(w);
    *height = static_cast<DWORD>(h);
    return true;
}

bool ReadSize(Reader& reader, FlightPlan& plan, const ScenarioLine& words) {
    // The count includes the word "display" itself.
    if (words.count != 3 ||
        !ReadSizeWords(words.words[1], words.words[2], &plan.width, &plan.height))
        return reader.Fail("display", "wants W H, each 1 to 4096");
    return true;
}

// The words a command's help line shows after its name, without the NAME
// of the display a flight leaves out.
const char* FlightArguments(const ScenarioPlayer::Command& command) {
    const char* arguments = command.arguments;
    // A command that acts on a display lists the display's name first among its arguments; that
    // word and the blanks after it are stepped over. The result points into the command table's
    // own text.
    if (command.words != CommandWords::OnDisplay) return arguments;
    while (*arguments != '\0' && *arguments != ' ') ++arguments;
    while (*arguments == ' ') ++arguments;
    return arguments;
}

// The value of a track at t, between the keys around it.
double TrackAt(const FlightTrack& track, double t) {
    // A field the flight never mentions reads 0. Before its first key a track holds the first
    // value, and after its last key the last one.
    if (track.count == 0) return 0.0;
    if (t <= track.keys[0].time) return track.keys[0].value;
    for (int i = 1; i < track.count; ++i) {
        const FlightKey& to = track.keys[i];
        // The keys rise in time, so the first one not before t closes the stretch that holds t.
        if (t > to.time) continue;
        const FlightKey& from = track.keys[i - 1];
        // u runs from just above 0 to 1 across the stretch. With pitch 90 at 36 s and 85.3 at 46
        // s, the time 41 gives u = 0.5 and a pitch of 87.65.
        const double u = (t - from.time) / (to.time - from.time);
        // The later key decides how the stretch runs. Halfway from 1 to 100 this gives 10, where
        // the straight line below gives 50.5.
        if (to.geometric) return from.value * pow(to.value / from.value, u);
        return from.value + (to.value - from.value) * u;
    }
    return track.keys[track.count - 1].value;
}

}  // namespace

// Tells a flight from other text by its first word, past blank lines and comments, without
// changing the text. It looks no further than that word: "flight 2" passes here, though FlightRead
// refuses it, while "flights" does not pass.
bool IsFlightText(const char* text) {
    const char* p = text;
    while (*p != '\0') {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
        if (*p != '#') break;
        while (*p != '\0' && *p != '\n') ++p;
    }
    // Both pointers advance while the letters agree, so reaching the end of word means a full
    // match; the character after it must then end the word.
    const char* word = "flight";
    while (*word != '\0' && *p == *word) ++p, ++word;
    return *word == '\0' && (*p == '\0' || IsBlank(*p) || *p == '\n');
}

// Events hold offsets into the plan's own text, so a plan copied as a whole still finds its
// commands. The pointer is good as long as the plan is, and i must be below eventCount.
const char* FlightEventCommand(const FlightPlan& plan, int i) {
    return plan.commandText + plan.events[i].text;
}

void FlightBegin(FlightPlan& plan) {
    // Clearing the bytes empties the tracks, events and command text together, which requires
    // FlightPlan to stay plain data.
    memset(&plan, 0, sizeof plan);
    plan.width = kDefaultSize;
    plan.height = kDefaultSize;
    plan.rate = kDefaultRate;
    // A negative end means that none was given; FlightEnd replaces it with the last time in the
    // flight.
    plan.end = -1.0;
}

bool FlightAddState(FlightPlan& plan, double time, char* word, char* problem, size_t size) {
    if (plan.modelled)
        return Problem(problem, size, "state", "the ascent model gives this flight's states");
    char* key = word;
    char given[kScenarioLineSize];
    // The word is cut apart below, so a whole copy is kept for the message.
    CallTextCopy(given, sizeof given, word);
    char* value = ScenarioKeyValue(key);
    if (value == nullptr) return Problem(problem, size, "state", "wants KEY=VALUE, not", given);
    bool geometric = false;
    const size_t keyLength = strlen(key);
    // "altitude*=0.6137" is split at its '=' into "altitude*" and "0.6137"; the star is then
    // dropped from the key and remembered in geometric. The length test keeps an empty key from
    // being read before its start.
    if (keyLength > 0 && key[keyLength - 1] == '*') {
        geometric = true;
        key[keyLength - 1] = '\0';
    }
    if (ScenarioSame(key, "airspeed")) {
        if (geometric) return Problem(problem, size, key, "grows only as vspeed*=");
        double v[3];
        // From here given holds the three numbers as written, for the message below.
        CallTextCopy(given, sizeof given, value);
        if (!ScenarioNumbers(value, v, 3))
            return Problem(problem, size, key, "wants three numbers X,Y,Z, not", given);
        const FlightField fields[3] = {kFlightAirspeedX, kFlightAirspeedY, kFlightAirspeedZ};
        // The parts are added one at a time, so a refusal can leave earlier ones behind: after a
        // vspeed at the same time, X is already in when Y is refused as given twice.
        for (int c = 0; c < 3; ++c)
            if (!AddKey(plan.tracks[fields[c]], key, time, v[c], false, problem, size))
                return false;
        return true;
    }
    const StateKey* found = nullptr;
    for (const StateKey& candidate : kStateKeys)
        if (ScenarioSame(key, candidate.name)) found = &candidate;
    if (found == nullptr) return Problem(problem, size, key, "no such state key");
    if (geometric && !found->mayGrow)
        return Problem(problem, size, key, "*= is for altitude and vspeed");
    double number = 0.0;
    if (!ScenarioNumber(value, &number)) return Problem(problem, size, key, "not a number", value);
    // A value that is not finite passes this test on purpose, so that AddKey reports it as not
    // finite and not as too far from north. The limits themselves are allowed.
    if (found->field == kFlightHeading && Finite(number) &&
        !(number >= -kFarthestHeading && number <= kFarthestHeading))
        return Problem(problem, size, key, "more than 360000 degrees from north", value);
    return AddKey(plan.tracks[found->field], key, time, number, geometric, problem, size);
}

bool FlightAddCommand(FlightPlan& plan, double time, int line, const char* command, char* problem,
                      size_t size) {
    while (IsBlank(*command)) ++command;
    // The lookup takes the whole command text; null means the player has no such command.
    const ScenarioPlayer::Command* row = ScenarioPlayer::FindCommand(command);
    char name[kScenarioLineSize];
    // Cutting the copy leaves its first word in name, for the messages, and rest at the arguments
    // as they were written. The command itself stays whole for the split below.
    CallTextCopy(name, sizeof name, command);
    char* rest = name;
    NextWord(rest);
    if (row == nullptr) return Problem(problem, size, name, "neither state nor a scenario command");
    // A command's words are the player's to read; a flight counts them, and
    // reads an expectation whole, as the player will.
    if (row->words == CommandWords::Verbatim) {
        // Read only to find faults while the file and line are at hand; the result is dropped, and
        // the text is what the plan keeps.
        Expectation expectation;
        if (const char* wrong = ExpectationRead(rest, &expectation))
            return Problem(problem, size, row->name, wrong);
    } else {
        ScenarioLine words;
        if (const char* wrong = ScenarioSplitText(words, command))
            return Problem(problem, size, "line", wrong);
        // The table's limits count the display's name, which a flight leaves out, so one is added
        // for it. If "key 0x14" acts on a display, its two words less the command's name plus the
        // display make 2.
        const int given = words.count - 1 + (row->words == CommandWords::OnDisplay ? 1 : 0);
        if (given < row->fewest || given > row->most) {
            const char* arguments = FlightArguments(*row);
            char wants[kScenarioLineSize];
            CallTextFormat(wants, sizeof wants, "wants %s",
                           *arguments != '\0' ? arguments : "nothing more");
            return Problem(problem, size, row->name, wants);
        }
    }
    if (plan.eventCount == kFlightEvents)
        return Problem(problem, size, row->name, "more than 64 commands");
    // The command as the player plays it: the display named after its name.
    char played[kScenarioLineSize];
    // The name is taken from the table and the arguments are copied as written, quotes and inner
    // blanks included.
    CallTextCopy(played, sizeof played, row->name);
    if (row->words == CommandWords::OnDisplay) {
        CallTextAppend(played, sizeof played, " ");
        CallTextAppend(played, sizeof played, kFlightDisplay);
    }
    if (*rest != '\0') {
        CallTextAppend(played, sizeof played, " ");
        CallTextAppend(played, sizeof played, rest);
    }
    // A text that fills the buffer to its last byte may have been cut short, so it is refused
    // along with one that no longer fits the plan. Nothing in the plan has changed before this
    // point.
    const size_t length = strlen(played);
    if (length + 1 >= sizeof played ||
        plan.commandTextUsed + static_cast<int>(length) + 1 > kFlightCommandText)
        return Problem(problem, size, row->name, "more command text than a flight holds");
    FlightEvent& event = plan.events[plan.eventCount++];
    event.time = time;
    event.line = line;
    event.text = plan.commandTextUsed;
    // The terminator is copied too, so the commands lie one after another, each a string of its
    // own.
    memcpy(plan.commandText + plan.commandTextUsed, played, length + 1);
    plan.commandTextUsed += static_cast<int>(length) + 1;
    return true;
}

bool FlightEnd(FlightPlan& plan, char* problem, size_t size) {
    // The latest time in the flight. The last key of each track is its latest, and the last event
    // is the latest only because commands are added in order of time. A flight with neither ends
    // at 0 and has one frame.
    double last = 0.0;
    for (const FlightTrack& track : plan.tracks)
        if (track.count > 0 && track.keys[track.count - 1].time > last)
            last = track.keys[track.count - 1].time;
    if (plan.eventCount > 0 && plan.events[plan.eventCount - 1].time > last)
        last = plan.events[plan.eventCount - 1].time;
    // This comes before the tests below, so that a flight without an end line is held to the same
    // limits with the end it was given here.
    if (plan.end < 0.0) plan.end = last;
    if (last > plan.end) return Problem(problem, size, "end", "comes before the last \"at\" time");
    // At 25 frames a second an end of 40000 s makes exactly a million and is refused. The bound
    // also keeps the frame count well inside a 32-bit long.
    if (plan.end * plan.rate >= kMostFrames)
        return Problem(problem, size, "end", "more than a million frames at this rate");
    if (plan.modelled && plan.end > kAscentSeconds) {
        char what[64];
        CallTextFormat(what, sizeof what, "after the ascent model's end, %.0f s", kAscentSeconds);
        return Problem(problem, size, "end", what);
    }
    return true;
}

namespace {

// The "at" times read so far: they never go back.
struct Timeline {
    double last = 0.0;
    bool any = false;
};

bool ReadRate(Reader& reader, FlightPlan& plan, const ScenarioLine& words) {
    // The range is tested by negating what is allowed, so a NaN, for which each comparison is
    // false, is refused as well.
    if (words.count != 2 || !ScenarioNumber(words.words[1], &plan.rate) ||
        !(plan.rate >= 1.0 && plan.rate <= 1000.0))
        return reader.Fail("rate", "wants frames a second, 1 to 1000");
    return true;
}

bool ReadEnd(Reader& reader, FlightPlan& plan, const ScenarioLine& words) {
    // Zero is allowed and gives a flight of one frame.
    if (words.count != 2 || !ScenarioNumber(words.words[1], &plan.end) ||
        !(plan.end >= 0.0 && Finite(plan.end)))
        return reader.Fail("end", "wants a time in seconds, 0 or more");
    return true;
}

// "at T state KEY=VALUE ..." or "at T COMMAND ...", the words after "at"
// in text, whose command is not split but handed on as written.
bool ReadAt(Reader& reader, FlightPlan& plan, Timeline& timeline, char* text) {
    char* rest = text;
    const char* timeWord = NextWord(rest);
    double time = 0.0;
    // An empty rest means that nothing follows the time.
    if (*rest == '\0' || !ScenarioNumber(timeWord, &time))
        return reader.Fail("time", "at wants T and then state or a scenario command");
    if (!(time >= 0.0 && Finite(time)))
        return reader.Fail("time", "not a time of 0 seconds or more", timeWord);
    // Only a step back is refused. Lines may share a time, as long as no state field gets two
    // values at it.
    if (timeline.any && time < timeline.last)
        return reader.Fail("time", "goes back from an earlier line", timeWord);
    timeline.any = true;
    timeline.last = time;
    char said[kFlightProblemSize];
    char first[kScenarioLineSize];
    // The copy serves to look at the first word after the time; rest must stay uncut because a
    // command is handed on whole.
    CallTextCopy(first, sizeof first, rest);
    char* afterFirst = first;
    // A command that is accepted ends the line here with true; otherwise Failed puts the file and
    // line before the builder's message and returns false.
    if (!ScenarioSame(NextWord(afterFirst), "state"))
        return FlightAddCommand(plan, time, reader.line, rest, said, sizeof said) ||
               reader.Failed(said);
    ScenarioLine words;
    if (const char* split = ScenarioSplitText(words, rest)) return reader.Fail("line", split);
    if (words.count < 2) return reader.Fail("state", "wants KEY=VALUE ...");
    if (plan.modelled) return reader.Fail("state", "the ascent model gives this flight's states");
    // The words are added from left to right, so the message is about the first wrong one.
    for (int i = 1; i < words.count; ++i)
        if (!FlightAddState(plan, time, words.words[i], said, sizeof said))
            return reader.Failed(said);
    return true;
}

// "model ascent": the states come from the ascent model.  It comes before
// any state line.
bool ReadModel(Reader& reader, FlightPlan& plan, const ScenarioLine& words) {
    if (words.count != 2 || !ScenarioSame(words.words[1], "ascent"))
        return reader.Fail("model", "the one model is \"ascent\"");
    // Together with the refusal of state lines once modelled is set, this keeps a plan from ever
    // having both track keys and the model.
    for (const FlightTrack& track : plan.tracks)
        if (track.count > 0) return reader.Fail("model", "comes before the state lines");
    plan.modelled = true;
    return true;
}

// One line after the header.
bool ReadLine(Reader& reader, FlightPlan& plan, Timeline& timeline, char* raw) {
    char copy[kScenarioLineSize];
    // The copy is cut to find the first word, while raw stays whole for the split. It fits because
    // FlightRead has already refused longer lines.
    CallTextCopy(copy, sizeof copy, raw);
    char* rest = copy;
    const char* command = NextWord(rest);
    // "at" is taken out before the line is split, since its command may be one whose text must be
    // read as written.
    if (ScenarioSame(command, "at")) return ReadAt(reader, plan, timeline, rest);
    ScenarioLine words;
    if (const char* split = ScenarioSplitText(words, raw)) return reader.Fail("line", split);
    if (ScenarioSame(command, "display")) return ReadSize(reader, plan, words);
    if (ScenarioSame(command, "rate")) return ReadRate(reader, plan, words);
    if (ScenarioSame(command, "end")) return ReadEnd(reader, plan, words);
    if (ScenarioSame(command, "model")) return ReadModel(reader, plan, words);
    return reader.Fail(command, "no such line (display, rate, end, model, at)");
}

}  // namespace

// Cuts text up in place, so the caller must pass a buffer that may be changed. On success problem
// is left empty.
bool FlightRead(FlightPlan& plan, char* text, const char* fileName, char* problem,
                size_t problemSize) {
    FlightBegin(plan);
    Reader reader = {fileName, 0, problem, problemSize};
    problem[0] = '\0';

    bool header = false;
    Timeline timeline;
    char* p = text;
    while (char* raw = NextLine(p)) {
        // Counted before blank lines and comments are skipped, so that messages give the line as
        // an editor numbers it.
        ++reader.line;
        if (Skipped(raw)) continue;
        if (strlen(raw) >= kScenarioLineSize) return reader.Fail("line", "longer than 1023 bytes");
        if (header) {
            if (!ReadLine(reader, plan, timeline, raw)) return false;
            continue;
        }
        ScenarioLine words;
        if (const char* split = ScenarioSplitText(words, raw)) return reader.Fail("line", split);
        // A first word is there to compare, as blank lines have been skipped.
        if (!ScenarioSame(words.words[0], "flight") || words.count != 1)
            return reader.Fail("flight", "a flight file starts with the line \"flight\"");
        header = true;
    }
    reader.line = reader.line == 0 ? 1 : reader.line;
    if (!header) return reader.Fail("flight", "a flight file starts with the line \"flight\"");
    char said[kFlightProblemSize];
    // The end can be judged only when every line is in, so its faults carry the number of the last
    // line.
    return FlightEnd(plan, said, sizeof said) || reader.Failed(said);
}

long FlightFrameCount(const FlightPlan& plan) {
    // Both the frame at 0 and the one at the end count: 420 s at 25 a second gives 10500 + 1. A
    // part of a frame is dropped, so 10.5 s at 1 a second gives 11 frames, the last at 10 s.
    return static_cast<long>(plan.end * plan.rate) + 1;
}

double FlightFrameTime(const FlightPlan& plan, long index) {
    // Dividing the index, instead of adding up a step, keeps rounding errors from growing along
    // the flight.
    return static_cast<double>(index) / plan.rate;
}

namespace {

// Every field at t, in the file's units.
void FieldsAt(const FlightPlan& plan, double t, double (&v)[kFlightFields]) {
    // The loop needs the FlightField values to be the indexes of the tracks, numbered from 0.
    if (!plan.modelled) {
        for (int i = 0; i < kFlightFields; ++i) v[i] = TrackAt(plan.tracks[i], t);
        return;
    }
    // The model gives only a vertical speed, so the other two parts of the airspeed are set to 0
    // and no element of v stays unset.
    const AscentSample s = AscentSampleAt(t);
    v[kFlightHeading] = s.heading;
    v[kFlightPitch] = s.pitch;
    v[kFlightBank] = s.bank;
    v[kFlightLongitude] = s.longitude;
    v[kFlightLatitude] = s.latitude;
    v[kFlightPlanetRotation] = s.planetRotation;
    v[kFlightAltitude] = s.altitude;
    v[kFlightAirspeedX] = 0.0;
    v[kFlightAirspeedY] = s.verticalSpeed;
    v[kFlightAirspeedZ] = 0.0;
}

}  // namespace

FocusState FlightStateAt(const FlightPlan& plan, double t) {
    double v[kFlightFields];
    FieldsAt(plan, t, v);
    // The file's headings may pass 360 so that a track can turn through north: 350 to 435 runs on
    // clockwise by 85 degrees. Folding comes after the interpolation and makes 435 into 75.
    const double heading = FoldDegrees(v[kFlightHeading]);

    FocusState state;
    state.heading = heading * kHostRadiansPerDegree;
    state.focusHeading = state.heading;
    state.pitch = v[kFlightPitch] * kHostRadiansPerDegree;
    state.altitude = v[kFlightAltitude];
    state.airspeed = VECTOR3{{v[kFlightAirspeedX], v[kFlightAirspeedY], v[kFlightAirspeedZ]}};
    state.longitude = v[kFlightLongitude] * kHostRadiansPerDegree;
    state.latitude = v[kFlightLatitude] * kHostRadiansPerDegree;
    state.planetRotation = v[kFlightPlanetRotation] * kHostRadiansPerDegree;

    // The rotation comes last because it is built from the angles set above, already in radians.
    // The obliquity is not set here; it is the one a new FocusState starts with.
    const SurfacePlace place = {state.obliquity, state.planetRotation, state.longitude,
                                state.latitude};
    // The bank has no field of its own set here and reaches the host only through the rotation
    // matrix.
    const Attitude attitude = {state.heading, state.pitch, v[kFlightBank] * kHostRadiansPerDegree};
    state.rotation = RotationMatrixFor(place, attitude);
    return state;
}

double FlightTrackValue(const FlightPlan& plan, FlightField field, double t) {
    double v[kFlightFields];
    FieldsAt(plan, t, v);
    // The value is in the file's units and unfolded: a heading of 435 comes back as 435, where
    // FlightStateAt reports 75 degrees in radians.
    return v[field];
}

bool FlightParseSize(const char* text, DWORD* width, DWORD* height) {
    char copy[32];
    // Text too long for the copy is refused outright, so that a size cut short is never read as
    // another one.
    if (strlen(text) >= sizeof copy) return false;
    CallTextCopy(copy, sizeof copy, text);
    char* cross = copy;
    while (*cross != '\0' && *cross != 'x') ++cross;
    // Only a small 'x' separates the two: "640x480" is cut into "640" and "480". Width and height
    // keep their old values on every refusal.
    if (*cross != 'x') return false;
    *cross = '\0';
    return ReadSizeWords(copy, cross + 1, width, height);
}

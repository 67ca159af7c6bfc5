/*
 * Decides whether a scenario's expectations hold against the transcript lines still in the window.
 * ExpectationRead turns the words of an expect line into an Expectation, ExpectationMatches tries
 * its text on one line, and ExpectationWatch picks the lines to try by their serial numbers. The
 * watch keeps one group of lines for consecutive expectations and moves on to a new group once
 * more lines have been written. The caller must call Done after each Check and after writing what
 * failed, or its own failure lines would start a new group.
 */
#include "standins/scenario/ScenarioExpect.h"

#include "standins/common/CallText.h"
#include "standins/scenario/TranscriptWindow.h"

namespace {

constexpr char kAnyText[] = "...";
constexpr size_t kAnyTextLength = sizeof kAnyText - 1;
// A line that shares at least this much of its start with an expected text
// that is not there is named as the nearest.
constexpr size_t kNearestShared = 8;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

const char* SkipBlanks(const char* text) {
    while (IsBlank(*text)) ++text;
    return text;
}

// Reads no further than line's own end: a NUL there differs from the character of start it is
// compared with, as long as length stays within start's text.
bool StartsWith(const char* line, const char* start, size_t length) {
    for (size_t i = 0; i < length; ++i)
        if (line[i] != start[i]) return false;
    return true;
}

// The word at text, when it is `word` followed by a blank; then the text
// after the blanks that follow it.
const char* AfterWord(const char* text, const char* word) {
    // The blank after the word is required, so "nothing" is not read as "no", and a lone "no" at
    // the end of the line is left as the text to look for.
    const size_t length = strlen(word);
    if (!StartsWith(text, word, length) || !IsBlank(text[length])) return nullptr;
    return SkipBlanks(text + length);
}

// Where the next "..." in text is; its end when there is none.
const char* NextAny(const char* text) {
    for (; *text != '\0'; ++text)
        if (StartsWith(text, kAnyText, kAnyTextLength)) return text;
    return text;
}

// Where part (of length) first stands in line from `from`; null if nowhere.
const char* Find(const char* from, const char* part, size_t length) {
    for (; *from != '\0'; ++from)
        if (StartsWith(from, part, length)) return from;
    // An empty part stands even at the line's end, as the one between the two marks of "a......b"
    // does.
    return length == 0 ? from : nullptr;
}

size_t SharedStart(const char* a, const char* b, size_t most) {
    size_t shared = 0;
    while (shared < most && a[shared] != '\0' && a[shared] == b[shared]) ++shared;
    return shared;
}

}  // namespace

const char* ExpectationRead(const char* words, Expectation* expectation) {
    Expectation& e = *expectation;
    e.absent = false;
    e.anyBox = true;
    e.box = BoxGeneration::Current;
    e.text[0] = '\0';
    const char* p = SkipBlanks(words);
    const BoxGeneration generations[] = {BoxGeneration::Released, BoxGeneration::Current};
    for (BoxGeneration generation : generations) {
        char word[32];
        CallTextFormat(word, sizeof word, "%s:", BoxGenerationName(generation));
        if (const char* after = AfterWord(p, word)) {
            e.anyBox = false;
            e.box = generation;
            p = after;
        }
    }
    if (const char* after = AfterWord(p, "no")) {
        e.absent = true;
        p = after;
    }
    // Only the blanks at the end are cut; those inside the text stay and must match the transcript
    // exactly.
    size_t length = strlen(p);
    while (length > 0 && IsBlank(p[length - 1])) --length;
    if (length == 0) return "expect wants [released:|current:] [no] TEXT";
    // A length equal to the array's size is refused too, since the NUL needs the last place.
    if (length >= sizeof e.text) return "expect: the text is too long";
    memcpy(e.text, p, length);
    e.text[length] = '\0';
    return nullptr;
}

bool ExpectationMatches(const Expectation& e, const char* line) {
    // The text's parts between its "...", in order: the first at the
    // line's start, the last at its end.
    const char* part = e.text;
    const char* end = NextAny(part);
    size_t length = static_cast<size_t>(end - part);
    // No "..." in the text: the whole line must be equal, not just its start.
    if (*end == '\0') return strcmp(line, part) == 0;
    if (!StartsWith(line, part, length)) return false;
    const char* at = line + length;
    while (true) {
        part = end + kAnyTextLength;
        end = NextAny(part);
        length = static_cast<size_t>(end - part);
        if (*end == '\0') break;
        // Taking the leftmost place for each middle part leaves the most room for the parts after
        // it, so no other choice needs to be tried.
        at = Find(at, part, length);
        if (at == nullptr) return false;
        at += length;
    }
    const size_t left = strlen(at);
    // The last part must fit into what the earlier parts left, so none overlap: "ab...ab" matches
    // "abab" but not "ab". After a text ending in "..." the last part is empty and the rest of the
    // line can be anything.
    return left >= length && strcmp(at + left - length, part) == 0;
}

// Reads the serial number once and starts the other three from it, which relies on groupStart_
// being declared first. The group is empty until something is written.
ExpectationWatch::ExpectationWatch()
    : groupStart_(TranscriptWindowWritten()),
      groupEnd_(groupStart_),
      from_(groupStart_),
      after_(groupStart_) {}

namespace {

// "the start", "line 9" or what line 11 expected: where the lines an
// expectation looked at begin.
void Since(char* out, size_t size, int groupSince, int foundBy) {
    if (foundBy > 0)
        CallTextFormat(out, size, "after what line %d expected", foundBy);
    else if (groupSince > 0)
        CallTextFormat(out, size, "since line %d", groupSince);
    else
        CallTextCopy(out, size, "since the start");
}

// The expectation as the scenario says it.
void Said(char* out, size_t size, const Expectation& e) {
    CallTextFormat(out, size, "%s%s", e.absent ? "no " : "", e.text);
}

}  // namespace

bool ExpectationWatch::Check(const Expectation& e, int number, char* what, size_t size) {
    const uint64_t written = TranscriptWindowWritten();
    if (written != after_) {
        // Lines came since the last expectation: a new group looks at them.
        groupStart_ = after_;
        groupEnd_ = written;
        from_ = after_;
        groupSince_ = last_;
        foundBy_ = 0;
    }
    // Set before the test of the box, and after the group is settled: an expectation for the other
    // generation is skipped, yet still parts the lines before it from those after it.
    last_ = number;
    if (!e.anyBox && CurrentBoxGeneration() != e.box) return true;

    char said[kScenarioLineSize];
    Said(said, sizeof said, e);
    char since[64];
    Since(since, sizeof since, groupSince_, foundBy_);
    const uint64_t oldest = TranscriptWindowOldest();
    if (e.absent) {
        // Lines that have left the window might have held the text, so its absence cannot be shown
        // and the expectation fails instead of holding unproven.
        if (from_ < oldest) {
            CallTextFormat(what, size,
                           "expected %s %s, but %lu lines were written, more than the window "
                           "holds (%d lines, %lu KiB)",
                           said, since, static_cast<unsigned long>(groupEnd_ - from_), kWindowLines,
                           static_cast<unsigned long>(kWindowBytes / 1024));
            return false;
        }
        for (uint64_t serial = from_; serial < groupEnd_; ++serial) {
            const char* line = TranscriptWindowLine(serial);
            if (!ExpectationMatches(e, line)) continue;
            CallTextFormat(what, size, "expected %s %s, but it was written: %s", said, since, line);
            return false;
        }
        return true;
    }

    const uint64_t first = from_ > oldest ? from_ : oldest;
    for (uint64_t serial = first; serial < groupEnd_; ++serial) {
        if (!ExpectationMatches(e, TranscriptWindowLine(serial))) continue;
        from_ = serial + 1;
        foundBy_ = number;
        return true;
    }
    // Looks again at the lines the search had already passed, only to tell a text in the wrong
    // order from one that was not written.
    const uint64_t held = groupStart_ > oldest ? groupStart_ : oldest;
    for (uint64_t serial = held; serial < from_; ++serial) {
        if (!ExpectationMatches(e, TranscriptWindowLine(serial))) continue;
        CallTextFormat(what, size, "expected %s %s, but it came before that", said, since);
        return false;
    }
    if (groupStart_ < oldest) {
        CallTextFormat(what, size,
                       "expected %s %s, not among the last %lu lines the window holds of the %lu "
                       "written",
                       said, since, static_cast<unsigned long>(groupEnd_ - oldest),
                       static_cast<unsigned long>(groupEnd_ - groupStart_));
        return false;
    }
    // The line that starts most like the text, up to its first "...".
    const char* nearest = nullptr;
    // One below the least that counts, so that the strict comparison accepts 8 shared characters;
    // among equals the earlier line stays. A text with fewer than 8 characters before its "..."
    // gets no nearest line.
    size_t nearestShared = kNearestShared - 1;
    const size_t start = static_cast<size_t>(NextAny(e.text) - e.text);
    for (uint64_t serial = first; serial < groupEnd_; ++serial) {
        const char* line = TranscriptWindowLine(serial);
        const size_t shared = SharedStart(line, e.text, start);
        if (shared > nearestShared) nearest = line, nearestShared = shared;
    }
    if (nearest != nullptr)
        CallTextFormat(what, size, "expected %s %s, not written; the nearest: %s", said, since,
                       nearest);
    else
        CallTextFormat(what, size, "expected %s %s, not written", said, since);
    return false;
}

// Moves only the mark for new lines. groupEnd_ stays, so the next expectation still looks at the
// same group, without the failure lines written after it.
void ExpectationWatch::Done() { after_ = TranscriptWindowWritten(); }

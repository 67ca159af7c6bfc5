// Checks that each replay makes exactly the library calls its case made.
// Both run on recording copies, the module's objects and the replays'
// objects with their calls renamed to the recorder's, and the two
// recordings must agree call for call: the same functions in the same
// order, the same numbers, the same bytes read and written, the same
// handles (one process, one scene).
//
// Exit code 0: every replay agrees; 1: one does not, or is missing.
#include <string.h>

#include <iostream>

#include "bench/native/BenchCases.h"
#include "bench/null/CallRecorder.h"

namespace {

typedef RecordedArgument::Kind Kind;

bool SameArgument(const RecordedArgument& a, const RecordedArgument& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case Kind::Real:
        return memcmp(&a.real, &b.real, sizeof a.real) == 0;
    case Kind::Single:
        return memcmp(&a.single, &b.single, sizeof a.single) == 0;
    case Kind::Integer:
    case Kind::Long:
    case Kind::LongLong:
        return a.integer == b.integer;
    case Kind::Unsigned:
    case Kind::Size:
        return a.word == b.word;
    case Kind::Text:
        return a.bytes == b.bytes;
    case Kind::Buffer:
        return a.bytes == b.bytes && a.readsBefore == b.readsBefore && a.before == b.before;
    case Kind::Device:
    case Kind::Object:
        return a.address == b.address;
    case Kind::Null:
        return true;
    }
    return false;
}

bool SameCall(const RecordedCall& a, const RecordedCall& b) {
    if (a.function != b.function || a.arguments.size() != b.arguments.size()) return false;
    for (size_t i = 0; i < a.arguments.size(); ++i)
        if (!SameArgument(a.arguments[i], b.arguments[i])) return false;
    return true;
}

// Where the two first part, or empty when they agree.
std::string FirstDifference(const std::vector<RecordedCall>& made,
                            const std::vector<RecordedCall>& replayed) {
    for (size_t i = 0; i < made.size() || i < replayed.size(); ++i) {
        const std::string madeText = i < made.size() ? RecordedCallText(made[i]) : "(no call)";
        const std::string replayedText =
            i < replayed.size() ? RecordedCallText(replayed[i]) : "(no call)";
        if (i >= made.size() || i >= replayed.size() || !SameCall(made[i], replayed[i]))
            return "call " + std::to_string(i + 1) + ": the module made " + madeText +
                   ", the replay " + replayedText;
    }
    return "";
}

const RecordedReplay* ReplayNamed(const std::string& name) {
    for (int i = 0; i < kRecordedReplayCount; ++i)
        if (name == kRecordedReplays[i].name) return &kRecordedReplays[i];
    return nullptr;
}

}  // namespace

int main() {
    int failed = 0;
    size_t calls = 0;
    for (int i = 0; i < kBenchCaseCount; ++i) {
        const BenchCase& benchCase = kBenchCases[i];
        const std::string name = BenchCaseName(benchCase);
        const RecordedReplay* replay = ReplayNamed(name);
        if (replay == nullptr) {
            std::cout << name << ": no replay\n";
            ++failed;
            continue;
        }
        Scene scene(benchCase.mode);
        const ReplayHandles handles = scene.Handles();
        CallRecorderStart();
        benchCase.run(scene);
        const std::vector<RecordedCall> made = CallRecorderStop();
        CallRecorderStart();
        replay->replay(handles);
        const std::vector<RecordedCall> replayed = CallRecorderStop();

        std::string difference = FirstDifference(made, replayed);
        if (difference.empty() && made.size() != static_cast<size_t>(replay->calls))
            difference = "the table counts " + std::to_string(replay->calls) + " calls";
        if (!difference.empty()) {
            std::cout << name << ": " << difference << "\n";
            ++failed;
        } else {
            std::cout << name << ": " << made.size() << " calls, replayed as made\n";
        }
        calls += made.size();
    }
    if (kRecordedReplayCount != kBenchCaseCount) {
        std::cout << kRecordedReplayCount << " replays for " << kBenchCaseCount << " cases\n";
        ++failed;
    }
    return failed == 0 && calls > 0 ? 0 : 1;
}

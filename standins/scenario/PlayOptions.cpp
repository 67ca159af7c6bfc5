/*
 * Turns a command line's play arguments into a PlayOptions, one call of ReadPlayOption per
 * argument, and once all are read CheckPlayOptions refuses combinations that contradict each
 * other. Options with a value go through a table that pairs each name with its reader; the
 * remaining words become KEY=VALUE state words or the scenario. Texts are kept as pointers into
 * argv, so argv must outlive the options. Each refusal leaves its reason in the caller's problem
 * buffer.
 */
#include "standins/scenario/PlayOptions.h"

#include "standins/common/CallText.h"
#include "standins/scenario/BuiltinFlights.h"
#include "standins/scenario/FlightPlan.h"

namespace {

// One option with a value: its name, and what reads the value (false with
// the problem written).
struct ValueOption {
    const char* name;
    bool (*read)(const char* value, PlayOptions& options, char* problem, size_t size);
};

// Returns false so that a reader can end in "parsed || Problem(...)", which writes the message
// only when parsing failed.
bool Problem(char* problem, size_t size, const char* what) {
    CallTextCopy(problem, size, what);
    return false;
}

bool ReadBox(const char* value, PlayOptions& options, char* problem, size_t size) {
    return BoxGenerationFromName(value, &options.box) ||
           Problem(problem, size, "--box wants released or current");
}

bool ReadCockpit(const char* value, PlayOptions& options, char* problem, size_t size) {
    return CockpitViewFromName(value, &options.cockpit) ||
           Problem(problem, size, "--cockpit wants generic or panel");
}

bool ReadSize(const char* value, PlayOptions& options, char* problem, size_t size) {
    return FlightParseSize(value, &options.width, &options.height) ||
           Problem(problem, size, "--size wants WxH, each 1 to 4096");
}

bool ReadFlight(const char* value, PlayOptions& options, char* problem, size_t size) {
    // The name is looked up now, so a misspelt flight is refused here with the list of names.
    if (BuiltinFlightText(value) == nullptr) {
        char names[64];
        BuiltinFlightNames(names, sizeof names);
        CallTextFormat(problem, size, "--flight wants %s", names);
        return false;
    }
    options.flight = value;
    return true;
}

// Takes the path unread: a missing file is not noticed here.
bool ReadHostScenario(const char* value, PlayOptions& options, char*, size_t) {
    options.hostScenario = value;
    return true;
}

const ValueOption kValueOptions[] = {
    {"--box", ReadBox},
    {"--cockpit", ReadCockpit},
    {"--size", ReadSize},
    {"--flight", ReadFlight},
    {"--host-scenario", ReadHostScenario},
};

bool HasEquals(const char* text) {
    for (; *text != '\0'; ++text)
        if (*text == '=') return true;
    return false;
}

}  // namespace

PlayOptionRead ReadPlayOption(int argc, const char* const* argv, int* i, PlayOptions& options,
                              char* problem, size_t problemSize) {
    const char* arg = argv[*i];
    for (const ValueOption& option : kValueOptions) {
        // The whole word must match, so "--size=8x8" is not this option.
        if (strcmp(arg, option.name) != 0) continue;
        if (*i + 1 >= argc) {
            CallTextFormat(problem, problemSize, "%s wants a value", option.name);
            return PlayOptionRead::Wrong;
        }
        // Whatever follows is the value, even a dash word: "--host-scenario --box" names a file
        // "--box".
        ++*i;
        return option.read(argv[*i], options, problem, problemSize) ? PlayOptionRead::Taken
                                                                    : PlayOptionRead::Wrong;
    }
    // Dash words outside the table, a lone "-" and an empty argument stay with the front end.
    if (arg[0] == '-' || arg[0] == '\0') return PlayOptionRead::NotMine;
    // An equals sign anywhere decides, so a scenario path that contains one is taken as a state
    // word.
    if (HasEquals(arg)) {
        if (options.stateCount == kMostStateWords) {
            CallTextFormat(problem, problemSize, "at most %d KEY=VALUE words", kMostStateWords);
            return PlayOptionRead::Wrong;
        }
        options.stateWords[options.stateCount++] = arg;
        return PlayOptionRead::Taken;
    }
    // A second scenario is not an error here; the caller gets it back as not taken.
    if (options.scenario != nullptr) return PlayOptionRead::NotMine;
    options.scenario = arg;
    return PlayOptionRead::Taken;
}

// A host scenario together with a scenario script passes; box, cockpit and size go with anything.
bool CheckPlayOptions(const PlayOptions& options, char* problem, size_t problemSize) {
    const bool words = options.stateCount > 0;
    if (options.scenario != nullptr && words)
        return Problem(problem, problemSize, "a scenario or KEY=VALUE words, not both");
    if (options.flight != nullptr && (options.scenario != nullptr || words))
        return Problem(problem, problemSize,
                       "--flight or a scenario or KEY=VALUE words, not two of them");
    if (options.hostScenario != nullptr && (words || options.flight != nullptr))
        return Problem(problem, problemSize,
                       "--host-scenario takes a script, not KEY=VALUE words or a built-in flight");
    return true;
}

const char* PlayOptionsUsage() {
    // Static because the caller gets a pointer to it; each call writes the buffer again.
    static char usage[256];
    char flights[64];
    BuiltinFlightChoices(flights, sizeof flights);
    CallTextFormat(usage, sizeof usage,
                   "[--box released|current] [--cockpit generic|panel] [--size WxH] [--flight %s] "
                   "[--host-scenario FILE] [SCENARIO | KEY=VALUE ...]",
                   flights);
    return usage;
}

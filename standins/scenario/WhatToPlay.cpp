/*
 * Turns the play options and an optional scenario text into one decision, then carries it out on a
 * host. ChooseWhatToPlay fills the caller's WhatToPlay, and only after it gives Ready is that fit
 * for PlayWhatToPlay, since a refusal leaves it partly set. The text pointer leads either into the
 * caller's buffer or into the struct's own ownText, so a plain copy of the struct would still
 * point into the first one.
 */
#include "standins/scenario/WhatToPlay.h"

#include "standins/common/CallText.h"
#include "standins/scenario/BuiltinFlights.h"
#include "standins/scenario/FlightPlayer.h"
#include "standins/scenario/ScenarioScript.h"
#include "standins/scenario/ScenarioText.h"

namespace {

// Gives back the reason it was handed, so that a caller can set the problem and return in one
// statement.
PlayChoice Refuse(PlayChoice why, const char* what, char* problem, size_t size) {
    CallTextCopy(problem, size, what);
    return why;
}

}  // namespace

PlayChoice ChooseWhatToPlay(const PlayOptions& options, char* text, size_t textSize,
                            const char* name, WhatToPlay& chosen, char* problem,
                            size_t problemSize) {
    // The defaults describe a plain script; the branches below change only what differs, and the
    // last return relies on this kind.
    chosen.kind = PlayKind::Script;
    chosen.text = text;
    chosen.name = name != nullptr               ? name
                  : options.scenario != nullptr ? options.scenario
                                                : "the scenario";
    chosen.hostScenario = options.hostScenario;
    chosen.width = options.width, chosen.height = options.height;
    chosen.ownText[0] = '\0';
    // Checked ahead of every branch, so a script that goes with a host scenario is checked too.
    if (text != nullptr && !ScenarioTextCheck(text, textSize, chosen.name, problem, problemSize))
        return PlayChoice::WrongText;
    // Tested first, so the state words and the flight name are not looked at here, and a size goes
    // to the displays instead of being refused.
    if (options.hostScenario != nullptr) {
        chosen.kind = PlayKind::HostScenario;
        if (text != nullptr && IsFlightText(text))
            return Refuse(PlayChoice::WrongCommandLine,
                          "--host-scenario takes a script, not a flight", problem, problemSize);
        return PlayChoice::Ready;
    }
    if (text == nullptr && options.stateCount > 0) {
        chosen.kind = PlayKind::Flight;
        chosen.name = "the command line";
        if (!StateFlight(options.stateCount, options.stateWords, chosen.plan, problem, problemSize))
            return PlayChoice::WrongCommandLine;
        // Applied after the plan is filled, so that the given size wins; a width of 0 leaves the
        // plan's own.
        if (options.width != 0)
            chosen.plan.width = options.width, chosen.plan.height = options.height;
        return PlayChoice::Ready;
    }
    if (text == nullptr) {
        const char* flight = options.flight != nullptr ? options.flight : kDefaultBuiltinFlight;
        // With its NUL, a text of 8191 bytes just fits ownText; one of 8192 is refused like an
        // unknown name.
        const char* flightText = BuiltinFlightText(flight);
        // The reader changes the text: a copy, which must be whole.
        if (flightText == nullptr || strlen(flightText) >= sizeof chosen.ownText)
            return Refuse(PlayChoice::WrongCommandLine, "no such built-in flight", problem,
                          problemSize);
        CallTextCopy(chosen.ownText, sizeof chosen.ownText, flightText);
        chosen.text = chosen.ownText;
        chosen.name = BuiltinFlightTitle(flight);
    }
    // The text is not null from here on: it is the caller's or the copy in ownText.
    if (IsFlightText(chosen.text)) {
        chosen.kind = PlayKind::Flight;
        if (!FlightRead(chosen.plan, chosen.text, chosen.name, problem, problemSize))
            return PlayChoice::WrongText;
        if (options.width != 0)
            chosen.plan.width = options.width, chosen.plan.height = options.height;
        return PlayChoice::Ready;
    }
    if (options.width != 0)
        return Refuse(PlayChoice::WrongCommandLine, "--size is for flights", problem, problemSize);
    return PlayChoice::Ready;
}

WhatWasPlayed PlayWhatToPlay(ScenarioHost& host, WhatToPlay& chosen, long frameEvery) {
    WhatWasPlayed result = {false, 0};
    if (chosen.kind == PlayKind::Flight) {
        FlightPlayer player(host, chosen.plan);
        result.played = player.Play(frameEvery);
        result.deliberateFaults = player.DeliberateFaults();
        return result;
    }
    ScenarioScript script(host);
    result.played =
        chosen.kind == PlayKind::HostScenario
            ? script.PlayHostScenario(chosen.hostScenario, chosen.width, chosen.height, chosen.text)
            : script.Play(chosen.text);
    // Read after the play and whether or not it reached its end, as for a flight above.
    result.deliberateFaults = script.DeliberateFaults();
    return result;
}

// The rules of a scenario's case beyond the builds' agreement, each on
// the text or transcript it reads:
//   - the box pick: a scenario that opens the host's input box (key 0x14,
//     T, or button 0, TAR) and chooses no generation with "box" is written
//     for the current builds' box, the default, and also plays under the
//     released hosts' box; the listing picks those by their text;
//   - the pick held to the truth: a default case the pick passed over
//     fails if its transcript opened the box without choosing, so that a
//     scenario opening the box by other means fails instead of missing its
//     second case;
//   - a play in the generic cockpit shows the host's frame.
#pragma once

#include <string>
#include <vector>

namespace e2e {

// Whether the scenario's text opens the box and chooses no generation.
bool OpensTheBoxUnchosen(const std::string& text);

// Why the transcript of a case that the pick passed over shows it should
// have picked it; empty when it opened no box, or chose a generation.
std::string MissedByThePick(const std::vector<std::string>& transcript);

// Why the transcript of a play in the generic cockpit does not show its
// frame; empty when it does.
std::string Unframed(const std::vector<std::string>& transcript);

// What a session that measures shows: the transcript's measures (the same
// on every build) and each build's own memory figures among its checks.
std::vector<std::string> Figures(const std::string& label, const std::vector<std::string>& lines,
                                 bool transcript);

}  // namespace e2e

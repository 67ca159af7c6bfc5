// A scenario script played on a recording host, as the tests play one:
// whether it played to its end, its transcript's lines and the checks that
// failed.  The host is the recording host or one derived from it, made with
// the transcript's and the notes' streams and any arguments of its own.
// The caller resets the host core first (recording::Reset), and may then set
// its box generation.  LinesFrom cuts out the run of lines a test expects.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "standins/recording/NativeScenarioHost.h"
#include "standins/scenario/ScenarioScript.h"

struct PlayedScript {
    bool played;
    std::vector<std::string> lines;
    std::string notes;  // the failed checks
};

template <class Host = NativeScenarioHost, typename... HostArgs>
PlayedScript PlayScript(const std::string& script, HostArgs&&... hostArgs) {
    std::ostringstream out, notes;
    Host host(out, notes, std::forward<HostArgs>(hostArgs)...);
    ScenarioScript player(host);
    std::vector<char> text(script.begin(), script.end());
    text.push_back('\0');
    PlayedScript result;
    result.played = player.Play(text.data());
    host.Flush();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
    result.notes = notes.str();
    return result;
}

// The lines from the first that is `first`, at most count of them.
inline std::vector<std::string> LinesFrom(const std::vector<std::string>& lines,
                                          const std::string& first, size_t count) {
    const auto from = std::find(lines.begin(), lines.end(), first);
    const size_t left = static_cast<size_t>(lines.end() - from);
    return std::vector<std::string>(from, from + std::min(left, count));
}

// The modes as a message lists them for a choice, in the table's order:
// "north-up, head-up or heading-up", "North Up, Head Up or Heading Up".
#pragma once

#include <string>

#include "display/DisplayMode.h"
#include "standins/scenario/ModeWords.h"

namespace modechoices {

// Every row's text, a comma between two but "or" before the last.
template <typename Text>
std::string Listed(Text textOf) {
    std::string list;
    for (int row = 0; row < kDisplayModeCount; ++row) {
        if (row > 0) list += row + 1 == kDisplayModeCount ? " or " : ", ";
        list += textOf(row);
    }
    return list;
}

inline std::string Words() {
    return Listed([](int row) { return kModeWords.rows[row].word; });
}

inline std::string Names() {
    return Listed([](int row) { return kDisplayModes[row].name; });
}

}  // namespace modechoices

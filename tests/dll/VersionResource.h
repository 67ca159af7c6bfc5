// The parts of a Windows version resource that a pilot's file browser
// shows: the fixed version numbers, the string table and the translation.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dllcheck {

struct VersionResource {
    bool valid = false;
    uint32_t fileVersionMS = 0, fileVersionLS = 0;
    uint32_t productVersionMS = 0, productVersionLS = 0;
    // Key of each StringTable block ("040904E4") to its strings.
    std::map<std::string, std::map<std::string, std::string>> stringTables;
    // Pairs of language and code page from VarFileInfo\Translation.
    std::vector<uint16_t> translation;
};

VersionResource ParseVersionResource(const std::vector<uint8_t>& data);

}  // namespace dllcheck

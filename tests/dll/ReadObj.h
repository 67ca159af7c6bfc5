// What llvm-readobj says about a PE file, parsed into plain values.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace dllcheck {

// Runs llvm-readobj with the given options; empty text if it fails.
std::string RunReadObj(const std::string& options, const std::string& path);

// Runs any LLVM object tool the same way.
std::string RunTool(const std::string& tool, const std::string& options, const std::string& path);

// How often each instruction mnemonic occurs in llvm-objdump -d output
// (run with --no-show-raw-insn).
std::map<std::string, int> InstructionCounts(const std::string& disassembly);

// "Key: value" lines of the header dumps (the first one of a key counts: the PE headers come before
// the DOS header).
std::map<std::string, std::string> HeaderFields(const std::string& dump);

// Imported symbol names by DLL name, from --coff-imports.
std::map<std::string, std::set<std::string>> Imports(const std::string& dump);

// Exported names, from --coff-exports.
std::set<std::string> Exports(const std::string& dump);

// One resource of the file: its type, name and language (the numbers of
// their "(ID n)"; 0 for a name given as text) and its bytes.
struct Resource {
    uint32_t type = 0, name = 0, language = 0;
    std::vector<uint8_t> data;
};

// Every resource, from --coff-resources, in the order of the dump.
std::vector<Resource> Resources(const std::string& dump);

}  // namespace dllcheck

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

// The bytes of every resource "Data (" hex block, from --coff-resources,
// one vector per resource.
std::vector<std::vector<uint8_t>> ResourceData(const std::string& dump);

}  // namespace dllcheck

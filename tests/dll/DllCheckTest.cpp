// The shipped VantrelMFD.dll as the host's loader will see it.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "ReadObj.h"
#include "VersionResource.h"

namespace {

using dllcheck::RunReadObj;

const std::string kDll = VANTREL_DLL_PATH;

// The names a DLL exports, one per line of the .def file from which the
// module's import library for it is made (stdcall names without @size).
std::set<std::string> DefExports(const std::string& path) {
    std::set<std::string> names;
    std::ifstream def(path);
    bool inExports = false;
    for (std::string line; std::getline(def, line);) {
        if (line.empty() || line[0] == ';') continue;
        if (line == "EXPORTS") {
            inExports = true;
            continue;
        }
        if (!inExports) continue;
        // Decorated C++ names start with '?' and keep their '@'s.
        names.insert(line[0] == '?' ? line : line.substr(0, line.find('@')));
    }
    return names;
}

TEST(Dll, IsA32BitPeDllForI386) {
    const auto fields = dllcheck::HeaderFields(RunReadObj("--file-headers", kDll));
    ASSERT_FALSE(fields.empty()) << "llvm-readobj could not read " << kDll;
    EXPECT_EQ(fields.at("Format"), "COFF-i386");
    EXPECT_EQ(fields.at("Machine"), "IMAGE_FILE_MACHINE_I386 (0x14C)");
    EXPECT_EQ(fields.at("Magic"), "0x10B") << "PE32, not PE32+";
    // Characteristic flags are lines of their own, without a colon.
    EXPECT_NE(RunReadObj("--file-headers", kDll).find("IMAGE_FILE_DLL (0x2000)"),
              std::string::npos);
}

TEST(Dll, ExportsExactlyTheFourEntryPoints) {
    const std::set<std::string> expected = {"InitModule", "ExitModule", "opcPostStep",
                                            "GetModuleVersion"};
    EXPECT_EQ(dllcheck::Exports(RunReadObj("--coff-exports", kDll)), expected);
}

TEST(Dll, ImportsOnlyFromTheHostAndTheSystem) {
    const auto imports = dllcheck::Imports(RunReadObj("--coff-imports", kDll));
    ASSERT_FALSE(imports.empty());
    const std::set<std::string> allowed = {"Orbiter.exe", "gdi32.dll", "msvcrt.dll",
                                           "kernel32.dll"};
    for (const auto& [dll, symbols] : imports) {
        EXPECT_EQ(allowed.count(dll), 1u) << "imports from " << dll;
        (void)symbols;
    }
}

TEST(Dll, ImportsFromTheHostOnlyNamesItExports) {
    const auto imports = dllcheck::Imports(RunReadObj("--coff-imports", kDll));
    const std::set<std::string> host = DefExports(VANTREL_DEFS_DIR "/Orbiter.def");
    ASSERT_EQ(host.size(), 29u) << "the host export list did not load";
    ASSERT_EQ(imports.count("Orbiter.exe"), 1u);
    for (const std::string& symbol : imports.at("Orbiter.exe"))
        EXPECT_EQ(host.count(symbol), 1u) << symbol << " is not exported by the host";
    // The module cannot work without registering its mode and building
    // its display base.
    for (const char* needed : {"?oapiRegisterMFDMode@@YAHAAUMFDMODESPEC@@@Z",
                               "??0MFD@@QAE@KKPAVVESSEL@@@Z", "??1MFD@@UAE@XZ"})
        EXPECT_EQ(imports.at("Orbiter.exe").count(needed), 1u) << needed;
}

TEST(Dll, DrawsWithTheListedGdiOperationsOnly) {
    const auto imports = dllcheck::Imports(RunReadObj("--coff-imports", kDll));
    const std::set<std::string> allowed = {"CreatePen", "DeleteObject", "SelectObject",
                                           "MoveToEx",  "LineTo",       "AngleArc",
                                           "TextOutA",  "SetTextColor", "GetCurrentObject"};
    ASSERT_EQ(imports.count("gdi32.dll"), 1u);
    for (const std::string& symbol : imports.at("gdi32.dll"))
        EXPECT_EQ(allowed.count(symbol), 1u) << symbol;
}

TEST(Dll, UsesOnlyTheListedRuntimeAndKernelFunctions) {
    const auto imports = dllcheck::Imports(RunReadObj("--coff-imports", kDll));
    for (const char* dll : {"msvcrt", "kernel32"}) {
        const std::set<std::string> allowed =
            DefExports(std::string(VANTREL_DEFS_DIR "/") + dll + ".def");
        ASSERT_FALSE(allowed.empty()) << dll;
        const auto found = imports.find(std::string(dll) + ".dll");
        if (found == imports.end()) continue;
        for (const std::string& symbol : found->second)
            EXPECT_EQ(allowed.count(symbol), 1u) << symbol << " from " << dll;
    }
}

// The pixels depend on double rounding: the arithmetic must be SSE2's.  The
// x87 stack appears only where the calling convention puts a double there
// (results of the runtime's sin and cos, and of the module's own functions).
TEST(Dll, ComputesInSse2DoublesNotX87) {
    const auto counts = dllcheck::InstructionCounts(
        dllcheck::RunTool(VANTREL_OBJDUMP, "-d --no-show-raw-insn", kDll));
    ASSERT_FALSE(counts.empty()) << "llvm-objdump could not disassemble " << kDll;
    const std::set<std::string> conventionOnly = {"fldl", "fstpl", "fld", "fstp"};
    for (const auto& [mnemonic, count] : counts) {
        if (mnemonic.size() < 2 || mnemonic[0] != 'f' || mnemonic == "file") continue;
        EXPECT_EQ(conventionOnly.count(mnemonic), 1u)
            << count << " x87 instruction(s) " << mnemonic;
    }
    for (const char* sse2 : {"mulsd", "divsd", "addsd", "subsd"})
        EXPECT_GT(counts.count(sse2) ? counts.at(sse2) : 0, 0) << sse2;
}

TEST(Dll, CarriesTheVersionResource) {
    const auto resources = dllcheck::ResourceData(RunReadObj("--coff-resources", kDll));
    ASSERT_EQ(resources.size(), 1u);
    const dllcheck::VersionResource version = dllcheck::ParseVersionResource(resources[0]);
    ASSERT_TRUE(version.valid);
    EXPECT_EQ(version.fileVersionMS, 0x00000001u);  // 0.1
    EXPECT_EQ(version.fileVersionLS, 0x00000000u);  // .0.0
    EXPECT_EQ(version.productVersionMS, 0x00000001u);
    EXPECT_EQ(version.productVersionLS, 0x00000000u);

    ASSERT_EQ(version.stringTables.size(), 1u);
    ASSERT_EQ(version.stringTables.count("040904E4"), 1u) << "US English, code page 1252";
    const std::map<std::string, std::string> expected = {
        {"FileDescription", "Vantrel MFD"}, {"FileVersion", "0.1"},
        {"InternalName", "VantrelMFD.dll"}, {"OriginalFilename", "VantrelMFD.dll"},
        {"ProductName", "Vantrel MFD"},     {"ProductVersion", "0.1"}};
    EXPECT_EQ(version.stringTables.at("040904E4"), expected);
    EXPECT_EQ(version.translation, (std::vector<uint16_t>{0x0409, 1252}));
}

}  // namespace

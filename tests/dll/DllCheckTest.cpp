// The shipped VantrelMFD.dll of each edition of the host, as the host's
// loader will see it: the same checks on the 32-bit and the 64-bit file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ReadObj.h"
#include "VersionResource.h"
#include "standins/scenario/ModeWords.h"

namespace {

using dllcheck::RunReadObj;

// A pilot downloads one file per edition; both must stay small.
constexpr std::uintmax_t kMaxDllBytes = 24 * 1024;

// The names the host's 32-bit Orbiter.exe exports: its operations, then the
// display base's default virtual operations.  The module's import library
// is made from a list of its own (cmake/defs), so a name that is wrong in
// both links and fails here.
const std::set<std::string> kHostExportsX86 = {
    "?oapiRegisterMFDMode@@YAHAAUMFDMODESPEC@@@Z",
    "?oapiUnregisterMFDMode@@YA_NH@Z",
    "??0MFD@@QAE@KKPAVVESSEL@@@Z",
    "??1MFD@@UAE@XZ",
    "?Title@MFD@@QBEXPAUHDC__@@PBD@Z",
    "?oapiOpenInputBox@@YAXPADP6A_NPAX01@Z0H1@Z",
    "?oapiGetFocusObject@@YAPAXXZ",
    "?oapiGetFocusInterface@@YAPAVVESSEL@@XZ",
    "?oapiGetFocusHeading@@YAHPAN@Z",
    "?oapiGetHeading@@YAHPAXPAN@Z",
    "?oapiGetPitch@@YAHPAXPAN@Z",
    "?oapiGetAltitude@@YAHPAXPAN@Z",
    "?oapiGetAirspeedVector@@YAHPAXPATVECTOR3@@@Z",
    "?oapiGetPlanetObliquityMatrix@@YAXPAXPATMATRIX3@@@Z",
    "?oapiGetPlanetCurrentRotation@@YANPAX@Z",
    "?GetSurfaceRef@VESSEL@@QBEQAXXZ",
    "?GetEquPos@VESSEL@@QBEPAXAAN00@Z",
    "?GetRotationMatrix@VESSEL@@QBEXAATMATRIX3@@@Z",
    "?InitLib@@YAXPAUHINSTANCE__@@@Z",
    "?Date2Int@@YAHPAD@Z",
    "?ConsumeKeyBuffered@MFD@@UAE_NK@Z",
    "?ConsumeKeyImmediate@MFD@@UAE_NPAD@Z",
    "?ConsumeButton@MFD@@UAE_NHH@Z",
    "?ButtonLabel@MFD@@UAEPADH@Z",
    "?ButtonMenu@MFD@@UBEHPAPBUMFDBUTTONMENU@@@Z",
    "?WriteStatus@MFD@@UBEXPAX@Z",
    "?ReadStatus@MFD@@UAEXPAX@Z",
    "?StoreStatus@MFD@@UBEXXZ",
    "?RecallStatus@MFD@@UAEXXZ",
};

// The same operations as the 64-bit Orbiter.exe exports them: each
// declaration decorated by clang for x86_64-pc-windows-msvc.
const std::set<std::string> kHostExportsX64 = {
    "?oapiRegisterMFDMode@@YAHAEAUMFDMODESPEC@@@Z",
    "?oapiUnregisterMFDMode@@YA_NH@Z",
    "??0MFD@@QEAA@KKPEAVVESSEL@@@Z",
    "??1MFD@@UEAA@XZ",
    "?Title@MFD@@QEBAXPEAUHDC__@@PEBD@Z",
    "?oapiOpenInputBox@@YAXPEADP6A_NPEAX01@Z0H1@Z",
    "?oapiGetFocusObject@@YAPEAXXZ",
    "?oapiGetFocusInterface@@YAPEAVVESSEL@@XZ",
    "?oapiGetFocusHeading@@YAHPEAN@Z",
    "?oapiGetHeading@@YAHPEAXPEAN@Z",
    "?oapiGetPitch@@YAHPEAXPEAN@Z",
    "?oapiGetAltitude@@YAHPEAXPEAN@Z",
    "?oapiGetAirspeedVector@@YAHPEAXPEATVECTOR3@@@Z",
    "?oapiGetPlanetObliquityMatrix@@YAXPEAXPEATMATRIX3@@@Z",
    "?oapiGetPlanetCurrentRotation@@YANPEAX@Z",
    "?GetSurfaceRef@VESSEL@@QEBAQEAXXZ",
    "?GetEquPos@VESSEL@@QEBAPEAXAEAN00@Z",
    "?GetRotationMatrix@VESSEL@@QEBAXAEATMATRIX3@@@Z",
    "?InitLib@@YAXPEAUHINSTANCE__@@@Z",
    "?Date2Int@@YAHPEAD@Z",
    "?ConsumeKeyBuffered@MFD@@UEAA_NK@Z",
    "?ConsumeKeyImmediate@MFD@@UEAA_NPEAD@Z",
    "?ConsumeButton@MFD@@UEAA_NHH@Z",
    "?ButtonLabel@MFD@@UEAAPEADH@Z",
    "?ButtonMenu@MFD@@UEBAHPEAPEBUMFDBUTTONMENU@@@Z",
    "?WriteStatus@MFD@@UEBAXPEAX@Z",
    "?ReadStatus@MFD@@UEAAXPEAX@Z",
    "?StoreStatus@MFD@@UEBAXXZ",
    "?RecallStatus@MFD@@UEAAXXZ",
};

// What msvcrt.dll offers on every Windows version the host runs on, of
// which the module may use any: the C functions, operator new and delete
// (in their 32-bit forms) and the function behind dynamic_cast.
const std::set<std::string> kRuntimeFunctions = {
    "atof",   "strtod", "sin",          "cos",          "sqrt",
    "atan2",  "strlen", "strncpy",      "strncat",      "_snprintf",
    "malloc", "free",   "??2@YAPAXI@Z", "??3@YAXPAX@Z", "__RTDynamicCast",
};

// All the module asks of kernel32.dll: its load-time entry point looks up
// the module's exit function by name.
const std::set<std::string> kKernelFunctions = {"GetProcAddress"};

struct Edition {
    std::string name;
    std::string dll;
    // The names the host's executable of this edition exports.
    const std::set<std::string>* hostExports;
    std::string format;
    std::string machine;
    std::string magic;
    // The x86 calling convention returns doubles on the x87 stack; on x64
    // they travel in SSE registers like every other double.
    bool doublesReturnOnX87;
    // What the module cannot work without: registering its mode and
    // building and destroying its display base.
    std::vector<std::string> neededHostImports;
};

std::vector<Edition> Editions() {
    std::vector<Edition> editions;
#ifdef VANTREL_WIN32_DLL
    editions.push_back({"win32",
                        VANTREL_WIN32_DLL,
                        &kHostExportsX86,
                        "COFF-i386",
                        "IMAGE_FILE_MACHINE_I386 (0x14C)",
                        "0x10B",
                        true,
                        {"?oapiRegisterMFDMode@@YAHAAUMFDMODESPEC@@@Z",
                         "??0MFD@@QAE@KKPAVVESSEL@@@Z", "??1MFD@@UAE@XZ"}});
#endif
#ifdef VANTREL_WIN64_DLL
    editions.push_back({"win64",
                        VANTREL_WIN64_DLL,
                        &kHostExportsX64,
                        "COFF-x86-64",
                        "IMAGE_FILE_MACHINE_AMD64 (0x8664)",
                        "0x20B",
                        false,
                        {"?oapiRegisterMFDMode@@YAHAEAUMFDMODESPEC@@@Z",
                         "??0MFD@@QEAA@KKPEAVVESSEL@@@Z", "??1MFD@@UEAA@XZ"}});
#endif
    return editions;
}

// A .def file as the names it lists under EXPORTS (stdcall names without
// their @size), and the number of lines that name something, counted apart
// from the parse so that a line the parse skips or merges shows.
struct DefFile {
    std::set<std::string> names;
    size_t namingLines = 0;
};

DefFile ReadDef(const std::string& path) {
    DefFile def;
    std::ifstream file(path);
    bool inExports = false;
    for (std::string line; std::getline(file, line);) {
        const size_t first = line.find_first_not_of(" \t\r");
        const bool blankOrComment = first == std::string::npos || line[first] == ';';
        if (!blankOrComment && line.rfind("LIBRARY", 0) != 0 && line.rfind("EXPORTS", 0) != 0)
            ++def.namingLines;

        if (line.empty() || line[0] == ';') continue;
        if (line == "EXPORTS") {
            inExports = true;
            continue;
        }
        if (!inExports) continue;
        // Decorated C++ names start with '?' and keep their '@'s.
        def.names.insert(line[0] == '?' ? line : line.substr(0, line.find('@')));
    }
    return def;
}

// The names of a .def file; fails the test if the file is missing or the
// parse did not take every line.
std::set<std::string> DefExports(const std::string& path) {
    const DefFile def = ReadDef(path);
    EXPECT_FALSE(def.names.empty()) << path << " did not load";
    EXPECT_EQ(def.names.size(), def.namingLines)
        << path << ": a name listed twice, or a line not read as a name";
    return def.names;
}

class Dll : public testing::TestWithParam<Edition> {
  protected:
    const Edition& edition() const { return GetParam(); }
    const std::string& dll() const { return GetParam().dll; }
};

TEST_P(Dll, IsAPeDllForTheEditionsMachine) {
    const std::string dump = RunReadObj("--file-headers", dll());
    const auto fields = dllcheck::HeaderFields(dump);
    ASSERT_FALSE(fields.empty()) << "llvm-readobj could not read " << dll();
    EXPECT_EQ(fields.at("Format"), edition().format);
    EXPECT_EQ(fields.at("Machine"), edition().machine);
    EXPECT_EQ(fields.at("Magic"), edition().magic) << "0x10B is PE32, 0x20B PE32+";
    // Characteristic flags are lines of their own, without a colon.
    EXPECT_NE(dump.find("IMAGE_FILE_DLL (0x2000)"), std::string::npos);
}

TEST_P(Dll, StaysSmall) {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(dll(), error);
    ASSERT_FALSE(error) << dll() << ": " << error.message();
    std::cout << edition().name << " " << dll() << ": " << bytes << " bytes (at most "
              << kMaxDllBytes << ")\n";
    RecordProperty("bytes", std::to_string(bytes));
    EXPECT_LE(bytes, kMaxDllBytes);
}

// The harness's words for the modes (mode=head-up) that a file's bytes
// hold anywhere, in the table's order.
std::vector<std::string> HarnessWordsIn(const std::string& bytes) {
    std::vector<std::string> found;
    for (const ModeWordRow& row : kModeWords.rows)
        if (bytes.find(row.word) != std::string::npos) found.push_back(row.word);
    return found;
}

std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(HarnessWords, AreFoundWhereverTheBytesHoldThem) {
    using namespace std::string_literals;
    using Words = std::vector<std::string>;
    // What the module itself draws and answers names the modes otherwise.
    EXPECT_EQ(HarnessWordsIn("Mode: \0North Up\0Head Up\0Heading Up\0"
                             "North-Up, Head-Up, Heading-Up\0head"s),
              Words{});
    EXPECT_EQ(HarnessWordsIn("MZ\0\0heading-up\0\x90"s), Words{"heading-up"});
    EXPECT_EQ(HarnessWordsIn("the mode north-up, then head-up"), (Words{"north-up", "head-up"}));
}

// The module draws the modes' names; the words are the harness's, made in
// standins/, and the DLL a pilot installs holds none of them.
TEST_P(Dll, HoldsNoWordOfTheHarness) {
    const std::string bytes = FileBytes(dll());
    ASSERT_FALSE(bytes.empty()) << "cannot read " << dll();
    EXPECT_EQ(HarnessWordsIn(bytes), std::vector<std::string>{}) << dll();
}

TEST_P(Dll, ExportsExactlyTheFourEntryPoints) {
    const std::set<std::string> expected = {"InitModule", "ExitModule", "opcPostStep",
                                            "GetModuleVersion"};
    EXPECT_EQ(dllcheck::Exports(RunReadObj("--coff-exports", dll())), expected);
}

TEST_P(Dll, ImportsOnlyFromTheHostAndTheSystem) {
    const auto imports = dllcheck::Imports(RunReadObj("--coff-imports", dll()));
    ASSERT_FALSE(imports.empty());
    const std::set<std::string> allowed = {"Orbiter.exe", "gdi32.dll", "msvcrt.dll",
                                           "kernel32.dll"};
    for (const auto& [name, symbols] : imports) {
        EXPECT_EQ(allowed.count(name), 1u) << "imports from " << name;
        (void)symbols;
    }
}

TEST_P(Dll, ImportsFromTheHostOnlyNamesItExports) {
    const auto imports = dllcheck::Imports(RunReadObj("--coff-imports", dll()));
    const std::set<std::string>& host = *edition().hostExports;
    ASSERT_EQ(imports.count("Orbiter.exe"), 1u);
    for (const std::string& symbol : imports.at("Orbiter.exe"))
        EXPECT_EQ(host.count(symbol), 1u) << symbol << " is not exported by the host";
    for (const std::string& needed : edition().neededHostImports)
        EXPECT_EQ(imports.at("Orbiter.exe").count(needed), 1u) << needed;
}

TEST_P(Dll, DrawsWithTheListedGdiOperationsOnly) {
    const auto imports = dllcheck::Imports(RunReadObj("--coff-imports", dll()));
    const std::set<std::string> allowed = {"CreatePen", "DeleteObject", "SelectObject",
                                           "MoveToEx",  "LineTo",       "AngleArc",
                                           "TextOutA",  "SetTextColor", "GetCurrentObject"};
    ASSERT_EQ(imports.count("gdi32.dll"), 1u);
    for (const std::string& symbol : imports.at("gdi32.dll"))
        EXPECT_EQ(allowed.count(symbol), 1u) << symbol;
}

TEST_P(Dll, UsesOnlyTheRuntimeFunctionsEveryHostHas) {
    const auto imports = dllcheck::Imports(RunReadObj("--coff-imports", dll()));
    ASSERT_EQ(imports.count("msvcrt.dll"), 1u);
    for (const std::string& symbol : imports.at("msvcrt.dll"))
        EXPECT_EQ(kRuntimeFunctions.count(symbol), 1u) << symbol << " from msvcrt.dll";
}

TEST_P(Dll, AsksKernel32OnlyForGetProcAddress) {
    const auto imports = dllcheck::Imports(RunReadObj("--coff-imports", dll()));
    ASSERT_EQ(imports.count("kernel32.dll"), 1u);
    EXPECT_EQ(imports.at("kernel32.dll"), kKernelFunctions);
}

// The pixels depend on double rounding: the arithmetic must be SSE2's.  On
// x86 the x87 stack appears only where the calling convention puts a double
// there (results of the runtime's sin and cos, and of the module's own
// functions); on x64 nowhere.
TEST_P(Dll, ComputesInSse2DoublesNotX87) {
    const auto counts = dllcheck::InstructionCounts(
        dllcheck::RunTool(VANTREL_OBJDUMP, "-d --no-show-raw-insn", dll()));
    ASSERT_FALSE(counts.empty()) << "llvm-objdump could not disassemble " << dll();
    std::set<std::string> conventionOnly;
    if (edition().doublesReturnOnX87) conventionOnly = {"fldl", "fstpl", "fld", "fstp"};
    for (const auto& [mnemonic, count] : counts) {
        if (mnemonic.size() < 2 || mnemonic[0] != 'f' || mnemonic == "file") continue;
        EXPECT_EQ(conventionOnly.count(mnemonic), 1u)
            << count << " x87 instruction(s) " << mnemonic;
    }
    for (const char* sse2 : {"mulsd", "divsd", "addsd", "subsd"})
        EXPECT_GT(counts.count(sse2) ? counts.at(sse2) : 0, 0) << sse2;
}

// The two resource types the file carries, and the language of both.
constexpr uint32_t kStringTable = 6;
constexpr uint32_t kVersionInfo = 16;
constexpr uint32_t kUsEnglish = 0x0409;

std::vector<dllcheck::Resource> ResourcesOf(const std::string& dll, uint32_t type) {
    std::vector<dllcheck::Resource> found;
    for (const dllcheck::Resource& resource :
         dllcheck::Resources(RunReadObj("--coff-resources", dll)))
        if (resource.type == type) found.push_back(resource);
    return found;
}

// A block of a string table as Windows keeps it: 16 strings, each a count
// of UTF-16 units and the units, unterminated.  Empty if the bytes are not
// exactly that.
std::vector<std::u16string> StringBlock(const std::vector<uint8_t>& data) {
    std::vector<std::u16string> strings;
    size_t at = 0;
    auto unit = [&](size_t i) { return static_cast<char16_t>(data[i] | (data[i + 1] << 8)); };
    while (strings.size() < 16 && at + 2 <= data.size()) {
        const size_t length = unit(at);
        at += 2;
        if (at + 2 * length > data.size()) return {};
        std::u16string text;
        for (size_t i = 0; i < length; ++i) text.push_back(unit(at + 2 * i));
        at += 2 * length;
        strings.push_back(text);
    }
    if (strings.size() != 16 || at != data.size()) return {};
    return strings;
}

TEST_P(Dll, CarriesTheVersionResource) {
    const auto resources = ResourcesOf(dll(), kVersionInfo);
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources[0].name, 1u);
    EXPECT_EQ(resources[0].language, kUsEnglish);
    const dllcheck::VersionResource version = dllcheck::ParseVersionResource(resources[0].data);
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

// The host's Launchpad reads string 1000 (the description) and 1001 (the
// category) with LoadString; the end-to-end test reads them so under Wine
// and pins their text.  What it cannot see: that the file carries no
// resource but these and the version resource, that the strings are in the
// version resource's language, and that every character is printable ASCII
// or a line break, so that the ANSI text LoadStringA makes of them is the
// same bytes in every code page a pilot's Windows may use.
TEST_P(Dll, CarriesTheLaunchpadStringsAlone) {
    std::set<uint32_t> types;
    for (const dllcheck::Resource& resource :
         dllcheck::Resources(RunReadObj("--coff-resources", dll())))
        types.insert(resource.type);
    EXPECT_EQ(types, (std::set<uint32_t>{kStringTable, kVersionInfo}));

    constexpr uint32_t kDescription = 1000, kCategory = 1001;
    const auto blocks = ResourcesOf(dll(), kStringTable);
    ASSERT_EQ(blocks.size(), 1u) << "both strings lie in one block of 16";
    // Block n holds the strings 16 (n - 1) to 16 (n - 1) + 15.
    EXPECT_EQ(blocks[0].name, kDescription / 16 + 1);
    EXPECT_EQ(blocks[0].language, kUsEnglish);
    const std::vector<std::u16string> strings = StringBlock(blocks[0].data);
    ASSERT_EQ(strings.size(), 16u) << "not a block of 16 counted strings";
    for (uint32_t i = 0; i < 16; ++i) {
        const uint32_t id = (blocks[0].name - 1) * 16 + i;
        const bool wanted = id == kDescription || id == kCategory;
        EXPECT_EQ(strings[i].empty(), !wanted) << "string " << id;
        for (const char16_t c : strings[i])
            EXPECT_TRUE((c >= 0x20 && c < 0x7f) || c == u'\r' || c == u'\n')
                << "string " << id << " holds U+" << std::hex << static_cast<int>(c);
    }
}

INSTANTIATE_TEST_SUITE_P(Edition, Dll, testing::ValuesIn(Editions()),
                         [](const testing::TestParamInfo<Edition>& info) {
                             return info.param.name;
                         });

// Both editions are built from one source: what the two files ask of the
// host and the system must not drift apart.
#if defined(VANTREL_WIN32_DLL) && defined(VANTREL_WIN64_DLL)

// A decorated host name without its decoration of types and conventions:
// "?Title@MFD@@QBEXPAUHDC__@@PBD@Z" and "?Title@MFD@@QEBAXPEAUHDC__@@PEBD@Z"
// both name the operation "?Title@MFD".
std::set<std::string> Operations(const std::set<std::string>& decorated) {
    std::set<std::string> operations;
    for (const std::string& name : decorated) operations.insert(name.substr(0, name.find("@@")));
    return operations;
}

TEST(Dlls, TheTwoEditionsImportTheSameOperations) {
    const auto x86 = dllcheck::Imports(RunReadObj("--coff-imports", VANTREL_WIN32_DLL));
    const auto x64 = dllcheck::Imports(RunReadObj("--coff-imports", VANTREL_WIN64_DLL));
    ASSERT_FALSE(x86.empty());
    ASSERT_FALSE(x64.empty());
    for (const char* system : {"gdi32.dll", "msvcrt.dll", "kernel32.dll"})
        EXPECT_EQ(x86.count(system) ? x86.at(system) : std::set<std::string>(),
                  x64.count(system) ? x64.at(system) : std::set<std::string>())
            << system;
    ASSERT_EQ(x86.count("Orbiter.exe"), 1u);
    ASSERT_EQ(x64.count("Orbiter.exe"), 1u);
    EXPECT_EQ(Operations(x86.at("Orbiter.exe")), Operations(x64.at("Orbiter.exe")));
}

TEST(Dlls, TheTwoHostListsNameTheSameOperations) {
    const std::set<std::string> x86 = DefExports(VANTREL_DEFS_DIR "/Orbiter.def");
    const std::set<std::string> x64 = DefExports(VANTREL_DEFS_DIR "/x64/Orbiter.def");
    EXPECT_EQ(Operations(x86).size(), x86.size()) << "an operation listed twice";
    EXPECT_EQ(Operations(x86), Operations(x64));
}
#endif

}  // namespace

// The shipped DLL's virtual table of the display class, slot by slot, on
// both editions: the host calls every operation through its slot, so a
// table in another order calls the wrong function (ReadStatus where it
// saves a scenario) and no call of the module's own shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReadObj.h"
#include "VirtualTable.h"

namespace {

struct TableCase {
    const char* name;
    const char* dll;
    const char* map;
    // In the host's slot order: the destructor (the scalar deleting one,
    // which the host's delete calls), Update, ConsumeKeyBuffered,
    // ConsumeKeyImmediate, ConsumeButton, ButtonLabel, ButtonMenu,
    // WriteStatus, ReadStatus, StoreStatus, RecallStatus.  What the module
    // does not override is the base's default, imported from the host.
    // The names are each declaration decorated by clang for the edition's
    // target (i686- and x86_64-pc-windows-msvc).
    std::vector<std::string> slots;
};
void PrintTo(const TableCase& row, std::ostream* os) { *os << row.name; }

std::vector<TableCase> Tables() {
    std::vector<TableCase> tables;
#ifdef VANTREL_WIN32_DLL
    tables.push_back(
        {"x86",
         VANTREL_WIN32_DLL,
         VANTREL_WIN32_MAP,
         {"??_GVantrelMFD@@UAEPAXI@Z", "?Update@VantrelMFD@@UAEXPAUHDC__@@@Z",
          "?ConsumeKeyBuffered@VantrelMFD@@UAE_NK@Z",
          "Orbiter.exe!?ConsumeKeyImmediate@MFD@@UAE_NPAD@Z",
          "?ConsumeButton@VantrelMFD@@UAE_NHH@Z", "?ButtonLabel@VantrelMFD@@UAEPADH@Z",
          "?ButtonMenu@VantrelMFD@@UBEHPAPBUMFDBUTTONMENU@@@Z",
          "Orbiter.exe!?WriteStatus@MFD@@UBEXPAX@Z", "Orbiter.exe!?ReadStatus@MFD@@UAEXPAX@Z",
          "Orbiter.exe!?StoreStatus@MFD@@UBEXXZ", "Orbiter.exe!?RecallStatus@MFD@@UAEXXZ"}});
#endif
#ifdef VANTREL_WIN64_DLL
    tables.push_back(
        {"x64",
         VANTREL_WIN64_DLL,
         VANTREL_WIN64_MAP,
         {"??_GVantrelMFD@@UEAAPEAXI@Z", "?Update@VantrelMFD@@UEAAXPEAUHDC__@@@Z",
          "?ConsumeKeyBuffered@VantrelMFD@@UEAA_NK@Z",
          "Orbiter.exe!?ConsumeKeyImmediate@MFD@@UEAA_NPEAD@Z",
          "?ConsumeButton@VantrelMFD@@UEAA_NHH@Z", "?ButtonLabel@VantrelMFD@@UEAAPEADH@Z",
          "?ButtonMenu@VantrelMFD@@UEBAHPEAPEBUMFDBUTTONMENU@@@Z",
          "Orbiter.exe!?WriteStatus@MFD@@UEBAXPEAX@Z", "Orbiter.exe!?ReadStatus@MFD@@UEAAXPEAX@Z",
          "Orbiter.exe!?StoreStatus@MFD@@UEBAXXZ", "Orbiter.exe!?RecallStatus@MFD@@UEAAXXZ"}});
#endif
    return tables;
}

class DisplayVirtualTable : public testing::TestWithParam<TableCase> {};

TEST_P(DisplayVirtualTable, HoldsTheHostsOperationsInItsSlotOrder) {
    const TableCase& row = GetParam();
    dllcheck::PeImage image;
    ASSERT_TRUE(image.Load(row.dll)) << image.error();
    const auto map = dllcheck::ReadLinkMap(row.map);
    ASSERT_FALSE(map.empty()) << "no link map at " << row.map;
    const auto imports = dllcheck::Imports(dllcheck::RunReadObj("--coff-imports", row.dll));
    ASSERT_EQ(imports.count("Orbiter.exe"), 1u) << "llvm-readobj found no imports from the host";

    const dllcheck::VirtualTable table = dllcheck::ReadVirtualTable(
        image, ".?AVVantrelMFD@@", row.slots.size(), "Orbiter.exe", imports.at("Orbiter.exe"), map);
    ASSERT_NE(table.rva, 0u) << table.error;
    EXPECT_EQ(table.slots, row.slots);

    // The table found through the type information is the one the link
    // made for the class.
    bool named = false;
    const auto at = map.equal_range(image.ImageBase() + table.rva);
    for (auto it = at.first; it != at.second; ++it)
        named |= it->second.name == "??_7VantrelMFD@@6B@";
    EXPECT_TRUE(named) << "the map names no virtual table of VantrelMFD at the table found";
}

INSTANTIATE_TEST_SUITE_P(Edition, DisplayVirtualTable, testing::ValuesIn(Tables()),
                         [](const testing::TestParamInfo<TableCase>& info) {
                             return info.param.name;
                         });

}  // namespace

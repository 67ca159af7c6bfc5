// What each slot of a class's virtual table in a PE file points at: an
// import from another module, or a function of the file's own that its
// link map names.  The table is found as the host's dynamic_cast finds the
// class: through its RTTI, from the type descriptor's name to the complete
// object locator that the slot before the table points at.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace dllcheck {

// The bytes of a PE file with its sections, read as the loader maps them.
class PeImage {
  public:
    // False (with the reason in error()) if the file is missing or not PE.
    bool Load(const std::string& path);
    const std::string& error() const { return error_; }

    bool Is64() const { return is64_; }
    uint64_t ImageBase() const { return imageBase_; }
    unsigned PointerSize() const { return is64_ ? 8 : 4; }

    // The bytes at a relative virtual address, or null where fewer than
    // `size` bytes of a section's file data lie there.
    const uint8_t* At(uint64_t rva, size_t size) const;
    // Whether the address lies in an executable section.
    bool InCode(uint64_t rva) const;
    // The relative address of the first occurrence of the bytes in any
    // section's file data; 0 if none.
    uint64_t Find(const std::string& bytes) const;
    // The relative address of the first naturally aligned pointer-sized (or
    // 32-bit) word equal to value; 0 if none.
    uint64_t FindWord(uint64_t value, unsigned size) const;

  private:
    struct Section {
        uint32_t address, virtualSize, fileOffset, fileSize, characteristics;
    };
    std::vector<uint8_t> bytes_;
    std::vector<Section> sections_;
    bool is64_ = false;
    uint64_t imageBase_ = 0;
    std::string error_;
};

// The public symbols of an lld-link /map file: each virtual address with
// the names there, and those names' object files.
struct MapSymbol {
    std::string name, object;
};
std::multimap<uint64_t, MapSymbol> ReadLinkMap(const std::string& path);

struct VirtualTable {
    uint64_t rva = 0;                // 0: not found, see error
    std::vector<std::string> slots;  // "Orbiter.exe!NAME", or the map's NAME
    std::string error;
};

// The first `count` slots of the table of the class (its name as the RTTI
// spells it, ".?AVVantrelMFD@@").  A slot that jumps through the import
// table is named after the import, with the module given for names in
// `importsOf`; any other slot by the map's names at its address.
VirtualTable ReadVirtualTable(const PeImage& image, const std::string& rttiName, size_t count,
                              const std::string& importModule,
                              const std::set<std::string>& importsOf,
                              const std::multimap<uint64_t, MapSymbol>& map);

}  // namespace dllcheck

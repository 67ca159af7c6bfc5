/*
 * Finds a class's virtual table in a PE file and describes where each slot leads. PeImage::Load
 * has to succeed first, as the lookups depend on the bytes and sections it stores.
 * ReadVirtualTable then goes from the class name to its type descriptor, on to the locator and the
 * table, and stops with an error text at the first link it can't find. PeImage works with
 * addresses relative to the image, while table slots and the link map hold absolute ones, so the
 * image base is subtracted or added where the two meet.
 */
#include "VirtualTable.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace dllcheck {

namespace {

uint64_t Little(const uint8_t* p, unsigned size) {
    uint64_t value = 0;
    // Starts at the highest byte, so that the bytes f0 40 give 0x40f0. The result holds at most 8
    // bytes.
    for (unsigned i = size; i-- > 0;) value = value << 8 | p[i];
    return value;
}

std::string Hex(uint64_t value) {
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

constexpr uint32_t kExecutable = 0x20000000;  // IMAGE_SCN_MEM_EXECUTE

}  // namespace

bool PeImage::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that can't be opened leaves this empty and is reported by the MZ check below.
    bytes_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    sections_.clear();
    // Returns false so that each check can record its reason and leave in one statement.
    auto fail = [&](const std::string& why) {
        error_ = path + ": " + why;
        return false;
    };
    if (bytes_.size() < 0x40 || bytes_[0] != 'M' || bytes_[1] != 'Z') return fail("not an MZ file");
    const uint64_t pe = Little(&bytes_[0x3c], 4);
    // The 24 bytes are the 4 of the signature and the 20 of the file header, which the two reads
    // below need.
    if (pe + 24 > bytes_.size() || std::memcmp(&bytes_[pe], "PE\0\0", 4) != 0)
        return fail("no PE signature");
    const unsigned sectionCount = static_cast<unsigned>(Little(&bytes_[pe + 6], 2));
    const uint64_t optionalSize = Little(&bytes_[pe + 20], 2);
    const uint64_t optional = pe + 24;
    // 32 bytes reach just past the image base in both formats: 24 + 8 for PE32+ and 28 + 4 for
    // PE32.
    if (optional + optionalSize > bytes_.size() || optionalSize < 32)
        return fail("optional header cut short");
    const uint64_t magic = Little(&bytes_[optional], 2);
    if (magic != 0x10b && magic != 0x20b) return fail("neither PE32 nor PE32+");
    is64_ = magic == 0x20b;
    imageBase_ = is64_ ? Little(&bytes_[optional + 24], 8) : Little(&bytes_[optional + 28], 4);
    const uint64_t table = optional + optionalSize;
    if (table + 40 * uint64_t{sectionCount} > bytes_.size()) return fail("section table cut short");
    for (unsigned i = 0; i < sectionCount; ++i) {
        const uint8_t* s = &bytes_[table + 40 * i];
        // The values follow the order of Section's members, not the order in the file, so the two
        // must change together.
        Section section{
            static_cast<uint32_t>(Little(s + 12, 4)), static_cast<uint32_t>(Little(s + 8, 4)),
            static_cast<uint32_t>(Little(s + 20, 4)), static_cast<uint32_t>(Little(s + 16, 4)),
            static_cast<uint32_t>(Little(s + 36, 4))};
        // The sum is made in 64 bits so that it can't wrap. At, Find and FindWord rely on this
        // check and don't compare with the file's size themselves.
        if (uint64_t{section.fileOffset} + section.fileSize > bytes_.size())
            return fail("a section's data lies past the end of the file");
        sections_.push_back(section);
    }
    error_.clear();
    return true;
}

const uint8_t* PeImage::At(uint64_t rva, size_t size) const {
    for (const Section& s : sections_) {
        if (rva < s.address) continue;
        const uint64_t inside = rva - s.address;
        // Measured against the file size, as a section's zero-filled tail has an address but no
        // bytes. For a section at 0x1000 with file offset 0x400, address 0x1010 is byte 0x410.
        if (inside + size <= s.fileSize) return &bytes_[s.fileOffset + inside];
    }
    return nullptr;
}

bool PeImage::InCode(uint64_t rva) const {
    for (const Section& s : sections_)
        if (rva >= s.address && rva - s.address < s.virtualSize)
            return (s.characteristics & kExecutable) != 0;
    return false;
}

uint64_t PeImage::Find(const std::string& needle) const {
    for (const Section& s : sections_) {
        const uint8_t* begin = &bytes_[s.fileOffset];
        const uint8_t* end = begin + s.fileSize;
        // Each section is searched by itself, so a match can't run from one into the next.
        const uint8_t* hit = std::search(begin, end, needle.begin(), needle.end());
        if (hit != end) return s.address + static_cast<uint64_t>(hit - begin);
    }
    return 0;
}

uint64_t PeImage::FindWord(uint64_t value, unsigned size) const {
    for (const Section& s : sections_)
        for (uint64_t at = 0; at + size <= s.fileSize; at += size)
            if (Little(&bytes_[s.fileOffset + at], size) == value) return s.address + at;
    return 0;
}

std::multimap<uint64_t, MapSymbol> ReadLinkMap(const std::string& path) {
    // " 0001:000030f0       NAME 00000000100040f0     OBJECT"
    std::multimap<uint64_t, MapSymbol> symbols;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line);
        std::string place, name, address, object;
        if (!(words >> place >> name >> address)) continue;
        // The object is the rest of the line, which may contain blanks or be empty.
        std::getline(words >> std::ws, object);
        // Four digits, a colon and eight digits make 13 characters, as in "0001:000030f0".
        const bool placed = place.size() == 13 && place[4] == ':';
        // Headings and other lines fall out here. With exactly 16 hex digits, stoull below can
        // neither fail to parse nor overflow.
        if (!placed || address.size() != 16 ||
            address.find_first_not_of("0123456789abcdef") != std::string::npos)
            continue;
        symbols.emplace(std::stoull(address, nullptr, 16), MapSymbol{name, object});
    }
    return symbols;
}

VirtualTable ReadVirtualTable(const PeImage& image, const std::string& rttiName, size_t count,
                              const std::string& importModule,
                              const std::set<std::string>& importsOf,
                              const std::multimap<uint64_t, MapSymbol>& map) {
    VirtualTable table;
    const unsigned word = image.PointerSize();
    const uint64_t base = image.ImageBase();

    // The type descriptor: its own table pointer and a spare word, then
    // the name.
    const uint64_t nameAt = image.Find(rttiName + std::string(1, '\0'));
    if (nameAt == 0) {
        table.error = "no type descriptor named " + rttiName;
        return table;
    }
    // With the name at 0x3010, the descriptor is at 0x3008 on x86 and at 0x3000 on x64.
    const uint64_t descriptor = nameAt - 2 * word;

    // The complete object locator of the class's primary table: signature
    // (0 on x86, where it holds addresses; 1 on x64, where it holds
    // addresses relative to the image), offset 0, constructor displacement
    // 0, then the type descriptor.
    std::string locatorHead(16, '\0');
    const uint64_t signature = image.Is64() ? 1 : 0;
    const uint64_t descriptorWord = image.Is64() ? descriptor : base + descriptor;
    // Writes both words low byte first, as they lie in the file. Bytes 4 to 11 stay zero for the
    // offset and the displacement, which singles out the primary table's locator.
    for (unsigned i = 0; i < 4; ++i) {
        locatorHead[i] = static_cast<char>(signature >> (8 * i));
        locatorHead[12 + i] = static_cast<char>(descriptorWord >> (8 * i));
    }
    const uint64_t locator = image.Find(locatorHead);
    if (locator == 0) {
        table.error = "no complete object locator for " + rttiName;
        return table;
    }
    // Unlike the locator's own fields on x64, this pointer is absolute on both platforms, hence
    // the base.
    const uint64_t before = image.FindWord(base + locator, word);
    if (before == 0) {
        table.error = "no virtual table points at the locator at " + Hex(locator);
        return table;
    }
    table.rva = before + word;

    for (size_t slot = 0; slot < count; ++slot) {
        const uint8_t* entry = image.At(table.rva + slot * word, word);
        if (entry == nullptr) {
            // Even an unreadable slot gets an entry, so that position n in slots still describes
            // slot n of the table.
            table.slots.push_back("(past the end of the data)");
            continue;
        }
        const uint64_t target = Little(entry, word) - base;
        // Six bytes are the length of the jump tested for below: two of opcode and four of
        // operand.
        const uint8_t* code = image.At(target, 6);
        if (!image.InCode(target) || code == nullptr) {
            table.slots.push_back("(not code: " + Hex(target) + ")");
            continue;
        }
        // An import thunk: jmp through the import address table, at an
        // absolute address on x86 and relative to the next instruction on
        // x64.  The table's slot holds, in the file, the address of the
        // import's hint and name.
        if (code[0] == 0xff && code[1] == 0x25) {
            const uint64_t operand = Little(code + 2, 4);
            // On x64 the operand is signed and counts from the end of the six-byte jump: target
            // 0x1000 with operand 0x2000 gives 0x3006. On x86, operand 0x10002000 with base
            // 0x10000000 gives 0x2000.
            const uint64_t slotAt =
                image.Is64()
                    ? target + 6 +
                          static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(operand)))
                    : operand - base;
            const uint8_t* import = image.At(slotAt, word);
            // The name follows a 16-bit hint, hence the 2.
            const uint8_t* hintName =
                import != nullptr ? image.At(Little(import, word) + 2, 1) : nullptr;
            std::string name = hintName != nullptr ? reinterpret_cast<const char*>(hintName) : "";
            table.slots.push_back(importsOf.count(name) != 0
                                      ? importModule + "!" + name
                                      : "(an import not of " + importModule + ": " + name + ")");
            continue;
        }
        std::string names;
        // The map's keys are absolute, so the base taken off above is added again.
        const auto range = map.equal_range(base + target);
        for (auto it = range.first; it != range.second; ++it)
            names += (names.empty() ? "" : " = ") + it->second.name;
        table.slots.push_back(names.empty() ? "(code the map does not name: " + Hex(target) + ")"
                                            : names);
    }
    return table;
}

}  // namespace dllcheck

#include "standins/standin/ImportTable.h"

#include "standins/standin/Win32Api.h"

namespace {

// Where the fields of the headers lie.  The optional header is the same up
// to SizeOfImage in both formats; its data directories start later in
// PE32+, whose ImageBase and stack sizes are 8 bytes wide.
constexpr size_t kNtHeaderOffset = 0x3c;
constexpr size_t kFileHeader = 4;  // after the "PE\0\0" signature
constexpr size_t kSizeOfOptionalHeader = kFileHeader + 16;
constexpr size_t kOptionalHeader = kFileHeader + 20;
constexpr size_t kSizeOfImage = 56;
constexpr uint16_t kPe32 = 0x10b;
constexpr uint16_t kPe32Plus = 0x20b;
constexpr size_t kImportDirectory = 1;
constexpr size_t kDataDirectoryBytes = 8;
constexpr size_t kDescriptorBytes = 20;
// Every mapped image has at least its first page of headers.
constexpr size_t kHeaderPage = 0x1000;

struct Format {
    size_t numberOfRvaAndSizes;
    size_t dataDirectories;
    int slotBytes;
    uint64_t byOrdinal;
};
constexpr Format kFormatPe32 = {92, 96, 4, 0x80000000u};
constexpr Format kFormatPe32Plus = {108, 112, 8, 0x8000000000000000ull};
// Bits 30..0 of a lookup entry hold the name's address; in PE32+ the bits
// between those and the ordinal flag must be clear.
constexpr uint64_t kNameRva = 0x7fffffffu;

uint64_t ReadBytes(const unsigned char* at, int bytes) {
    if (bytes == 2) {
        uint16_t value;
        __builtin_memcpy(&value, at, 2);
        return value;
    }
    if (bytes == 4) {
        uint32_t value;
        __builtin_memcpy(&value, at, 4);
        return value;
    }
    uint64_t value;
    __builtin_memcpy(&value, at, 8);
    return value;
}

// The image and its extent, with reads that refuse to leave it.
class Image {
  public:
    explicit Image(const void* base) : base_(static_cast<const unsigned char*>(base)) {}

    bool Open() {
        if (base_ == nullptr || base_[0] != 'M' || base_[1] != 'Z') return false;
        size_ = kHeaderPage;
        uint64_t nt = 0;
        if (!Read(kNtHeaderOffset, 4, &nt)) return false;
        nt_ = static_cast<size_t>(nt);
        uint64_t signature = 0, magic = 0, optionalBytes = 0, imageBytes = 0;
        if (!Read(nt_, 4, &signature) || signature != 0x00004550u) return false;  // "PE\0\0"
        if (!Read(nt_ + kOptionalHeader, 2, &magic)) return false;
        if (magic == kPe32)
            format_ = kFormatPe32;
        else if (magic == kPe32Plus)
            format_ = kFormatPe32Plus;
        else
            return false;
        if (!Read(nt_ + kSizeOfOptionalHeader, 2, &optionalBytes)) return false;
        const size_t importEntry = format_.dataDirectories + kImportDirectory * kDataDirectoryBytes;
        if (optionalBytes < importEntry + kDataDirectoryBytes) return false;
        uint64_t directories = 0;
        if (!Read(nt_ + kOptionalHeader + format_.numberOfRvaAndSizes, 4, &directories) ||
            directories <= kImportDirectory)
            return false;
        if (!Read(nt_ + kOptionalHeader + kSizeOfImage, 4, &imageBytes)) return false;
        if (imageBytes < nt_ + kOptionalHeader + importEntry + kDataDirectoryBytes) return false;
        uint64_t rva = 0;
        if (!Read(nt_ + kOptionalHeader + importEntry, 4, &rva)) return false;
        size_ = static_cast<size_t>(imageBytes);
        importRva_ = static_cast<size_t>(rva);
        return true;
    }

    bool Read(size_t rva, int bytes, uint64_t* value) const {
        if (rva > size_ || size_ - rva < static_cast<size_t>(bytes)) return false;
        *value = ReadBytes(base_ + rva, bytes);
        return true;
    }

    // A NUL-terminated text that ends inside the image, or null.
    const char* Text(size_t rva) const {
        for (size_t at = rva; at < size_; ++at)
            if (base_[at] == '\0') return reinterpret_cast<const char*>(base_ + rva);
        return nullptr;
    }

    void* Address(size_t rva) const {
        return const_cast<unsigned char*>(base_ + rva);  // the loader's memory, mapped writable
    }

    const Format& format() const { return format_; }
    size_t importRva() const { return importRva_; }

  private:
    const unsigned char* base_;
    size_t size_ = 0;
    size_t nt_ = 0;
    size_t importRva_ = 0;
    Format format_ = kFormatPe32;
};

// The entries of one DLL; false if one of them leaves the image.
bool WalkThunks(const Image& image, const char* dll, size_t lookup, size_t slots,
                ImportVisitor visit, void* context, bool* stopped) {
    const int width = image.format().slotBytes;
    for (size_t at = 0;; at += static_cast<size_t>(width)) {
        uint64_t value = 0, slot = 0;
        if (!image.Read(lookup + at, width, &value)) return false;
        if (value == 0) return true;
        if (!image.Read(slots + at, width, &slot)) return false;
        ImportEntry entry = {dll, nullptr, 0, image.Address(slots + at), width};
        if ((value & image.format().byOrdinal) != 0) {
            entry.ordinal = static_cast<unsigned>(value & 0xffff);
        } else {
            if ((value & ~kNameRva) != 0) return false;
            // A two-byte hint comes before the name.
            entry.name = image.Text(static_cast<size_t>(value) + 2);
            if (entry.name == nullptr) return false;
        }
        if (!visit(entry, context)) {
            *stopped = true;
            return true;
        }
    }
}

// Appends an entry's name to the report, or "..." once it is full.
void NoteUnpatched(ImportPatchReport* report, const ImportEntry& entry) {
    ++report->unpatched;
    char ordinal[16];
    const char* name = entry.name;
    if (name == nullptr) {
        // "#" and up to five decimal digits.
        char digits[8];
        int count = 0;
        unsigned value = entry.ordinal;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        ordinal[0] = '#';
        for (int i = 0; i < count; ++i) ordinal[1 + i] = digits[count - 1 - i];
        ordinal[1 + count] = '\0';
        name = ordinal;
    }

    char* text = report->unpatchedNames;
    const size_t capacity = sizeof report->unpatchedNames;
    size_t used = 0;
    while (text[used] != '\0') ++used;
    if (used >= 3 && strcmp(text + used - 3, "...") == 0) return;
    size_t length = 0;
    while (name[length] != '\0') ++length;
    const size_t separator = used == 0 ? 0 : 1;
    // Room is kept for " ..." after the name.
    if (used + separator + length + 4 < capacity) {
        if (separator != 0) text[used++] = ' ';
        for (size_t i = 0; i < length; ++i) text[used++] = name[i];
        text[used] = '\0';
    } else {
        if (separator != 0) text[used++] = ' ';
        text[used++] = '.';
        text[used++] = '.';
        text[used++] = '.';
        text[used] = '\0';
    }
}

bool WriteSlot(const ImportEntry& entry, const void* function) {
    const uint64_t address = reinterpret_cast<uintptr_t>(function);
    if (entry.slotBytes == 4 && address > 0xffffffffu) return false;
    DWORD old = 0;
    if (!VirtualProtect(entry.slot, static_cast<size_t>(entry.slotBytes), kPageReadWrite, &old))
        return false;
    if (entry.slotBytes == 4) {
        const uint32_t narrow = static_cast<uint32_t>(address);
        __builtin_memcpy(entry.slot, &narrow, 4);
    } else {
        __builtin_memcpy(entry.slot, &address, 8);
    }
    DWORD ignored = 0;
    VirtualProtect(entry.slot, static_cast<size_t>(entry.slotBytes), old, &ignored);
    return true;
}

struct Patching {
    const char* dll;
    const ImportReplacement* replacements;
    int count;
    ImportPatchReport* report;
};

bool PatchEntry(const ImportEntry& entry, void* context) {
    Patching& patching = *static_cast<Patching*>(context);
    if (_stricmp(entry.dll, patching.dll) != 0) return true;
    patching.report->dllImported = true;
    const void* function = nullptr;
    if (entry.name != nullptr) {
        for (int i = 0; i < patching.count && function == nullptr; ++i)
            if (strcmp(patching.replacements[i].name, entry.name) == 0)
                function = patching.replacements[i].function;
    }
    if (function != nullptr && WriteSlot(entry, function))
        ++patching.report->patched;
    else
        NoteUnpatched(patching.report, entry);
    return true;
}

// Calls dll for every descriptor of the import directory, in order, until
// it sets *stopped.  False if the directory leaves the image or dll gives
// false.
typedef bool (*DescriptorVisitor)(const Image& image, const char* dll, size_t lookup, size_t slots,
                                  void* context, bool* stopped);

bool WalkDescriptors(const void* base, DescriptorVisitor dll, void* context) {
    Image image(base);
    if (!image.Open()) return false;
    if (image.importRva() == 0) return true;  // imports nothing
    for (size_t at = image.importRva();; at += kDescriptorBytes) {
        uint64_t lookup = 0, name = 0, slots = 0;
        if (!image.Read(at, 4, &lookup) || !image.Read(at + 12, 4, &name) ||
            !image.Read(at + 16, 4, &slots))
            return false;
        // The loader stops at the first descriptor without a name or a table.
        if (name == 0 || slots == 0) return true;
        const char* text = image.Text(static_cast<size_t>(name));
        if (text == nullptr) return false;
        // Without a lookup table the address table holds the names until
        // the loader binds it.
        if (lookup == 0) lookup = slots;
        bool stopped = false;
        if (!dll(image, text, static_cast<size_t>(lookup), static_cast<size_t>(slots), context,
                 &stopped))
            return false;
        if (stopped) return true;
    }
}

struct EntryWalk {
    ImportVisitor visit;
    void* context;
};

bool WalkDllEntries(const Image& image, const char* dll, size_t lookup, size_t slots, void* context,
                    bool* stopped) {
    const EntryWalk& walk = *static_cast<const EntryWalk*>(context);
    return WalkThunks(image, dll, lookup, slots, walk.visit, walk.context, stopped);
}

struct DllList {
    const char** names;
    int capacity;
    int count;
};

bool CollectDll(const Image& /*image*/, const char* dll, size_t /*lookup*/, size_t /*slots*/,
                void* context, bool* /*stopped*/) {
    DllList& list = *static_cast<DllList*>(context);
    if (list.count < list.capacity) list.names[list.count] = dll;
    ++list.count;
    return true;
}

}  // namespace

bool ImportTableWalk(const void* image, ImportVisitor visit, void* context) {
    EntryWalk walk = {visit, context};
    return WalkDescriptors(image, WalkDllEntries, &walk);
}

int ImportTableDlls(const void* image, const char** names, int capacity) {
    DllList list = {names, capacity, 0};
    if (!WalkDescriptors(image, CollectDll, &list)) return -1;
    return list.count;
}

bool ImportTablePatch(void* image, const char* dll, const ImportReplacement* replacements,
                      int count, ImportPatchReport* report) {
    report->dllImported = false;
    report->patched = 0;
    report->unpatched = 0;
    report->unpatchedNames[0] = '\0';
    Patching patching = {dll, replacements, count, report};
    return ImportTableWalk(image, PatchEntry, &patching);
}

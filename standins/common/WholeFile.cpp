#include "standins/common/WholeFile.h"

#include "standins/common/CallText.h"
#include "standins/common/HostRuntime.h"

#if !VANTREL_WIN32
#include <sys/stat.h>
#endif

namespace {

// What the path names, asked before it is read: a directory opens as a
// file under glibc (its reads then fail) but not under msvcrt, and a
// device reads forever (/dev/zero) or as nothing (the null device, which
// Windows finds under a name such as "nul.scn").  msvcrt has no status of
// a device: a path without one that opens all the same is a device too.
enum class PathKind { File, Directory, Device, Unknown };  // Unknown: no status

PathKind KindOf(const char* path) {
#if VANTREL_WIN32
    RuntimeFileStatus status;
    if (_stat(path, &status) != 0) return PathKind::Unknown;
    const unsigned short kind = status.mode & kRuntimeKindMask;
    return kind == kRuntimeFileMode        ? PathKind::File
           : kind == kRuntimeDirectoryMode ? PathKind::Directory
                                           : PathKind::Device;
#else
    struct stat status;
    if (stat(path, &status) != 0) return PathKind::Unknown;
    return S_ISREG(status.st_mode)   ? PathKind::File
           : S_ISDIR(status.st_mode) ? PathKind::Directory
                                     : PathKind::Device;
#endif
}

bool Refuse(const char* path, const char* why, char* problem, size_t problemSize) {
    CallTextCopy(problem, problemSize, "cannot read ");
    CallTextAppendQuoted(problem, problemSize, path, static_cast<int>(strlen(path)));
    CallTextAppend(problem, problemSize, ": ");
    CallTextAppend(problem, problemSize, why);
    return false;
}

}  // namespace

bool ReadWholeFile(const char* path, WholeFile* file, char* problem, size_t problemSize) {
    file->text = nullptr;
    file->size = 0;
    const PathKind kind = KindOf(path);
    if (kind == PathKind::Directory)
        return Refuse(path, "it is a directory, not a file", problem, problemSize);
    if (kind == PathKind::Device)
        return Refuse(path, "it is a device, not a file", problem, problemSize);
    FILE* stream = fopen(path, "rb");
    if (stream == nullptr)
        return Refuse(path, "no such file, or it cannot be opened", problem, problemSize);
    if (kind == PathKind::Unknown) {
        fclose(stream);
        return Refuse(path, "it is a device, not a file", problem, problemSize);
    }
    size_t size = 0;
    size_t capacity = 0;
    char* text = nullptr;
    const char* why = nullptr;
    for (;;) {
        // The block doubles as it fills, with a byte for the terminator,
        // and stops growing once it holds more than the most.
        if (size == capacity) {
            if (capacity > kScenarioFileMostBytes) break;
            const size_t grown = capacity == 0 ? 65536 : capacity * 2;
            char* larger = static_cast<char*>(realloc(text, grown + 1));
            if (larger == nullptr) {
                why = "out of memory";
                break;
            }
            text = larger;
            capacity = grown;
        }
        const size_t read = fread(text + size, 1, capacity - size, stream);
        size += read;
        if (read == 0) break;
    }
    if (why == nullptr && ferror(stream) != 0) why = "the read failed";
    fclose(stream);
    char most[96];
    if (why == nullptr && size > kScenarioFileMostBytes) {
        CallTextFormat(most, sizeof most,
                       "it holds more than %lu bytes, the most a scenario file may",
                       static_cast<unsigned long>(kScenarioFileMostBytes));
        why = most;
    }
    if (why != nullptr) {
        free(text);
        return Refuse(path, why, problem, problemSize);
    }
    // The first pass of the loop made the block.
    text[size] = '\0';
    file->text = text;
    file->size = size;
    return true;
}

#include "standins/common/WholeFile.h"

#include "standins/common/HostRuntime.h"

char* ReadWholeFile(const char* path, size_t most) {
    FILE* file = fopen(path, "rb");
    if (file == nullptr) return nullptr;
    size_t size = 0;
    size_t capacity = 0;
    char* text = nullptr;
    bool whole = false;
    for (;;) {
        // The block doubles as it fills, with a byte for the terminator,
        // and stops growing once it holds more than most.
        if (size == capacity) {
            if (capacity > most) break;
            const size_t grown = capacity == 0 ? 65536 : capacity * 2;
            char* larger = static_cast<char*>(realloc(text, grown + 1));
            if (larger == nullptr) break;
            text = larger;
            capacity = grown;
        }
        const size_t read = fread(text + size, 1, capacity - size, file);
        size += read;
        if (read == 0) {
            whole = size <= most;
            break;
        }
    }
    fclose(file);
    if (!whole) {
        free(text);
        return nullptr;
    }
    text[size] = '\0';
    return text;
}

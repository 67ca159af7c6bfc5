#include "standins/scenario/TranscriptWindow.h"

#include "standins/scenario/ScenarioWords.h"

namespace {

// Where a held line's text lies in the byte ring.
struct Held {
    uint32_t start;
    uint32_t length;  // without the terminating NUL
};

// The lines lie in the byte ring in the order written, each in one piece:
// one that does not fit before the end starts again at the front.  So the
// bytes after the place of the next line belong to the oldest lines, and
// making room drops the oldest first.
struct Window {
    char bytes[kWindowBytes];
    Held held[kWindowLines];
    int first;       // the ring index of the oldest held line
    int count;       // lines held
    uint32_t at;     // where the next line's text goes
    uint64_t added;  // every line so far
};

Window& TheWindow() {
    static Window window;
    return window;
}

void DropOldest(Window& window) {
    window.first = (window.first + 1) % kWindowLines;
    --window.count;
}

bool Overlaps(const Held& held, uint32_t start, uint32_t size) {
    return held.start < start + size && start < held.start + held.length + 1;
}

}  // namespace

void TranscriptWindowAdd(const char* line) {
    Window& window = TheWindow();
    size_t length = strlen(line);
    if (length > static_cast<size_t>(kScenarioLineSize - 1)) length = kScenarioLineSize - 1;
    const uint32_t size = static_cast<uint32_t>(length) + 1;
    if (window.count == kWindowLines) DropOldest(window);
    if (window.at + size > kWindowBytes) {
        // The lines from here to the end are the oldest: they go first.
        while (window.count > 0 && window.held[window.first].start >= window.at) DropOldest(window);
        window.at = 0;
    }
    while (window.count > 0 && Overlaps(window.held[window.first], window.at, size))
        DropOldest(window);
    memcpy(window.bytes + window.at, line, length);
    window.bytes[window.at + length] = '\0';
    window.held[(window.first + window.count) % kWindowLines] =
        Held{window.at, static_cast<uint32_t>(length)};
    ++window.count;
    window.at += size;
    ++window.added;
}

uint64_t TranscriptWindowWritten() { return TheWindow().added; }

uint64_t TranscriptWindowOldest() {
    const Window& window = TheWindow();
    return window.added - static_cast<uint64_t>(window.count);
}

const char* TranscriptWindowLine(uint64_t serial) {
    const Window& window = TheWindow();
    if (serial < TranscriptWindowOldest() || serial >= window.added) return nullptr;
    const uint64_t back = serial - TranscriptWindowOldest();
    const Held& held = window.held[(window.first + static_cast<int>(back)) % kWindowLines];
    return window.bytes + held.start;
}

/*
 * Buffers two output streams, the transcript and the checks, and writes each to its named file or,
 * with none opened, to a standard handle. TranscriptWrite flushes after each line it writes, while
 * checks and notes gather until the buffer fills or ChecksFlush is called, so that call must come
 * before the process exits.
 */
#include "hosts/standin/OutputFiles.h"

#include "host/CRuntime.h"
#include "hosts/scenario/TranscriptFold.h"
#include "hosts/standin/Win32Api.h"

namespace {

// Every line goes out at once, so a crash of the module or of the host's
// dealings with it (a failed dynamic_cast throws) loses nothing before it.
struct Stream {
    FILE* file;
    DWORD stdHandle;
    char buffer[1 << 16];
    size_t used;
};

Stream transcript = {nullptr, kStdOutputHandle, {}, 0};
Stream checks = {nullptr, kStdErrorHandle, {}, 0};
// Never set back to true: one failed check decides ChecksPassed for the rest of the run.
bool allPassed = true;

void Flush(Stream& stream) {
    if (stream.used != 0) {
        if (stream.file != nullptr) {
            fwrite(stream.buffer, 1, stream.used, stream.file);
        } else {
            DWORD written = 0;
            WriteFile(GetStdHandle(stream.stdHandle), stream.buffer,
                      static_cast<DWORD>(stream.used), &written, nullptr);
        }
        stream.used = 0;
    }
    if (stream.file != nullptr) fflush(stream.file);
}

void Append(Stream& stream, const char* text) {
    for (; *text != '\0'; ++text) {
        // A full buffer is emptied first, so text of any length fits and may go out in several
        // pieces.
        if (stream.used == sizeof stream.buffer) Flush(stream);
        stream.buffer[stream.used++] = *text;
    }
}

bool Open(Stream& stream, const char* path) {
    // Binary mode keeps each newline a single byte, as it is when written to the standard handle.
    stream.file = fopen(path, "wb");
    return stream.file != nullptr;
}

}  // namespace

bool TranscriptOpen(const char* path) { return Open(transcript, path); }
bool ChecksOpen(const char* path) { return Open(checks, path); }

void TranscriptWrite(const char* line) {
    if (FoldLine(line)) return;
    Append(transcript, line);
    Append(transcript, "\n");
    Flush(transcript);
}

void TranscriptFlush() { Flush(transcript); }

void Check(bool ok, const char* what) {
    // Recorded ahead of the folding test, so a failure inside a repeated block still counts.
    if (!ok) allPassed = false;
    // A repeated block repeats its checks: only those that fail are told.
    if (ok && Fold().folding) return;
    Append(checks, "check ");
    Append(checks, what);
    Append(checks, ok ? ": ok\n" : ": FAILED\n");
}

void CheckNote(const char* what) {
    if (Fold().folding) return;
    Append(checks, "note ");
    Append(checks, what);
    Append(checks, "\n");
}

bool ChecksPassed() { return allPassed; }

void ProgressWrite(const char* line) {
    DWORD written = 0;
    WriteFile(GetStdHandle(kStdErrorHandle), line, static_cast<DWORD>(strlen(line)), &written,
              nullptr);
}
void ChecksFlush() { Flush(checks); }

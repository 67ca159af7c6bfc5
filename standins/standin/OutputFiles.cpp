/*
 * Text gathers in a stream's fixed buffer and reaches its file or standard handle on a flush,
 * asked for or forced by a full buffer. Transcript lines share one stream and are flushed one by
 * one until the transcript ends; progress lines bypass the buffer.
 */
#include "standins/standin/OutputFiles.h"

#include "host/CRuntime.h"
#include "standins/scenario/TranscriptTap.h"

namespace {

OutputStream transcript = {nullptr, kStdOutputHandle, {}, 0};
bool transcriptEnded = false;

}  // namespace

bool OutputOpen(OutputStream& stream, const char* path) {
    // A failed open leaves file null, so later flushes still go to the standard handle.
    stream.file = fopen(path, "wb");
    return stream.file != nullptr;
}

void OutputAppend(OutputStream& stream, const char* text) {
    for (; *text != '\0'; ++text) {
        // Makes room before storing: with 65536 bytes held, the next byte flushes them and lands
        // at index 0.
        if (stream.used == sizeof stream.buffer) OutputFlush(stream);
        stream.buffer[stream.used++] = *text;
    }
}

void OutputFlush(OutputStream& stream) {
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

bool TranscriptOpen(const char* path) { return OutputOpen(transcript, path); }

// Every line goes out at once, so a crash of the module or of the host's
// dealings with it (a failed dynamic_cast throws) loses nothing before it.
void TranscriptWrite(const char* line) {
    // After the end the tap is not called either; its false answer keeps a line out.
    if (transcriptEnded || !TranscriptTap(line)) return;
    OutputAppend(transcript, line);
    OutputAppend(transcript, "\n");
    OutputFlush(transcript);
}

void TranscriptFlush() { OutputFlush(transcript); }

void TranscriptEnd() {
    OutputFlush(transcript);
    transcriptEnded = true;
}

void ProgressWrite(const char* line) {
    DWORD written = 0;
    WriteFile(GetStdHandle(kStdErrorHandle), line, static_cast<DWORD>(strlen(line)), &written,
              nullptr);
}

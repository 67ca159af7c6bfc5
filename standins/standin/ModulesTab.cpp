#include "standins/standin/ModulesTab.h"

#include "module/LaunchpadStrings.h"
#include "standins/common/CallText.h"
#include "standins/common/HostCore.h"
#include "standins/standin/Checks.h"
#include "standins/standin/OutputFiles.h"
#include "standins/standin/Win32Api.h"

namespace {

// A string resource holds at most 65535 UTF-16 units, at most two bytes
// each in an ANSI code page: every string fits whole, none is cut.
char text[2 * 65535 + 1];
// Each byte of it written as at most four, after the key and a quote.
char line[4 * sizeof text + 64];

// The file name of the path, without its folders and without ".dll".
void EntryName(const char* path, char* name, size_t size) {
    const char* file = path;
    for (const char* at = path; *at != '\0'; ++at)
        if (*at == '/' || *at == '\\' || *at == ':') file = at + 1;
    CallTextCopy(name, size, file);
    const size_t length = strlen(name);
    if (length > 4 && _stricmp(name + length - 4, ".dll") == 0) name[length - 4] = '\0';
}

// `key "value"`, the value's line breaks and other bytes made visible.
void WriteQuoted(const char* key, const char* value) {
    static const char hex[] = "0123456789abcdef";
    size_t used = 0;
    for (; *key != '\0'; ++key) line[used++] = *key;
    line[used++] = ' ';
    line[used++] = '"';
    for (; *value != '\0'; ++value) {
        const unsigned char c = static_cast<unsigned char>(*value);
        const char named = c == '\r' ? 'r' : c == '\n' ? 'n' : c == '\t' ? 't' : '\0';
        if (named != '\0') {
            line[used++] = '\\';
            line[used++] = named;
        } else if (c == '"' || c == '\\') {
            line[used++] = '\\';
            line[used++] = static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            line[used++] = '\\';
            line[used++] = 'x';
            line[used++] = hex[c >> 4];
            line[used++] = hex[c & 15];
        } else {
            line[used++] = static_cast<char>(c);
        }
    }
    line[used++] = '"';
    line[used] = '\0';
    TranscriptWrite(line);
}

// The string as the Launchpad reads it into text; false when the module
// has none (LoadString copies nothing: absent, or empty, which a string
// table cannot tell apart).
bool ReadString(HINSTANCE module, UINT id) {
    const int length = LoadStringA(module, id, text, static_cast<int>(sizeof text));
    if (length <= 0) text[0] = '\0';
    return length > 0;
}

// Says why nothing is shown; the answer is the exit code of a command line
// or a file the tab cannot use.
int Refuse(const char* why) {
    ProgressWrite(why);
    ProgressWrite("\n");
    CheckNote(why);
    ChecksFlush();
    return 2;
}

// What the tab shows of the module file at path.
int Show(const char* path) {
    ForgetInitLib();
    HINSTANCE module = LoadLibraryExA(path, nullptr, kLoadLibraryAsDatafile);
    Check(module != nullptr, "the module loads as a data file");
    if (module == nullptr) return Refuse("the module does not load as a data file");

    char name[260];
    EntryName(path, name, sizeof name);
    WriteQuoted("name", name);

    char note[128];
    if (ReadString(module, IDS_MODULE_CATEGORY)) {
        WriteQuoted("category", text);
    } else {
        CallTextFormat(note, sizeof note, "no string %d: the module goes under Miscellaneous",
                       IDS_MODULE_CATEGORY);
        CheckNote(note);
        WriteQuoted("category", "Miscellaneous");
    }
    if (!ReadString(module, IDS_MODULE_DESCRIPTION)) {
        CallTextFormat(note, sizeof note, "no string %d: the info pane stays empty",
                       IDS_MODULE_DESCRIPTION);
        CheckNote(note);
    }
    WriteQuoted("description", text);
    TranscriptFlush();

    Check(FreeLibrary(module) != 0, "the module unloads");
    // A module whose code ran would have handed its handle to InitLib and
    // registered its mode.
    Check(!InitLibCalled() && CurrentRegistration() == nullptr,
          "the data-file load ran none of the module's code");
    ChecksFlush();
    return ChecksPassed() ? 0 : 1;
}

}  // namespace

int ModulesTabMain(const char* dllPath, int argc, char** argv) {
    for (int i = 0; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (strcmp(argv[i], "--dll") == 0 && hasValue) {
            dllPath = argv[++i];
        } else if (strcmp(argv[i], "--out") == 0 && hasValue) {
            if (!TranscriptOpen(argv[++i])) return Refuse("cannot write the transcript file");
        } else if (strcmp(argv[i], "--checks") == 0 && hasValue) {
            if (!ChecksOpen(argv[++i])) return Refuse("cannot write the checks file");
        } else {
            return Refuse(
                "usage: Orbiter.exe --modules-tab [--dll PATH] [--out FILE] [--checks FILE]");
        }
    }
    return Show(dllPath);
}

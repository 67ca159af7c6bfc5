/*
 * Stands in for the C runtime and GDI functions: each wrapper notes the function's name and
 * arguments, then makes the real call and returns its result. Input bytes are copied before the
 * call; for the C string and memory writers, the output bytes are added to the same note
 * afterwards. CallRecorderStart empties the shared list and switches noting on, and
 * CallRecorderStop switches it off and hands the list over. The problem text outlives the stop, so
 * a caller can check it before using the calls. There is one such state, so one recording runs at
 * a time.
 */
#include "bench/null/CallRecorder.h"

#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "host/Gdi.h"

namespace {

typedef RecordedArgument::Kind Kind;

// While this is false the wrappers still make their calls but note nothing.
bool recording = false;
std::vector<RecordedCall> calls;
// Empty as long as every call of the recording could be noted in full.
std::string problem;

// The bytes of a text that ends at its NUL, or after at most limit bytes.
std::string TextBytes(const char* text, size_t limit) {
    // The limit is tested before the byte is read, so a text without a NUL is not read past it:
    // "abc" with limit 2 gives "ab".
    size_t length = 0;
    while (length < limit && text[length] != '\0') ++length;
    return std::string(text, length);
}

const size_t kNoLimit = SIZE_MAX;

RecordedArgument Real(double value) {
    RecordedArgument argument;
    argument.kind = Kind::Real;
    argument.real = value;
    return argument;
}

// Kept apart from Real so that the replay passes a float literal and the check compares the
// float's own bits.
RecordedArgument Single(float value) {
    RecordedArgument argument;
    argument.kind = Kind::Single;
    argument.single = value;
    return argument;
}

// The value is widened to long long; the kind remembers the original type, from which the replay
// picks the literal's suffix (none, L or LL).
RecordedArgument Signed(Kind kind, long long value) {
    RecordedArgument argument;
    argument.kind = kind;
    argument.integer = value;
    return argument;
}

RecordedArgument Integer(int value) { return Signed(Kind::Integer, value); }

RecordedArgument Natural(Kind kind, unsigned long long value) {
    RecordedArgument argument;
    argument.kind = kind;
    argument.word = value;
    return argument;
}

RecordedArgument Unsigned(unsigned long long value) { return Natural(Kind::Unsigned, value); }
RecordedArgument Size(size_t value) { return Natural(Kind::Size, value); }

RecordedArgument Pointer(Kind kind, const void* address) {
    RecordedArgument argument;
    // A null pointer changes kind but keeps its place in the list, so argument indexes stay valid
    // and the replay passes nullptr there.
    argument.kind = address == nullptr ? Kind::Null : kind;
    argument.address = reinterpret_cast<uintptr_t>(address);
    return argument;
}

// What the callee read: the bytes are taken before the call.
RecordedArgument Text(const char* text, size_t limit) {
    RecordedArgument argument = Pointer(Kind::Text, text);
    // Kept with the bytes so that the replay writer can tell whether a reader with this limit
    // would find the same text in its own buffer.
    argument.readLimit = limit;
    if (text != nullptr) argument.bytes = TextBytes(text, limit);
    return argument;
}

// Noted as Text, but by count alone: a NUL among the bytes is data and does not end them.
RecordedArgument Bytes(const void* data, size_t count) {
    RecordedArgument argument = Pointer(Kind::Text, data);
    argument.readLimit = count;
    argument.stopsAtNul = false;
    if (data != nullptr) argument.bytes.assign(static_cast<const char*>(data), count);
    return argument;
}

// Where the callee writes; what it left is noted after the call.
RecordedArgument Buffer(void* buffer, size_t capacity) {
    RecordedArgument argument = Pointer(Kind::Buffer, buffer);
    // The replay sizes its local array by the largest capacity noted for an address.
    argument.capacity = capacity;
    return argument;
}

RecordedArgument Device(HDC dc) { return Pointer(Kind::Device, dc); }
RecordedArgument Object(HGDIOBJ object) { return Pointer(Kind::Object, object); }

// Runs before the real call, which may overwrite the memory the arguments point to. The note owns
// copies of the bytes, so later writes do not change it.
void Note(const char* function, std::vector<RecordedArgument> arguments) {
    if (!recording) return;
    RecordedCall call;
    call.function = function;
    call.arguments = std::move(arguments);
    calls.push_back(std::move(call));
}

// The last noted call's buffer argument, to fill in after the call.
RecordedArgument* LastBuffer(size_t index) {
    // Needs a Note just before it in the same recording. The pointer is good until the next Note,
    // which may move the vector's elements; null means that nothing is being recorded.
    if (!recording) return nullptr;
    return &calls.back().arguments[index];
}

void Problem(const std::string& what) {
    // Keeps the first problem, since later ones may only follow from it.
    if (recording && problem.empty()) problem = what;
}

// Notes the arguments a format takes, read from a copy of the list: false
// at a conversion the recorder does not read, whose argument's type it
// cannot know.
bool NoteFormatArguments(const char* format, va_list list, std::vector<RecordedArgument>& out) {
    va_list args;
    // The caller still needs its own list for vsnprintf; reading from that one would use up its
    // arguments.
    va_copy(args, list);
    bool read = true;
    for (const char* p = format; *p != '\0' && read; ++p) {
        if (*p != '%') continue;
        const char* start = p++;
        // "%%" prints a percent sign and takes no argument.
        if (*p == '%') continue;
        while (*p != '\0' && strchr("-+ #0", *p) != nullptr) ++p;
        // A width given as * is an int argument of its own and comes before the value, so skipping
        // it would put every later read out of step.
        if (*p == '*') {
            out.push_back(Integer(va_arg(args, int)));
            ++p;
        }
        while (*p >= '0' && *p <= '9') ++p;
        // Matters for %s: without a precision the text is read to its NUL, while "%.3s" reads at
        // most 3 bytes and may name a text that has no NUL.
        size_t precision = kNoLimit;
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                const int given = va_arg(args, int);
                out.push_back(Integer(given));
                // A negative precision counts as none given, as in printf.
                precision = given < 0 ? kNoLimit : static_cast<size_t>(given);
                ++p;
            } else {
                // A dot without digits means precision 0; for ".12" the loop goes 0, 1, 12.
                precision = 0;
                for (; *p >= '0' && *p <= '9'; ++p)
                    precision = precision * 10 + static_cast<size_t>(*p - '0');
            }
        }
        int longs = 0;
        bool size = false;
        // Only l and z are read as length letters. An h or L stays where it is, is taken for the
        // conversion and ends as a problem.
        for (; *p == 'l' || *p == 'z'; ++p) {
            if (*p == 'l') ++longs;
            if (*p == 'z') size = true;
        }
        const char conversion = *p;
        // Must come before the strchr tests: strchr also finds the terminating NUL, so a format
        // ending inside a conversion would pass for a %f.
        if (conversion == '\0') break;
        // %lf is %f: the l changes nothing for a double.
        if (strchr("fFeEgGaA", conversion) != nullptr && !size && longs <= 1) {
            out.push_back(Real(va_arg(args, double)));
        } else if ((conversion == 'd' || conversion == 'i') && !size && longs == 0) {
            out.push_back(Integer(va_arg(args, int)));
        } else if ((conversion == 'd' || conversion == 'i') && !size && longs == 1) {
            out.push_back(Signed(Kind::Long, va_arg(args, long)));
        } else if ((conversion == 'd' || conversion == 'i') && !size && longs == 2) {
            out.push_back(Signed(Kind::LongLong, va_arg(args, long long)));
        } else if (conversion == 'c' && !size && longs == 0) {
            // A char passes through the variable arguments as an int.
            out.push_back(Integer(va_arg(args, int)));
        } else if (strchr("uxXo", conversion) != nullptr && longs == 0) {
            if (size)
                out.push_back(Size(va_arg(args, size_t)));
            else
                out.push_back(Unsigned(va_arg(args, unsigned)));
        } else if (conversion == 's' && !size && longs == 0) {
            out.push_back(Text(va_arg(args, const char*), precision));
        } else {
            // The size of the unread argument is unknown, so the walk stops instead of reading
            // later ones from the wrong place.
            read = false;
        }
        // p still stands on the conversion letter, so the message shows the whole conversion, such
        // as "%5lu".
        if (!read)
            Problem("snprintf with a conversion the recorder does not read: " +
                    std::string(start, p + 1));
    }
    va_end(args);
    return read;
}

}  // namespace

void CallRecorderStart() {
    calls.clear();
    problem.clear();
    recording = true;
}

// The swap leaves the shared list empty without copying the calls. The problem is left alone for
// CallRecorderProblem.
std::vector<RecordedCall> CallRecorderStop() {
    recording = false;
    std::vector<RecordedCall> taken;
    taken.swap(calls);
    return taken;
}

// The reference is to the shared text, which the next CallRecorderStart clears.
const std::string& CallRecorderProblem() { return problem; }

// Spells bytes as a C++ string literal, used in the generated source as well as in messages. A
// newline becomes \012, so the literal stays on one line.
std::string RecordedQuoted(const std::string& bytes) {
    std::string quoted = "\"";
    for (const char c : bytes) {
        // Without the cast a char above 0x7f could be negative and print as a much longer octal
        // number; byte 0xb0 gives \260.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
            quoted += c;
        } else {
            char escape[8];
            // An octal escape ends after three digits, so a digit that follows stays a character
            // of its own: NUL and then "7" is spelled \0007.
            snprintf(escape, sizeof escape, "\\%03o", byte);
            quoted += escape;
        }
    }
    return quoted + "\"";
}

std::string RecordedCallText(const RecordedCall& call) {
    std::string text = call.function + "(";
    for (size_t i = 0; i < call.arguments.size(); ++i) {
        const RecordedArgument& argument = call.arguments[i];
        char value[64] = "";
        switch (argument.kind) {
        case Kind::Real:
            // 17 significant digits tell any two finite doubles apart, and 9 do so for floats; 0.1
            // shows as 0.10000000000000001.
            snprintf(value, sizeof value, "%.17g", argument.real);
            break;
        case Kind::Single:
            snprintf(value, sizeof value, "%.9gf", static_cast<double>(argument.single));
            break;
        case Kind::Integer:
        case Kind::Long:
        case Kind::LongLong:
            snprintf(value, sizeof value, "%lld", argument.integer);
            break;
        case Kind::Unsigned:
        case Kind::Size:
            snprintf(value, sizeof value, "%llu", argument.word);
            break;
        case Kind::Null:
            snprintf(value, sizeof value, "null");
            break;
        case Kind::Device:
        case Kind::Object:
            snprintf(value, sizeof value, "%s@%#llx",
                     argument.kind == Kind::Device ? "dc" : "object",
                     static_cast<unsigned long long>(argument.address));
            break;
        // Appended after the switch, because quoted bytes can be longer than value.
        case Kind::Text:
        case Kind::Buffer:
            break;
        }
        if (i != 0) text += ", ";
        if (argument.kind == Kind::Text)
            text += RecordedQuoted(argument.bytes);
        else if (argument.kind == Kind::Buffer)
            text += "[" + (argument.readsBefore ? RecordedQuoted(argument.before) + " -> " : "") +
                    RecordedQuoted(argument.bytes) + "]";
        else
            text += value;
    }
    return text + ")";
}

// ---- the renamed calls ----------------------------------------------------

extern "C" {

// The pattern of all the wrappers: note first, call second, and pass the result on without noting
// it.
double NullRecorded_sin(double x) {
    Note("sin", {Real(x)});
    return sin(x);
}

double NullRecorded_cos(double x) {
    Note("cos", {Real(x)});
    return cos(x);
}

double NullRecorded_sqrt(double x) {
    Note("sqrt", {Real(x)});
    return sqrt(x);
}

double NullRecorded_atan2(double y, double x) {
    Note("atan2", {Real(y), Real(x)});
    return atan2(y, x);
}

size_t NullRecorded_strlen(const char* text) {
    Note("strlen", {Text(text, kNoLimit)});
    return strlen(text);
}

char* NullRecorded_strncpy(char* destination, const char* source, size_t count) {
    Note("strncpy", {Buffer(destination, count), Text(source, count), Size(count)});
    char* result = strncpy(destination, source, count);
    // strncpy fills all count bytes, padding with NULs, so the whole range is taken: "N" with
    // count 4 leaves "N" and three NULs. A source of 4 or more characters leaves no NUL at all.
    if (RecordedArgument* written = LastBuffer(0)) written->bytes.assign(destination, count);
    return result;
}

char* NullRecorded_strncat(char* destination, const char* source, size_t count) {
    RecordedArgument buffer = Buffer(destination, 0);
    buffer.readsBefore = true;
    // strncat looks for the end of the destination, so the old text is an input too and has to be
    // taken before the call changes it.
    buffer.before = TextBytes(destination, kNoLimit);
    // Room for the old text, at most count more bytes and the NUL: 3 characters and a count of 4
    // need 8.
    buffer.capacity = buffer.before.size() + count + 1;
    Note("strncat", {buffer, Text(source, count), Size(count)});
    char* result = strncat(destination, source, count);
    if (RecordedArgument* written = LastBuffer(0))
        written->bytes = TextBytes(destination, kNoLimit);
    return result;
}

int NullRecorded_snprintf(char* buffer, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vector<RecordedArgument> arguments = {Buffer(buffer, size), Size(size),
                                               Text(format, kNoLimit)};
    // The result is not needed here: a conversion that cannot be read has set the problem, and the
    // call is still made below.
    if (recording) NoteFormatArguments(format, args, arguments);
    Note("snprintf", std::move(arguments));
    const int result = vsnprintf(buffer, size, format, args);
    va_end(args);
    if (RecordedArgument* written = LastBuffer(0))
        if (size != 0) written->bytes = TextBytes(buffer, size);
    return result;
}

void* NullRecorded_memcpy(void* destination, const void* source, size_t count) {
    Note("memcpy", {Buffer(destination, count), Bytes(source, count), Size(count)});
    void* result = memcpy(destination, source, count);
    // Taken by count, since copied bytes may hold NULs or lack one at the end.
    if (RecordedArgument* written = LastBuffer(0))
        written->bytes.assign(static_cast<const char*>(destination), count);
    return result;
}

void* NullRecorded_memset(void* destination, int value, size_t count) {
    Note("memset", {Buffer(destination, count), Integer(value), Size(count)});
    void* result = memset(destination, value, count);
    if (RecordedArgument* written = LastBuffer(0))
        written->bytes.assign(static_cast<const char*>(destination), count);
    return result;
}

// The new pen's handle is not noted. A replay knows only the scene's objects, so ReplaySource
// refuses a later call that passes a pen from outside them.
HPEN NullRecorded_CreatePen(int style, int width, COLORREF color) {
    Note("CreatePen", {Integer(style), Integer(width), Unsigned(color)});
    return CreatePen(style, width, color);
}

BOOL NullRecorded_DeleteObject(HGDIOBJ object) {
    Note("DeleteObject", {Object(object)});
    return DeleteObject(object);
}

HGDIOBJ NullRecorded_SelectObject(HDC dc, HGDIOBJ object) {
    Note("SelectObject", {Device(dc), Object(object)});
    return SelectObject(dc, object);
}

HGDIOBJ NullRecorded_GetCurrentObject(HDC dc, UINT type) {
    Note("GetCurrentObject", {Device(dc), Unsigned(type)});
    return GetCurrentObject(dc, type);
}

// A null previous is noted as Null and replayed as nullptr.
BOOL NullRecorded_MoveToEx(HDC dc, int x, int y, void* previous) {
    // The previous position is a POINT, two ints.
    Note("MoveToEx", {Device(dc), Integer(x), Integer(y), Buffer(previous, 2 * sizeof(int))});
    return MoveToEx(dc, x, y, previous);
}

BOOL NullRecorded_LineTo(HDC dc, int x, int y) {
    Note("LineTo", {Device(dc), Integer(x), Integer(y)});
    return LineTo(dc, x, y);
}

BOOL NullRecorded_AngleArc(HDC dc, int x, int y, DWORD radius, float startAngle, float sweepAngle) {
    Note("AngleArc", {Device(dc), Integer(x), Integer(y), Unsigned(radius), Single(startAngle),
                      Single(sweepAngle)});
    return AngleArc(dc, x, y, radius, startAngle, sweepAngle);
}

BOOL NullRecorded_TextOutA(HDC dc, int x, int y, const char* text, int length) {
    // TextOutA goes by length and needs no NUL. A negative length cast directly would become a
    // huge count, so it reads no bytes here, while the length itself is noted as passed.
    const size_t count = length > 0 ? static_cast<size_t>(length) : 0;
    RecordedArgument shown = Bytes(text, count);
    Note("TextOutA", {Device(dc), Integer(x), Integer(y), shown, Integer(length)});
    return TextOutA(dc, x, y, text, length);
}

COLORREF NullRecorded_SetTextColor(HDC dc, COLORREF color) {
    Note("SetTextColor", {Device(dc), Unsigned(color)});
    return SetTextColor(dc, color);
}

}  // extern "C"

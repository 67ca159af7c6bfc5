#include "bench/native/ReplaySource.h"

#include <limits.h>
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <map>
#include <sstream>

namespace {

typedef RecordedArgument::Kind Kind;

// A buffer of the module's that the replay keeps in a local array of its
// own, and the bytes it holds from its start (a NUL included where the
// last writer wrote one); unknown until something is written.
struct Scratch {
    std::string name;
    size_t size = 1;
    bool known = false;
    std::string holds;
};

// What a reader of `argument` finds in the bytes `holds`, or false when
// they end before the reader would stop.
bool ReadFrom(const std::string& holds, const RecordedArgument& argument, std::string& read) {
    const size_t limit = argument.readLimit;
    size_t length = 0;
    while (length < limit) {
        if (length == holds.size()) return false;
        if (argument.stopsAtNul && holds[length] == '\0') break;
        ++length;
    }
    read = holds.substr(0, length);
    return true;
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char text[128];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

std::string RealLiteral(double value) {
    if (isfinite(value)) return Format("%a", value);
    unsigned long long bits;
    memcpy(&bits, &value, sizeof bits);
    return Format("DoubleFromBits(0x%016llxull)", bits);
}

std::string SingleLiteral(float value) {
    if (isfinite(value)) return Format("%af", static_cast<double>(value));
    unsigned bits;
    memcpy(&bits, &value, sizeof bits);
    return Format("FloatFromBits(0x%08xu)", bits);
}

std::string SignedLiteral(long long value, const char* suffix) {
    // The most negative value has no literal of its own.
    if (value == LLONG_MIN) return Format("(-%lld%s - 1)", -(value + 1), suffix);
    return Format("%lld%s", value, suffix);
}

std::string FunctionName(const std::string& caseName) {
    std::string name = "Replay";
    for (const char c : caseName)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) name += c;
    return name;
}

class CaseWriter {
  public:
    CaseWriter(const CaseRecording& recording, std::string& problem)
        : recording_(recording), problem_(problem) {}

    bool Write(std::ostream& out) {
        FindBuffers();
        std::ostringstream body;
        for (const RecordedCall& call : recording_.calls)
            if (!WriteCall(call, body)) return false;
        out << "// " << recording_.name << ": " << recording_.calls.size() << " library calls.\n"
            << "void " << FunctionName(recording_.name) << "(const ReplayHandles&"
            << (usesHandles_ ? " h" : "") << ") {\n";
        for (const auto& entry : scratches_)
            out << "    char " << entry.second.name << "[" << entry.second.size << "];\n";
        out << body.str() << "}\n\n";
        return true;
    }

  private:
    // Every address that a call writes through is a buffer of the module's,
    // and so is every read of that address, wherever it comes.
    void FindBuffers() {
        for (const RecordedCall& call : recording_.calls)
            for (const RecordedArgument& argument : call.arguments)
                if (argument.kind == Kind::Buffer) {
                    Scratch& scratch = scratches_[argument.address];
                    if (scratch.name.empty())
                        scratch.name = "b" + std::to_string(scratches_.size() - 1);
                    Grow(scratch, argument.capacity);
                    if (argument.readsBefore) Grow(scratch, argument.before.size() + 1);
                }
        for (const RecordedCall& call : recording_.calls)
            for (const RecordedArgument& argument : call.arguments) {
                auto found = scratches_.find(argument.address);
                if (argument.kind == Kind::Text && found != scratches_.end())
                    Grow(found->second, argument.bytes.size() + 1);
            }
    }

    static void Grow(Scratch& scratch, size_t size) {
        if (size > scratch.size) scratch.size = size;
    }

    // Makes sure the scratch holds what the module's buffer held when the
    // callee read it; a preset when the library calls did not put it there.
    void BeforeRead(Scratch& scratch, const RecordedArgument& reader, const std::string& bytes,
                    std::ostream& out) {
        std::string read;
        if (scratch.known && ReadFrom(scratch.holds, reader, read) && read == bytes) return;
        out << "    Preset(" << scratch.name << ", " << RecordedQuoted(bytes) << ", "
            << bytes.size() << ");\n";
        scratch.known = true;
        scratch.holds = bytes + '\0';
    }

    bool Fail(const RecordedCall& call, const std::string& what) {
        problem_ = recording_.name + ": " + RecordedCallText(call) + ": " + what;
        return false;
    }

    bool WriteCall(const RecordedCall& call, std::ostream& out) {
        std::string arguments;
        std::string comment;
        for (size_t i = 0; i < call.arguments.size(); ++i) {
            const RecordedArgument& argument = call.arguments[i];
            std::string spelled, shown;
            if (!Spell(call, argument, out, spelled, shown)) return false;
            arguments += (i == 0 ? "" : ", ") + spelled;
            comment += (i == 0 ? "" : ", ") + shown;
        }
        out << "    Keep(" << call.function << "(" << arguments << "));";
        if (comment != arguments) out << "  // " << call.function << "(" << comment << ")";
        out << "\n";
        usesHandles_ = usesHandles_ || arguments.find("h.") != std::string::npos;
        for (const RecordedArgument& argument : call.arguments)
            if (argument.kind == Kind::Buffer) {
                Scratch& scratch = scratches_[argument.address];
                scratch.known = true;
                scratch.holds = argument.bytes;
                // The string writers end what they wrote with a NUL.
                if (call.function == "snprintf" || call.function == "strncat")
                    scratch.holds += '\0';
            }
        return true;
    }

    bool Spell(const RecordedCall& call, const RecordedArgument& argument, std::ostream& out,
               std::string& spelled, std::string& shown) {
        switch (argument.kind) {
        case Kind::Real:
            spelled = RealLiteral(argument.real);
            shown = Format("%.17g", argument.real);
            return true;
        case Kind::Single:
            spelled = SingleLiteral(argument.single);
            shown = Format("%.9g", static_cast<double>(argument.single));
            return true;
        case Kind::Integer:
            spelled = shown = SignedLiteral(argument.integer, "");
            return true;
        case Kind::Long:
            spelled = shown = SignedLiteral(argument.integer, "L");
            return true;
        case Kind::LongLong:
            spelled = shown = SignedLiteral(argument.integer, "LL");
            return true;
        case Kind::Unsigned:
            spelled = shown = Format("%lluu", argument.word);
            return true;
        case Kind::Size:
            spelled = Format("size_t{%llu}", argument.word);
            shown = Format("%llu", argument.word);
            return true;
        case Kind::Null:
            spelled = shown = "nullptr";
            return true;
        case Kind::Device:
            if (argument.address != reinterpret_cast<uintptr_t>(recording_.handles.dc))
                return Fail(call, "a device context that is not the scene's");
            spelled = shown = "h.dc";
            return true;
        case Kind::Object:
            for (int i = 0; i < kReplayObjects; ++i)
                if (argument.address ==
                    reinterpret_cast<uintptr_t>(recording_.handles.objects[i])) {
                    spelled = shown = "h.objects[" + std::to_string(i) + "]";
                    return true;
                }
            return Fail(call, "an object that is none of the scene's");
        case Kind::Buffer: {
            Scratch& scratch = scratches_[argument.address];
            if (argument.readsBefore) {
                RecordedArgument reader;
                BeforeRead(scratch, reader, argument.before, out);
            }
            spelled = shown = scratch.name;
            return true;
        }
        case Kind::Text: {
            auto found = scratches_.find(argument.address);
            if (found == scratches_.end()) {
                spelled = shown = RecordedQuoted(argument.bytes);
                return true;
            }
            BeforeRead(found->second, argument, argument.bytes, out);
            spelled = shown = found->second.name;
            return true;
        }
        }
        return Fail(call, "an argument of no known kind");
    }

    const CaseRecording& recording_;
    std::string& problem_;
    std::map<uintptr_t, Scratch> scratches_;
    bool usesHandles_ = false;
};

}  // namespace

std::string ReplaySource(const std::vector<CaseRecording>& cases, std::string& problem) {
    std::ostringstream out;
    out << "// The library calls of the benchmark cases, as the null host recorded them\n"
           "// from a recording copy of the module.  Written by vantrel_bench_record at\n"
           "// build time; do not edit.\n"
           "#include \"bench/native/Replay.h\"\n\n"
           "namespace {\n\n";
    for (const CaseRecording& recording : cases) {
        CaseWriter writer(recording, problem);
        if (!writer.Write(out)) return "";
    }
    out << "}  // namespace\n\nconst RecordedReplay kRecordedReplays[] = {\n";
    for (const CaseRecording& recording : cases)
        out << "    {\"" << recording.name << "\", " << FunctionName(recording.name) << ", "
            << recording.calls.size() << "},\n";
    out << "};\nconst int kRecordedReplayCount = " << cases.size() << ";\n";
    return out.str();
}

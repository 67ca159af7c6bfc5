/*
 * Runs an object-file tool through the shell and turns the text it prints into maps, sets and
 * lists. RunReadObj and RunTool return the captured output, which the caller hands to the parser
 * that fits the options used. The parsers share no state: each walks its text line by line and
 * remembers at most the enclosing module, block or resource. A failed run gives empty text and
 * empty text gives an empty result, so the result alone does not tell a failure from a dump with
 * no matching lines.
 */
#include "ReadObj.h"

#include <cstdio>
#include <sstream>

namespace dllcheck {

namespace {

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    // Text of blanks only must leave here, since substr throws when it starts at npos.
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// "Symbol: name (ordinal)" and "Name: text" lines carry the value after
// the first ": ".
std::string ValueOf(const std::string& line, const std::string& key) {
    // An empty result stands both for another key and for a key without a value: trimming turns
    // "Name: " into "Name:", which no longer matches the prefix. Callers treat the two alike.
    const std::string trimmed = Trim(line);
    const std::string prefix = key + ": ";
    if (trimmed.compare(0, prefix.size(), prefix) != 0) return {};
    return trimmed.substr(prefix.size());
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::string RunReadObj(const std::string& options, const std::string& path) {
    return RunTool(VANTREL_READOBJ, options, path);
}

std::string RunTool(const std::string& tool, const std::string& options, const std::string& path) {
    // The options stay unquoted so that the shell splits them into separate switches, while the
    // quotes keep a path with blanks as one argument. Error text joins the output through 2>&1.
    const std::string command = tool + " " + options + " '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    std::string output;
    char chunk[4096];
    size_t read = 0;
    while ((read = fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, read);
    // The pipe has been read to its end by now, so the tool is not left waiting on a full pipe. A
    // nonzero status discards whatever was captured, so partial output is not parsed.
    return pclose(pipe) == 0 ? output : std::string();
}

std::map<std::string, int> InstructionCounts(const std::string& disassembly) {
    std::map<std::string, int> counts;
    std::istringstream lines(disassembly);
    for (std::string line; std::getline(lines, line);) {
        // "10001000:      \tpushl\t%ebp": the mnemonic follows the address.
        const size_t colon = line.find(':');
        // Headings and labels such as "10001000 <f>:" have a colon but no tab after it, so they
        // are not counted.
        if (colon == std::string::npos || line.find('\t', colon) == std::string::npos) continue;
        std::istringstream words(line.substr(colon + 1));
        std::string mnemonic;
        // Only the first word is taken, so operands do not matter: the line above adds one to
        // "pushl". A new mnemonic starts from zero.
        if (words >> mnemonic) ++counts[mnemonic];
    }
    return counts;
}

std::map<std::string, std::string> HeaderFields(const std::string& dump) {
    std::map<std::string, std::string> fields;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        const std::string trimmed = Trim(line);
        // The first ": " splits the line, so a value may contain another: "A: b: c" gives key "A"
        // and value "b: c".
        const size_t colon = trimmed.find(": ");
        if (colon == std::string::npos) continue;
        // emplace leaves an existing entry alone; assigning through operator[] would let a later
        // header replace the value.
        fields.emplace(trimmed.substr(0, colon), trimmed.substr(colon + 2));
    }
    return fields;
}

std::map<std::string, std::set<std::string>> Imports(const std::string& dump) {
    std::map<std::string, std::set<std::string>> imports;
    std::istringstream lines(dump);
    std::string current;
    for (std::string line; std::getline(lines, line);) {
        const std::string name = ValueOf(line, "Name");
        if (!name.empty()) {
            current = name;
            // Creates the entry even if no symbol follows, so a module without named symbols still
            // shows up. A module listed twice shares one set.
            imports[current];
            continue;
        }
        std::string symbol = ValueOf(line, "Symbol");
        if (symbol.empty() || current.empty()) continue;
        // Searching from the end cuts only the last group: "Beep (12)" becomes "Beep".
        const size_t ordinal = symbol.rfind(" (");
        if (ordinal != std::string::npos) symbol.erase(ordinal);
        imports[current].insert(symbol);
    }
    return imports;
}

std::set<std::string> Exports(const std::string& dump) {
    std::set<std::string> exports;
    std::istringstream lines(dump);
    bool inExport = false;
    for (std::string line; std::getline(lines, line);) {
        const std::string trimmed = Trim(line);
        if (StartsWith(trimmed, "Export {")) inExport = true;
        // A lone "}" ends the block whatever it closes, so a name counts only if it comes before
        // the first such line.
        if (trimmed == "}") inExport = false;
        const std::string name = ValueOf(line, "Name");
        if (inExport && !name.empty()) exports.insert(name);
    }
    return exports;
}

std::vector<Resource> Resources(const std::string& dump) {
    std::vector<Resource> resources;
    // Carries the latest type, name and language from line to line. A second language under the
    // same name therefore inherits both outer numbers without their being printed again.
    Resource at;
    std::istringstream lines(dump);
    bool inData = false;
    for (std::string line; std::getline(lines, line);) {
        const std::string trimmed = Trim(line);
        // "Type: VERSIONINFO (ID 16) [", "Name: (ID 1) [", "Language: (ID 1033) [".
        for (auto [key, field] : {std::pair{"Type: ", &at.type}, std::pair{"Name: ", &at.name},
                                  std::pair{"Language: ", &at.language}}) {
            if (!StartsWith(trimmed, key)) continue;
            // stoul stops at the first character that is no digit, so "(ID 1033) [" gives 1033.
            const size_t id = trimmed.find("(ID ");
            *field = id == std::string::npos
                         ? 0
                         : static_cast<uint32_t>(std::stoul(trimmed.substr(id + 4)));
        }
        if (trimmed == "Data (") {
            inData = true;
            // The resource is added before its bytes are read, because the data lines below append
            // to resources.back(). Its data starts empty, as at.data is not filled.
            resources.push_back(at);
            continue;
        }
        if (!inData) continue;
        if (trimmed == ")") {
            inData = false;
            continue;
        }
        // "0000: 30023400 00005600 ...  |text|": bytes in file order.
        const size_t colon = trimmed.find(": ");
        const size_t bar = trimmed.find('|');
        if (colon == std::string::npos) continue;
        // Cuts off the text column, whose characters could pass for more words. In "0000: 3002
        // |0.|" the colon is at 4 and the bar at 11, so 5 characters from position 6 remain: "3002
        // ".
        std::istringstream words(trimmed.substr(
            colon + 2, bar == std::string::npos ? std::string::npos : bar - colon - 2));
        for (std::string word; words >> word;) {
            // Two digits make one byte, so "3002" appends 0x30 and then 0x02.
            for (size_t i = 0; i + 1 < word.size(); i += 2)
                resources.back().data.push_back(
                    static_cast<uint8_t>(std::stoul(word.substr(i, 2), nullptr, 16)));
        }
    }
    return resources;
}

}  // namespace dllcheck

/*
 * Decodes the bytes of a Windows version resource by walking its tree of nodes.
 * ParseVersionResource reads the root at offset 0 and descends with Children, which calls ReadNode
 * for each sibling within the parent's bounds. Nodes hold offsets, not bytes, so each call needs
 * the same byte vector. A bad root or fixed block leaves the result invalid, whereas a bad child
 * only ends its list of siblings.
 */
#include "VersionResource.h"

namespace dllcheck {

namespace {

// One node of the resource's tree: length, value length, type, key, value
// and children, each aligned to 32 bits from the start of the resource.
struct Node {
    // end is one past the node's last byte; value and children are already aligned.
    size_t begin = 0, end = 0;
    uint16_t valueLength = 0, type = 0;
    std::string key;
    size_t value = 0, children = 0;
};

// Low byte first: 34 02 reads as 0x0234. A word that does not fit in the data reads as 0, which
// ReadNode then rejects as a length.
uint16_t Word(const std::vector<uint8_t>& d, size_t at) {
    return at + 1 < d.size() ? static_cast<uint16_t>(d[at] | (d[at + 1] << 8)) : 0;
}

uint32_t DoubleWord(const std::vector<uint8_t>& d, size_t at) {
    return Word(d, at) | (static_cast<uint32_t>(Word(d, at + 2)) << 16);
}

// Rounds up to a multiple of four: 38 gives 40, and 40 stays 40.
size_t Align4(size_t at) { return (at + 3) & ~static_cast<size_t>(3); }

// UTF-16 text up to its NUL, narrowed (every key and value here is ASCII).
std::string Text(const std::vector<uint8_t>& d, size_t& at, size_t end) {
    std::string text;
    while (at + 1 < end) {
        const uint16_t c = Word(d, at);
        // Moves on before the NUL test, so that the caller's offset ends up behind the terminator,
        // where ReadNode looks for the value.
        at += 2;
        if (c == 0) break;
        text.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    return text;
}

bool ReadNode(const std::vector<uint8_t>& d, size_t begin, size_t limit, Node& node) {
    const uint16_t length = Word(d, begin);
    // Six bytes hold the three header words. The minimum also keeps Children moving forward, since
    // a length of 0 would repeat the same node forever.
    if (length < 6 || begin + length > limit) return false;
    node.begin = begin;
    node.end = begin + length;
    node.valueLength = Word(d, begin + 2);
    node.type = Word(d, begin + 4);
    size_t at = begin + 6;
    node.key = Text(d, at, node.end);
    node.value = Align4(at);
    // Text values count UTF-16 units, binary values bytes.
    const size_t valueBytes = node.type == 1 ? node.valueLength * 2u : node.valueLength;
    // With the value at 40, a text of 5 units ends at 50 and the children start at 52.
    node.children = Align4(node.value + valueBytes);
    return node.value <= node.end;
}

std::vector<Node> Children(const std::vector<uint8_t>& d, const Node& parent) {
    std::vector<Node> children;
    for (size_t at = parent.children; at < parent.end;) {
        Node child;
        if (!ReadNode(d, at, parent.end, child)) break;
        children.push_back(child);
        // A node's length may leave out the padding behind it, so the next sibling starts at the
        // rounded-up end.
        at = Align4(child.end);
    }
    return children;
}

}  // namespace

VersionResource ParseVersionResource(const std::vector<uint8_t>& d) {
    VersionResource result;
    Node root;
    if (!ReadNode(d, 0, d.size(), root) || root.key != "VS_VERSION_INFO") return result;
    if (root.valueLength < 52 || DoubleWord(d, root.value) != 0xFEEF04BD) return result;
    result.fileVersionMS = DoubleWord(d, root.value + 8);
    result.fileVersionLS = DoubleWord(d, root.value + 12);
    result.productVersionMS = DoubleWord(d, root.value + 16);
    result.productVersionLS = DoubleWord(d, root.value + 20);

    for (const Node& info : Children(d, root)) {
        if (info.key == "StringFileInfo") {
            for (const Node& table : Children(d, info)) {
                // Creates the table's entry even when it has no strings.
                auto& strings = result.stringTables[table.key];
                for (const Node& entry : Children(d, table)) {
                    // A copy, because Text advances the offset it is given.
                    size_t at = entry.value;
                    strings[entry.key] = Text(d, at, entry.end);
                }
            }
        } else if (info.key == "VarFileInfo") {
            for (const Node& var : Children(d, info)) {
                if (var.key != "Translation") continue;
                // The length counts bytes here, so a valueLength of 4 yields two words, one
                // language and code page pair.
                for (size_t at = var.value; at + 1 < var.value + var.valueLength; at += 2)
                    result.translation.push_back(Word(d, at));
            }
        }
    }
    result.valid = true;
    return result;
}

}  // namespace dllcheck

/*
 * Turns textual expectations about a picture into values and compares them with an image. The
 * parsers refuse malformed text by returning false, while PixelProblems gathers each mismatch as a
 * line of text instead of stopping at the first. An empty result therefore means that the picture
 * matched. Scaled stands apart and enlarges an image by repeating its pixels.
 */
#include "tools/frames/PixelChecks.h"

#include <cstdio>
#include <sstream>

namespace frames {

namespace {

std::string Hex(uint32_t colour) {
    // Room for six digits and the terminator; the padding turns 0xff into "0000ff", the form
    // ParseColour reads.
    char text[8];
    std::snprintf(text, sizeof text, "%06x", static_cast<unsigned>(colour));
    return text;
}

// Exactly six hex digits.
bool ParseColour(const std::string& text, uint32_t& colour) {
    if (text.size() != 6) return false;
    colour = 0;
    for (char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        // Each digit moves the earlier ones up four bits: "00ff00" ends as 0x00ff00.
        colour = colour << 4 | static_cast<uint32_t>(digit);
    }
    return true;
}

// A whole number of at most six digits, optionally negative.
bool ParseCoordinate(const std::string& text, int& value) {
    // A lone "-" is not taken as a sign, so the digit check below refuses it.
    size_t at = text.size() > 1 && text[0] == '-' ? 1 : 0;
    // Six digits reach at most 999999, which keeps the sum below from overflowing an int.
    if (text.size() == at || text.size() - at > 6) return false;
    value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return false;
        value = value * 10 + (text[at] - '0');
    }
    if (text[0] == '-') value = -value;
    return true;
}

}  // namespace

bool ParsePixelProbe(const std::string& text, PixelProbe& probe) {
    const size_t comma = text.find(',');
    const size_t equals = text.find('=');
    // For "3,4=00ff00" the comma is at 1 and the equals sign at 3, which leaves "4" for y. A
    // second comma before the equals sign lands in y and fails there.
    if (comma == std::string::npos || equals == std::string::npos || equals < comma) return false;
    return ParseCoordinate(text.substr(0, comma), probe.x) &&
           ParseCoordinate(text.substr(comma + 1, equals - comma - 1), probe.y) &&
           ParseColour(text.substr(equals + 1), probe.colour);
}

bool ParseColourList(const std::string& text, std::set<uint32_t>& colours) {
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        uint32_t colour = 0;
        if (!ParseColour(item, colour)) return false;
        colours.insert(colour);
    }
    // getline yields no empty item after a final comma, so "00ff00," passes the loop and has to be
    // caught here.
    return !colours.empty() && text.back() != ',';
}

std::vector<std::string> PixelProblems(const Image& image, const std::vector<PixelProbe>& probes,
                                       const std::set<uint32_t>& colours) {
    std::vector<std::string> problems;
    const std::string at = std::to_string(image.width) + "x" + std::to_string(image.height);
    for (const PixelProbe& probe : probes) {
        const std::string where =
            "(" + std::to_string(probe.x) + "," + std::to_string(probe.y) + ")";
        // The bounds come first because a probe may parse with a negative or too large coordinate,
        // and Pixel must not be asked for one.
        if (probe.x < 0 || probe.y < 0 || probe.x >= image.width || probe.y >= image.height)
            problems.push_back(where + " lies outside the " + at + " frame");
        else if (image.Pixel(probe.x, probe.y) != probe.colour)
            problems.push_back("pixel " + where + " is " + Hex(image.Pixel(probe.x, probe.y)) +
                               ", not " + Hex(probe.colour));
    }
    if (colours.empty()) return problems;
    std::set<uint32_t> present;
    for (size_t i = 0; i < image.PixelCount(); ++i) present.insert(image.Pixel(i));
    // Sets compare equal only if neither has a colour the other lacks, so a missing colour and an
    // extra one both count. Both lists print in ascending order.
    if (present != colours) {
        std::string line = "colours";
        for (uint32_t colour : present) line += " " + Hex(colour);
        line += ", not";
        for (uint32_t colour : colours) line += " " + Hex(colour);
        problems.push_back(line);
    }
    return problems;
}

Image Scaled(const Image& image, int scale) {
    Image big(image.width * scale, image.height * scale, 0);
    // Integer division maps each target pixel back to its source: at scale 3, columns 0 to 2 read
    // source column 0 and columns 3 to 5 read column 1.
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x) big.SetPixel(x, y, image.Pixel(x / scale, y / scale));
    return big;
}

}  // namespace frames

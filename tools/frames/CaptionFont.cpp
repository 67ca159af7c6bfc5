/*
 * Finds a font file, opens it with FreeType and blends text into an Image one glyph at a time.
 * Open has to succeed before Draw: it sets up the face that Draw renders from and the line metrics
 * that callers use to place baselines. Draw decodes the UTF-8 text step by step, has FreeType
 * render each character to a coverage bitmap, and mixes the ink into the pixels by that coverage.
 */
#include "tools/frames/CaptionFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>

namespace frames {

namespace {

// The next code point of UTF-8 text; a stray byte stands for itself.
char32_t NextCodePoint(const std::string& text, size_t& at) {
    // Goes through unsigned char because a signed char above 0x7f would turn negative and spoil
    // the comparisons and shifts below.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
    // A sequence cut off by the end of the text falls back to its lead byte alone, so nothing is
    // read past the end.
    if (at + static_cast<size_t>(extra) >= text.size()) extra = 0;
    // The mask keeps the lead byte's payload bits. For the bytes c2 b0, extra is 1, the mask 0x1f
    // leaves 2, and 2 << 6 | 0x30 gives 0xb0, the degree sign.
    char32_t code = extra == 0 ? lead : lead & (0x3f >> extra);
    for (int i = 1; i <= extra; ++i) code = code << 6 | (byte(at + static_cast<size_t>(i)) & 0x3f);
    at += static_cast<size_t>(extra) + 1;
    return code;
}

uint8_t Blend(uint8_t under, uint8_t over, unsigned coverage) {
    // Adding 127 before dividing rounds to the nearest value. Coverage 0 gives `under` and 255
    // gives `over` exactly; 32 under 224 at coverage 128 gives 32863 / 255 = 128.
    return static_cast<uint8_t>((under * (255 - coverage) + over * coverage + 127) / 255);
}

}  // namespace

const std::vector<std::string>& CaptionFontPaths() {
    static const std::vector<std::string> paths = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/local/share/fonts/DejaVuSans.ttf",
    };
    return paths;
}

CaptionFont::~CaptionFont() {
    // The face goes first, since FT_Done_FreeType also destroys the faces still open in its
    // library.
    if (face != nullptr) FT_Done_Face(static_cast<FT_Face>(face));
    if (library != nullptr) FT_Done_FreeType(static_cast<FT_Library>(library));
}

bool CaptionFont::Open(const std::string& path, int pixels, std::string& problem) {
    std::string chosen = path;
    if (chosen.empty()) {
        for (const std::string& candidate : CaptionFontPaths())
            if (std::filesystem::is_regular_file(candidate)) {
                chosen = candidate;
                break;
            }
        if (chosen.empty()) {
            problem = "no font for the captions; looked for";
            for (const std::string& candidate : CaptionFontPaths()) problem += " " + candidate;
            problem += " (install fonts-dejavu-core, or name a font with --font FILE)";
            return false;
        }
    }
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        problem = "FreeType does not start";
        return false;
    }
    // Stored at once, so that the destructor releases the library even when a later step fails.
    library = lib;
    FT_Face opened = nullptr;
    if (FT_New_Face(lib, chosen.c_str(), 0, &opened) != 0) {
        problem = chosen + ": not a font FreeType can read";
        return false;
    }
    face = opened;
    // A width of 0 tells FreeType to use the height for both.
    if (FT_Set_Pixel_Sizes(opened, 0, static_cast<FT_UInt>(pixels)) != 0) {
        problem = chosen + ": cannot be set to " + std::to_string(pixels) + " pixels";
        return false;
    }
    // FreeType gives these metrics in 64ths of a pixel; the shift leaves whole pixels.
    lineHeight = static_cast<int>(opened->size->metrics.height >> 6);
    ascent = static_cast<int>(opened->size->metrics.ascender >> 6);
    return true;
}

void CaptionFont::Draw(Image& image, int x, int baseline, const std::string& text, uint32_t colour,
                       int right) const {
    const FT_Face f = static_cast<FT_Face>(face);
    const uint8_t ink[3] = {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                            static_cast<uint8_t>(colour)};
    long pen = static_cast<long>(x) << 6;  // 26.6 fixed point
    for (size_t at = 0; at < text.size();) {
        // NextCodePoint has already moved `at` on, so skipping a character that fails to load
        // cannot stall the loop.
        if (FT_Load_Char(f, NextCodePoint(text, at), FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot glyph = f->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        const long left = (pen >> 6) + glyph->bitmap_left;
        // bitmap_top counts upwards from the baseline, while the picture's rows count downwards.
        const long top = baseline - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const long y = top + static_cast<long>(row);
            if (y < 0 || y >= image.height) continue;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const long px = left + static_cast<long>(column);
                if (px < 0 || px >= image.width || px >= right) continue;
                const unsigned coverage =
                    bitmap.buffer[static_cast<long>(row) * bitmap.pitch + column];
                if (coverage == 0) continue;
                uint8_t* p = &image.rgb[image.Index(static_cast<int>(px), static_cast<int>(y)) * 3];
                for (int c = 0; c < 3; ++c) p[c] = Blend(p[c], ink[c], coverage);
            }
        }
        pen += glyph->advance.x;
    }
}

}  // namespace frames

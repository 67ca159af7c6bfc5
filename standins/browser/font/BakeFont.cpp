// Rasterises a fixed-pitch TrueType font with FreeType, one bitmap a byte of
// code page 1252, and writes them as a C++ source of the display font
// (standins/browser/DisplayFont.h) into the build tree.
//
//   vantrel_bake_font FONT.ttf CELL_HEIGHT OUT.cpp
//
// The font is sized as GDI sizes a font asked for by its cell height: the
// Windows ascent and descent together make the cell, so the em is
// CELL_HEIGHT * units per em / (ascent + descent), and the baseline lies
// the ascent's share of the cell below the top.  The glyphs are hinted and
// one bit a pixel, as the host's display font draws without smoothing.
// Exit code 0: written; 1: the font cannot be used; 2: usage.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kFirstByte = 0x20;
constexpr int kGlyphs = 0x100 - kFirstByte;
constexpr int kMostColumns = 16;  // a row is 16 bits

// Code page 1252 from 0x80 to 0x9f; 0 where it defines no character.  The
// other bytes from 0x20 on are their own code points.
constexpr char32_t kWindows1252High[32] = {
    0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017d, 0,      0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178};

char32_t CodePoint(int byte) {
    if (byte == 0x7f) return 0;
    if (byte >= 0x80 && byte < 0xa0) return kWindows1252High[byte - 0x80];
    return static_cast<char32_t>(byte);
}

int Fail(const std::string& what) {
    std::cerr << "vantrel_bake_font: " << what << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: vantrel_bake_font FONT.ttf CELL_HEIGHT OUT.cpp\n";
        return 2;
    }
    const std::string fontPath = argv[1];
    const int cellHeight = std::atoi(argv[2]);
    if (cellHeight < 6 || cellHeight > 64) return Fail("the cell height is 6 to 64 pixels");

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) return Fail("FreeType does not start");
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0)
        return Fail(fontPath + ": not a font FreeType can read");
    if (!FT_IS_FIXED_WIDTH(face) || !FT_IS_SCALABLE(face))
        return Fail(fontPath + ": not a scalable fixed-pitch font");

    long ascentUnits = face->ascender;
    long descentUnits = -face->descender;
    if (const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
        ascentUnits = os2->usWinAscent;
        descentUnits = os2->usWinDescent;
    }
    if (ascentUnits <= 0 || descentUnits < 0) return Fail(fontPath + ": no ascent");
    const double cellUnits = static_cast<double>(ascentUnits + descentUnits);
    const long em64 = std::lround(cellHeight * face->units_per_EM * 64.0 / cellUnits);
    if (FT_Set_Char_Size(face, 0, em64, 72, 72) != 0) return Fail(fontPath + ": cannot be sized");
    const int ascent = static_cast<int>(std::lround(cellHeight * ascentUnits / cellUnits));

    const FT_Int32 load = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO;
    if (FT_Load_Char(face, 'M', load) != 0) return Fail(fontPath + ": no M");
    const int cellWidth = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    if (cellWidth < 1 || cellWidth > kMostColumns) return Fail("a cell of that width does not fit");

    std::vector<unsigned> rows(static_cast<size_t>(kGlyphs) * cellHeight, 0);
    long clipped = 0;
    for (int g = 0; g < kGlyphs; ++g) {
        const char32_t code = CodePoint(kFirstByte + g);
        if (code == 0 || FT_Get_Char_Index(face, code) == 0) continue;
        if (FT_Load_Char(face, code, load) != 0) continue;
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned r = 0; r < bitmap.rows; ++r) {
            const int y = ascent - glyph->bitmap_top + static_cast<int>(r);
            for (unsigned c = 0; c < bitmap.width; ++c) {
                const unsigned char byte = bitmap.buffer[r * bitmap.pitch + c / 8];
                if ((byte & (0x80 >> (c % 8))) == 0) continue;
                const int x = glyph->bitmap_left + static_cast<int>(c);
                if (x < 0 || x >= cellWidth || y < 0 || y >= cellHeight) {
                    ++clipped;
                    continue;
                }
                rows[static_cast<size_t>(g) * cellHeight + y] |= 1u << x;
            }
        }
    }

    std::ostringstream out;
    std::string fontName = fontPath.substr(fontPath.find_last_of('/') + 1);
    out << "// Made at build time by vantrel_bake_font from " << fontName << " for a cell of "
        << cellWidth << " x " << cellHeight << " pixels.\n"
        << "#include \"standins/browser/DisplayFont.h\"\n\n"
        << "namespace {\n\nconst uint16_t kRows[] = {\n";
    for (int g = 0; g < kGlyphs; ++g) {
        out << "    ";
        for (int r = 0; r < cellHeight; ++r) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%04x,",
                          rows[static_cast<size_t>(g) * cellHeight + r]);
            out << hex;
        }
        char label[32];
        std::snprintf(label, sizeof label, "  // 0x%02x\n", kFirstByte + g);
        out << label;
    }
    out << "};\n\n}  // namespace\n\n"
        << "const DisplayFont kDisplayFont = {" << cellWidth << ", " << cellHeight << ", " << ascent
        << ", kRows};\n";

    std::ofstream file(argv[3], std::ios::binary);
    file << out.str();
    if (!file.flush()) return Fail(std::string("cannot write ") + argv[3]);
    std::cout << "display font: " << fontName << ", cell " << cellWidth << " x " << cellHeight
              << ", ascent " << ascent << ", " << clipped << " pixels outside their cells\n";
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}

// Caption text drawn into a picture with FreeType, in a font found on the
// machine by path.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/frames/Image.h"

namespace frames {

// Where the font is looked for when none is named: Debian's
// fonts-dejavu-core first, then where other systems keep it.
const std::vector<std::string>& CaptionFontPaths();

class CaptionFont {
  public:
    CaptionFont() = default;
    ~CaptionFont();
    CaptionFont(const CaptionFont&) = delete;
    CaptionFont& operator=(const CaptionFont&) = delete;

    // Opens `path`, or the first of CaptionFontPaths() that exists when
    // `path` is empty, at `pixels` pixels a line.  False with a reason that
    // names every place looked at.
    bool Open(const std::string& path, int pixels, std::string& problem);

    // The distance from one baseline to the next, in pixels.
    int LineHeight() const { return lineHeight; }
    // How far the top of the tallest letters stands above the baseline.
    int Ascent() const { return ascent; }

    // UTF-8 text with its baseline starting at (x, baseline), blended over
    // the picture in `colour` (0xRRGGBB); nothing is drawn at or right of
    // `right`, nor outside the picture.
    void Draw(Image& image, int x, int baseline, const std::string& text, uint32_t colour,
              int right) const;

  private:
    void* library = nullptr;  // FT_Library
    void* face = nullptr;     // FT_Face
    int lineHeight = 0;
    int ascent = 0;
};

}  // namespace frames

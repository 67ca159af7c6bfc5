// A display's drawing surface: a 32-bit DIB section in a memory device
// context of the display's size, and the host's steps around Update.
#pragma once

#include "host/Orbiter.h"

struct Surface {
    HDC dc;
    HGDIOBJ bitmap;
    HGDIOBJ previousBitmap;
    unsigned char* pixels;  // top-down rows of blue, green, red, unused
    long width;
    long height;
    DWORD displayWidth;  // the display's own size, which the frame follows
    DWORD displayHeight;
};

// The host's display font and default pen, shared by every display; sets
// the character cell in the host state.  False if GDI refused.
bool SurfaceResourcesCreate();

// The most pixels a side of a surface has.  The host may open a display
// of up to 65535 x 65535 pixels, whose 32-bit DIB would take 16 GiB: a
// larger display draws into its top-left 2048 x 2048 pixels, and GDI clips
// the rest as it clips whatever falls outside a display.  The module is
// told the display's own size and makes every call as for it.
constexpr long kSurfaceMaxSide = 2048;

// A display of zero width or height gets one pixel to draw on.  False,
// and no surface (so no redraw), if GDI refused.
bool SurfaceCreate(Surface& surface, DWORD width, DWORD height);
void SurfaceDestroy(Surface& surface);

// Clears to black, prepares the device context as the host does, frames
// the display as the generic cockpit does when framed, calls Update and
// puts the host's null pen and brush back.
void SurfaceRedraw(Surface& surface, MFD* mfd, bool framed);

// A top-down 32-bit BMP file.
bool SurfaceSaveBmp(const Surface& surface, const char* path);

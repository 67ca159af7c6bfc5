/*
 * Gives each display a bitmap in memory to draw on, runs the module's Update against it and can
 * save the result as a BMP file. SurfaceResourcesCreate must succeed before the first redraw,
 * because the font and default pen it makes are shared by all surfaces. A surface then goes
 * through create, redraws and destroy, with a null dc marking one that does not exist. The pen
 * ledger is told of each pen the host selects during a redraw, so its record follows the device
 * context.
 */
#include "standins/standin/Surface.h"

#include "standins/common/HostColours.h"
#include "standins/common/HostCore.h"
#include "standins/common/HostRuntime.h"
#include "standins/common/PenLedger.h"
#include "standins/standin/Win32Api.h"

namespace {

constexpr COLORREF kDisplayGreen = kHostDisplayGreen;
constexpr int kFontHeight = 14;
constexpr int kWeightNormal = 400;
constexpr DWORD kNonAntialiased = 3;  // whole pixels in the saved frames
constexpr DWORD kFixedPitchModern = 0x01 | 0x30;

HGDIOBJ font = nullptr;
HGDIOBJ defaultPen = nullptr;

// Lowest byte first, whatever the alignment of at: 54 in 4 bytes becomes 36 00 00 00 in hex.
void PutLittleEndian(unsigned char* at, DWORD value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

bool SurfaceResourcesCreate() {
    font = CreateFontA(kFontHeight, 0, 0, 0, kWeightNormal, 0, 0, 0, 0, 0, 0, kNonAntialiased,
                       kFixedPitchModern, "Courier New");
    defaultPen = CreatePen(PS_SOLID, 0, kDisplayGreen);
    if (font == nullptr || defaultPen == nullptr) return false;
    HostPenLedger().SetDefaultPen(defaultPen);

    HDC probe = CreateCompatibleDC(nullptr);
    if (probe == nullptr) return false;
    // The font is measured in a temporary device context. The previous font goes back before that
    // context is deleted, so the shared font is not left selected in it.
    HGDIOBJ previous = SelectObject(probe, font);
    TEXTMETRICA metrics;
    memset(&metrics, 0, sizeof metrics);
    const bool measured = GetTextMetricsA(probe, &metrics) != 0;
    SelectObject(probe, previous);
    DeleteDC(probe);
    SetDisplayFontCell(measured ? static_cast<DWORD>(metrics.tmAveCharWidth) : 8,
                       measured ? static_cast<DWORD>(metrics.tmHeight) : 14);
    return measured;
}

namespace {

// Keeps a side within 1 to 2048: 0 gives 1, 1024 stays, 3000 gives 2048. The comparison is
// unsigned, before the conversion to long, so a huge value cannot turn negative and slip under the
// limit.
long SurfaceSide(DWORD pixels) {
    if (pixels == 0) return 1;
    return pixels > static_cast<DWORD>(kSurfaceMaxSide) ? kSurfaceMaxSide
                                                        : static_cast<long>(pixels);
}

}  // namespace

bool SurfaceCreate(Surface& surface, DWORD width, DWORD height) {
    surface.width = SurfaceSide(width);
    surface.height = SurfaceSide(height);
    surface.displayWidth = width;
    surface.displayHeight = height;
    surface.dc = CreateCompatibleDC(nullptr);
    if (surface.dc == nullptr) return false;

    BITMAPINFO info;
    memset(&info, 0, sizeof info);
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = surface.width;
    info.bmiHeader.biHeight = -surface.height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = kBiRgb;
    void* pixels = nullptr;
    surface.bitmap = CreateDIBSection(surface.dc, &info, kDibRgbColors, &pixels, nullptr, 0);
    if (surface.bitmap == nullptr) {
        // Clearing dc makes SurfaceDestroy a no-op for this half-made surface.
        DeleteDC(surface.dc);
        surface.dc = nullptr;
        return false;
    }
    surface.pixels = static_cast<unsigned char*>(pixels);
    // The original bitmap is kept because ours must be selected out again before it can be
    // deleted.
    surface.previousBitmap = SelectObject(surface.dc, surface.bitmap);
    HostPenLedger().TrackDc(surface.dc, nullptr);
    return true;
}

void SurfaceDestroy(Surface& surface) {
    if (surface.dc == nullptr) return;
    // Undoes SurfaceCreate in reverse: the ledger drops the handle while it is still valid, and
    // the bitmap leaves the device context before deletion.
    HostPenLedger().ForgetDc(surface.dc);
    SelectObject(surface.dc, surface.previousBitmap);
    DeleteObject(surface.bitmap);
    DeleteDC(surface.dc);
    surface.dc = nullptr;
}

void SurfaceRedraw(Surface& surface, MFD* mfd, bool framed) {
    // GDI may batch its calls; pending drawing must land before the memory is cleared directly, or
    // it could appear on top of the cleared pixels.
    GdiFlush();
    memset(surface.pixels, 0, static_cast<size_t>(surface.width) * surface.height * 4);

    HDC dc = surface.dc;
    SetTextColor(dc, kDisplayGreen);
    SelectObject(dc, font);
    SetBkMode(dc, kTransparent);
    SelectObject(dc, GetStockObject(kNullBrush));
    SelectObject(dc, defaultPen);
    HostPenLedger().HostSelected(dc, defaultPen);
    // The generic cockpit's frame, in the default pen with the null brush,
    // under what the module draws; GDI clips what lies beyond the surface.
    if (framed)
        Rectangle(dc, 0, 0, static_cast<int>(surface.displayWidth),
                  static_cast<int>(surface.displayHeight));

    mfd->Update(dc);

    // Selecting a stock pen also releases the pen the module left selected, since GDI does not
    // delete a pen that is in use.
    HGDIOBJ nullPen = GetStockObject(kNullPen);
    SelectObject(dc, nullPen);
    HostPenLedger().HostSelected(dc, nullPen);
    SelectObject(dc, GetStockObject(kNullBrush));
    GdiFlush();
}

bool SurfaceSaveBmp(const Surface& surface, const char* path) {
    constexpr DWORD kHeaders = 14 + 40;
    // With sides capped at 2048 this is at most 16777216 bytes, well within 32 bits. Rows of
    // 4-byte pixels need no padding.
    const DWORD pixelBytes = static_cast<DWORD>(surface.width * surface.height * 4);
    unsigned char header[kHeaders];
    memset(header, 0, sizeof header);
    header[0] = 'B';
    header[1] = 'M';
    // A 256 x 256 surface has 262144 pixel bytes, so the file size stored here is 262198 and the
    // pixels start at byte 54.
    PutLittleEndian(header + 2, kHeaders + pixelBytes, 4);
    PutLittleEndian(header + 10, kHeaders, 4);
    PutLittleEndian(header + 14, 40, 4);
    PutLittleEndian(header + 18, static_cast<DWORD>(surface.width), 4);
    // A negative height marks top-down rows, matching the memory, so the pixels can be written in
    // one piece. -256 is stored as 00 ff ff ff.
    PutLittleEndian(header + 22, static_cast<DWORD>(-surface.height), 4);
    PutLittleEndian(header + 26, 1, 2);
    PutLittleEndian(header + 28, 32, 2);
    PutLittleEndian(header + 34, pixelBytes, 4);

    GdiFlush();
    FILE* file = fopen(path, "wb");
    if (file == nullptr) return false;
    const bool written = fwrite(header, 1, sizeof header, file) == sizeof header &&
                         fwrite(surface.pixels, 1, pixelBytes, file) == pixelBytes;
    // fclose comes first so the file is closed even after a short write. Its result counts too,
    // because buffered bytes may fail only then.
    return fclose(file) == 0 && written;
}

#include "standins/browser/BrowserHost.h"

#include <stdio.h>
#include <string.h>

#include <chrono>
#include <deque>
#include <memory>

#include "standins/browser/DisplayFont.h"
#include "standins/common/BlockLedger.h"
#include "standins/common/HandlePool.h"
#include "standins/common/HostColours.h"
#include "standins/common/HostHooks.h"
#include "standins/common/LinkedModule.h"
#include "standins/common/PenLedger.h"
#include "standins/scenario/TranscriptTap.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

// The browser host's pens: what the rasteriser draws with.
struct HGDIOBJ__ {
    RasterPen pen;
};

struct HDC__ {
    RasterSurface surface;
    HGDIOBJ pen;
    COLORREF textColour;
    RasterPoint position;
    DWORD width, height;  // the display's own size, which the frame follows
};

namespace {

constexpr COLORREF kDisplayGreen = kHostDisplayGreen;
constexpr COLORREF kTitleGrey = kHostTitleGrey;

struct Host {
    // GDI gives a deleted pen's handle out again (HandlePool.h): without
    // that every pen of a session took a new address, and the pen ledger
    // an entry for each, for good.
    HandlePool<HGDIOBJ__> pens;
    std::deque<std::unique_ptr<HDC__>> dcs;
    HGDIOBJ__ defaultPen = {{true, false, kDisplayGreen}};
    HGDIOBJ__ nullPen = {{false, false, 0}};
    RedrawFigures figures = {0, 0.0};
};

Host& TheHost() {
    static Host host;
    return host;
}

}  // namespace

// Xor comes before the multiply, as in FNV-1a. The running digest is passed in and returned, so a
// line can be fed in pieces.
uint64_t DigestBytes(uint64_t digest, const void* bytes, size_t count) {
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < count; ++i) digest = (digest ^ p[i]) * kDigestPrime;
    return digest;
}

// Assigning a fresh object also drops what KeepText set, so it has to be called again after a
// clear.
void BrowserTranscript::Clear() { *this = BrowserTranscript(); }

void BrowserTranscript::KeepText(size_t bound) {
    keep_ = true;
    bound_ = bound;
}

// A frame line opens a new digest and is itself the first line counted in it. The digests and the
// line count cover every line added, whether or not the text is kept.
void BrowserTranscript::Add(const char* line) {
    static const char kFrame[] = "@ frame ";
    if (strncmp(line, kFrame, sizeof kFrame - 1) == 0) digests_.push_back(kDigestStart);
    const size_t length = strlen(line);
    uint64_t& digest = digests_.back();
    digest = DigestBytes(digest, line, length);
    digest = DigestBytes(digest, "\n", 1);
    ++lines_;
    if (!keep_ || cut_) return;
    // The bound counts the newline: with 6 bytes held and a bound of 10, a line of 3 fits and a
    // line of 4 does not. The first line that does not fit ends the text for good, so what is kept
    // is an unbroken beginning.
    if (text_.size() + length + 1 > bound_) {
        cut_ = true;
        return;
    }
    text_.append(line, length);
    text_ += '\n';
}

BrowserTranscript& Transcript() {
    static BrowserTranscript transcript;
    return transcript;
}

void BrowserWriteLine(const char* line) {
    if (TranscriptTap(line)) Transcript().Add(line);
}

void BrowserResetHost() {
    Host& host = TheHost();
    BlockLedgerReset();
    ResetCore();
    host.pens.Clear();
    host.dcs.clear();
    HostPenLedger().SetDefaultPen(&host.defaultPen);
    // The display font's cell, as a host measures its font.
    SetDisplayFontCell(static_cast<DWORD>(kDisplayFont.cellWidth),
                       static_cast<DWORD>(kDisplayFont.cellHeight));
    Fold().folding = false;
    Transcript().Clear();
}

HDC BrowserNewDeviceContext(DWORD width, DWORD height) {
    Host& host = TheHost();
    std::unique_ptr<HDC__> dc(
        new HDC__{RasterSurface(), &host.defaultPen, kDisplayGreen, {0, 0}, width, height});
    dc->surface.Resize(width, height);
    HDC made = dc.get();
    host.dcs.push_back(std::move(dc));
    HostPenLedger().TrackDc(made, &host.defaultPen);
    return made;
}

void BrowserReleaseDeviceContext(HDC dc) {
    if (dc == nullptr) return;
    // The ledger lets go of the handle before the context it points to is destroyed.
    HostPenLedger().ForgetDc(dc);
    auto& dcs = TheHost().dcs;
    for (auto it = dcs.begin(); it != dcs.end(); ++it)
        if (it->get() == dc) {
            dcs.erase(it);
            return;
        }
}

const RasterSurface& BrowserSurface(HDC dc) { return dc->surface; }

double BrowserClockMilliseconds() {
#if defined(__EMSCRIPTEN__)
    return emscripten_get_now();
#else
    using namespace std::chrono;
    // The steady clock's epoch is arbitrary, so only differences between two readings mean
    // anything.
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
#endif
}

// The time added covers the clear, the frame and the module's Update together.
void BrowserRedraw(HDC dc, MFD* mfd, bool framed) {
    Host& host = TheHost();
    const double start = BrowserClockMilliseconds();
    dc->surface.Clear();
    dc->textColour = kDisplayGreen;
    dc->pen = &host.defaultPen;
    HostPenLedger().HostSelected(dc, &host.defaultPen);
    // Rectangle(0, 0, W, H) with a one-pixel pen lights columns 0 and W - 1
    // and rows 0 and H - 1: four lines, each without its last pixel.
    if (framed && dc->width > 0 && dc->height > 0) {
        const int right = static_cast<int>(dc->width) - 1;
        const int bottom = static_cast<int>(dc->height) - 1;
        const RasterPoint corners[5] = {{0, 0}, {right, 0}, {right, bottom}, {0, bottom}, {0, 0}};
        // Each line starts on the pixel the one before left out, so the frame closes: at 4 by 3
        // the corners are (0,0), (3,0), (3,2) and (0,2).
        for (int i = 0; i < 4; ++i)
            dc->surface.Line(corners[i], corners[i + 1], host.defaultPen.pen);
    }
    mfd->Update(dc);
    // Between redraws the context holds the null pen, so lines drawn outside Update leave no mark.
    dc->pen = &host.nullPen;
    HostPenLedger().HostSelected(dc, &host.nullPen);
    host.figures.milliseconds += BrowserClockMilliseconds() - start;
    ++host.figures.redraws;
}

RedrawFigures BrowserRedrawFigures() { return TheHost().figures; }
void BrowserRedrawFiguresReset() { TheHost().figures = RedrawFigures{0, 0.0}; }

// ---- the sink -------------------------------------------------------------

void HostWriteLine(const char* line) { BrowserWriteLine(line); }

// The module is linked in (LinkedModule.h).
void* HostFindExport(HINSTANCE, const char* name) { return LinkedModuleExport(name); }
void HostModuleFileName(HINSTANCE, char* out, size_t size) { LinkedModuleFileName(out, size); }

// The host writes the title in light grey, and the module's first texts
// inherit that colour.
void HostDrawTitle(HDC dc, const char* title, DWORD cw) {
    // Set before the null test, so the colour changes even when there is no title.
    dc->textColour = kTitleGrey;
    if (title == nullptr) return;
    dc->surface.Text(RasterPoint{static_cast<int>(cw / 2), 0}, title,
                     static_cast<int>(strlen(title)), kTitleGrey);
}

// ---- memory -------------------------------------------------------------

void* ModuleAllocate(size_t size) { return BlockLedgerMalloc(size); }
void ModuleFree(void* memory) { BlockLedgerFree(memory); }

// The module's GDI calls go to the core's recorded calls (ModuleGdi.cpp)
// and end in the backend below.

// ---- GDI: what it does here ----------------------------------------------

namespace gdi_backend {

// One pixel wide whatever the width; PS_NULL (5) draws nothing, and every
// other style solid.
HPEN CreatePen(int style, int, COLORREF color) {
    constexpr int kNullStyle = 5;
    return TheHost().pens.Take(
        HGDIOBJ__{{style != kNullStyle, style == PS_DASH, color & 0xffffff}});
}
// Only what the pen ledger lets GDI delete comes here: a pen of the module's.
BOOL DeleteObject(HGDIOBJ pen) {
    TheHost().pens.Give(pen);
    return 1;
}
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    HGDIOBJ previous = dc->pen;
    dc->pen = object;
    return previous;
}
HGDIOBJ GetCurrentObject(HDC dc, UINT type) { return type == OBJ_PEN ? dc->pen : nullptr; }
BOOL MoveToEx(HDC dc, int x, int y, void*) {
    dc->position = RasterPoint{x, y};
    return 1;
}
BOOL LineTo(HDC dc, int x, int y) {
    const RasterPoint to = {x, y};
    dc->surface.Line(dc->position, to, dc->pen->pen);
    dc->position = to;
    return 1;
}
BOOL AngleArc(HDC dc, int x, int y, DWORD radius, float startAngle, float sweepAngle) {
    dc->position = dc->surface.AngleArc(dc->position, RasterPoint{x, y}, radius, startAngle,
                                        sweepAngle, dc->pen->pen);
    return 1;
}
BOOL TextOutA(HDC dc, int x, int y, const char* text, int length) {
    dc->surface.Text(RasterPoint{x, y}, text, length, dc->textColour);
    return 1;
}
COLORREF SetTextColor(HDC dc, COLORREF color) {
    const COLORREF previous = dc->textColour;
    dc->textColour = color & 0xffffff;
    return previous;
}

}  // namespace gdi_backend

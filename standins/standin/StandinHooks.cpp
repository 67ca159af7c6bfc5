// The stand-in's side of the host core: lines go to the transcript, titles
// and the module's drawing go to real GDI.
#include "standins/common/CallText.h"
#include "standins/common/HostColours.h"
#include "standins/common/HostHooks.h"
#include "standins/standin/OutputFiles.h"
#include "standins/standin/Win32Api.h"

void HostWriteLine(const char* line) { TranscriptWrite(line); }

void* HostFindExport(HINSTANCE module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(module, name));
}

void HostModuleFileName(HINSTANCE module, char* out, size_t size) {
    char path[260];
    const DWORD length = GetModuleFileNameA(module, path, sizeof path);
    // A path that does not fit returns 260, the buffer size, so the terminator goes to index 259.
    // A failed call returns 0 and gives an empty name.
    path[length < sizeof path ? length : sizeof path - 1] = '\0';
    const char* name = path;
    // Ends with name just past the last separator, or at the start of the path when there is none.
    for (const char* p = path; *p != '\0'; ++p)
        if (*p == '\\' || *p == '/') name = p + 1;
    // CallTextAppend adds to what out already holds, so out must start as an empty string; size
    // must be at least 1.
    out[0] = '\0';
    CallTextAppend(out, size, name);
}

// Light grey, as the host writes titles; the module's first texts inherit it.
void HostDrawTitle(HDC dc, const char* title, DWORD cw) {
    SetTextColor(dc, kHostTitleGrey);
    // The title starts half a character cell from the left edge: cw 8 gives x = 4.
    TextOutA(dc, static_cast<int>(cw / 2), 0, title, static_cast<int>(strlen(title)));
}

namespace gdi_backend {

// These wrappers share their names with the GDI functions. The leading :: picks the global one;
// without it each wrapper would call itself without end.
HPEN CreatePen(int style, int width, COLORREF color) { return ::CreatePen(style, width, color); }
BOOL DeleteObject(HGDIOBJ object) { return ::DeleteObject(object); }
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) { return ::SelectObject(dc, object); }
HGDIOBJ GetCurrentObject(HDC dc, UINT type) { return ::GetCurrentObject(dc, type); }
BOOL MoveToEx(HDC dc, int x, int y, void* previous) { return ::MoveToEx(dc, x, y, previous); }
BOOL LineTo(HDC dc, int x, int y) { return ::LineTo(dc, x, y); }
BOOL AngleArc(HDC dc, int x, int y, DWORD radius, float startAngle, float sweepAngle) {
    return ::AngleArc(dc, x, y, radius, startAngle, sweepAngle);
}
BOOL TextOutA(HDC dc, int x, int y, const char* text, int length) {
    return ::TextOutA(dc, x, y, text, length);
}
COLORREF SetTextColor(HDC dc, COLORREF color) { return ::SetTextColor(dc, color); }

}  // namespace gdi_backend

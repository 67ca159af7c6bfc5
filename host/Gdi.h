// The Windows GDI operations the module draws with.
#pragma once

#include "host/Platform.h"

struct HDC__;
typedef HDC__* HDC;
struct HGDIOBJ__;
typedef HGDIOBJ__* HGDIOBJ;
typedef HGDIOBJ HPEN;
typedef DWORD COLORREF;

enum : int { PS_SOLID = 0, PS_DASH = 1 };
enum : UINT { OBJ_PEN = 1 };

extern "C" {
HOST_IMPORT HPEN HOST_STDCALL CreatePen(int style, int width, COLORREF color);
HOST_IMPORT BOOL HOST_STDCALL DeleteObject(HGDIOBJ object);
HOST_IMPORT HGDIOBJ HOST_STDCALL SelectObject(HDC dc, HGDIOBJ object);
HOST_IMPORT HGDIOBJ HOST_STDCALL GetCurrentObject(HDC dc, UINT type);
// The previous position is never asked for, so its type stays opaque.
HOST_IMPORT BOOL HOST_STDCALL MoveToEx(HDC dc, int x, int y, void* previous);
HOST_IMPORT BOOL HOST_STDCALL LineTo(HDC dc, int x, int y);
HOST_IMPORT BOOL HOST_STDCALL AngleArc(HDC dc, int x, int y, DWORD radius, float startAngle,
                                       float sweepAngle);
HOST_IMPORT BOOL HOST_STDCALL TextOutA(HDC dc, int x, int y, const char* text, int length);
HOST_IMPORT COLORREF HOST_STDCALL SetTextColor(HDC dc, COLORREF color);
}

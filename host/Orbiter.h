// The host simulator's operations and types that the module uses.
//
// On both Windows builds every declaration here must produce exactly the
// decorated name that that edition's Orbiter.exe exports (x86 or x64 forms,
// from these same declarations), and the classes must have the host's
// layout and virtual table order.  The stand-in host and the native
// recording host define these same declarations.
#pragma once

#include "host/Gdi.h"
#include "host/Platform.h"

union VECTOR3 {
    double data[3];
    struct {
        double x, y, z;
    };
};

union MATRIX3 {
    double data[9];
    struct {
        double m11, m12, m13, m21, m22, m23, m31, m32, m33;
    };
};

struct MFDMODESPEC {
    char* name;
    DWORD key;
    MsgProcResult (*msgproc)(UINT msg, UINT mfd, WPARAM wparam, LPARAM lparam);
};

#pragma pack(push, 1)
struct MFDBUTTONMENU {
    const char* line1;
    const char* line2;
    char selchar;
};
#pragma pack(pop)
// Packed on both editions: 9 bytes a record on x86, 17 on x64.
static_assert(sizeof(MFDBUTTONMENU) == 2 * sizeof(const char*) + 1, "menu records are packed");

// The host's vessel interface.  Only the non-virtual queries the module
// calls are declared; the module never looks at the object's layout.
class VESSEL {
  public:
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wignored-qualifiers"
    // The host declares the result const; that qualifier is part of its
    // decorated name.
    const OBJHANDLE GetSurfaceRef() const;
#pragma clang diagnostic pop
    OBJHANDLE GetEquPos(double& longitude, double& latitude, double& radius) const;
    void GetRotationMatrix(MATRIX3& rotation) const;
};

// The host's display base.  Field order and sizes are the host's: the
// derived class's own fields must start where the host expects them.
class MFD {
  public:
    MFD(DWORD w, DWORD h, VESSEL* vessel);
    virtual ~MFD();
    virtual void Update(HDC hDC) = 0;
    virtual bool ConsumeKeyBuffered(DWORD key);
    virtual bool ConsumeKeyImmediate(char* keyState);
    virtual bool ConsumeButton(int button, int event);
    virtual char* ButtonLabel(int button);
    virtual int ButtonMenu(const MFDBUTTONMENU** menu) const;
    // The host's binary has WriteStatus before ReadStatus.
    virtual void WriteStatus(FILEHANDLE scenario) const;
    virtual void ReadStatus(FILEHANDLE scenario);
    virtual void StoreStatus() const;
    virtual void RecallStatus();

    void Title(HDC hDC, const char* title) const;

  protected:
    DWORD W;
    DWORD H;
    DWORD cw;
    DWORD ch;
    VESSEL* pV;

  private:
    void* hostPrivate;
};

#if VANTREL_WIN32
static_assert(sizeof(MFD) == kHostDisplayBaseSize,
              "the derived class's fields start where the host's display base ends");
#endif

typedef bool (*InputBoxCallback)(void* box, char* text, void* userData);

int oapiRegisterMFDMode(MFDMODESPEC& mode);
bool oapiUnregisterMFDMode(int mode);
void oapiOpenInputBox(char* title, InputBoxCallback callback, char* initialText, int visibleLength,
                      void* userData);
OBJHANDLE oapiGetFocusObject();
VESSEL* oapiGetFocusInterface();
BOOL oapiGetFocusHeading(double* heading);
BOOL oapiGetHeading(OBJHANDLE vessel, double* heading);
BOOL oapiGetPitch(OBJHANDLE vessel, double* pitch);
BOOL oapiGetAltitude(OBJHANDLE vessel, double* altitude);
BOOL oapiGetAirspeedVector(OBJHANDLE vessel, VECTOR3* airspeed);
void oapiGetPlanetObliquityMatrix(OBJHANDLE planet, MATRIX3* obliquity);
double oapiGetPlanetCurrentRotation(OBJHANDLE planet);
void InitLib(HINSTANCE module);
int Date2Int(char* date);

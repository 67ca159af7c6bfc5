// The host's answers to the module's queries about the focus vessel and
// its planet, written once for every host: each reads the focus state that
// Source::Focus() gives (the core's, or the null host's fixed one).  The
// recording host writes its transcript line around each answer; the
// stand-in's quiet host and the null host answer with them bare.
//
// A template the hosts instantiate, not an interface: each answer is
// inlined into the host's operation, so that the null host's answers cost
// no more than a real host's do.  C runtime only: the stand-in builds it.
#pragma once

#include "host/Orbiter.h"
#include "standins/common/FocusState.h"
#include "standins/common/HostObjects.h"

template <typename Source>
struct HostAnswers {
    static OBJHANDLE GetFocusObject() { return FocusObject(); }

    // Null for a host with no focus vessel interface.
    static VESSEL* GetFocusInterface() {
        return Source::Focus().noFocusInterface ? nullptr : FocusVessel();
    }

    static BOOL GetFocusHeading(double* heading) {
        return Report(heading, Source::Focus().focusHeading);
    }

    static BOOL GetHeading(OBJHANDLE, double* heading) {
        return Report(heading, Source::Focus().heading);
    }

    static BOOL GetPitch(OBJHANDLE, double* pitch) { return Report(pitch, Source::Focus().pitch); }

    static BOOL GetAltitude(OBJHANDLE, double* altitude) {
        return Report(altitude, Source::Focus().altitude);
    }

    static BOOL GetAirspeedVector(OBJHANDLE, VECTOR3* airspeed) {
        return Report(airspeed, Source::Focus().airspeed);
    }

    static void GetPlanetObliquityMatrix(OBJHANDLE, MATRIX3* obliquity) {
        Write(obliquity, Source::Focus().obliquity);
    }

    static double GetPlanetCurrentRotation(OBJHANDLE) { return Source::Focus().planetRotation; }

    // The focus vessel's members; every vessel answers as the focus does.
    // Null for a vessel that names no surface reference.
    static OBJHANDLE GetSurfaceRef() { return Source::Focus().noSurfaceRef ? nullptr : Planet(); }

    static OBJHANDLE GetEquPos(double& longitude, double& latitude, double& radius) {
        const FocusState& focus = Source::Focus();
        Write(&longitude, focus.longitude);
        Write(&latitude, focus.latitude);
        Write(&radius, focus.radius);
        return Planet();
    }

    static void GetRotationMatrix(MATRIX3& rotation) { Write(&rotation, Source::Focus().rotation); }

  private:
    // A host that reports failure leaves every output as it was.
    template <typename T>
    static void Write(T* out, const T& value) {
        if (!Source::Focus().writeNothing) *out = value;
    }

    // Writes the output and reports whether it did.
    template <typename T>
    static BOOL Report(T* out, const T& value) {
        Write(out, value);
        return Source::Focus().writeNothing ? 0 : 1;
    }
};

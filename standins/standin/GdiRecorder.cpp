/*
 * Redirects a module's gdi32 imports to the recorded calls and reports the outcome as one check.
 * GdiRecorderAttach copies kRecordedGdiCalls into a table of replacements, has ImportTablePatch
 * apply it and judges the report. The DLLs the module imports from are noted first, so that line
 * does not depend on how the patching goes.
 */
#include "standins/standin/GdiRecorder.h"

#include "standins/common/CallText.h"
#include "standins/common/GdiCalls.h"
#include "standins/standin/Checks.h"
#include "standins/standin/ImportTable.h"

namespace {

constexpr int kMostDlls = 16;
// Room for the host core's recorded calls; one more is a fault of ours.
constexpr int kMostWrappers = 16;

void NoteImportedDlls(HINSTANCE module) {
    const char* dlls[kMostDlls];
    const int count = ImportTableDlls(module, dlls, kMostDlls);
    char line[256] = "module imports from:";
    // Stops at the array's 16 names should count be larger; a negative count, for a damaged
    // directory, reads none.
    for (int i = 0; i < count && i < kMostDlls; ++i) {
        CallTextAppend(line, sizeof line, " ");
        CallTextAppend(line, sizeof line, dlls[i]);
    }
    if (count < 0) CallTextAppend(line, sizeof line, " (the import directory is damaged)");
    CheckNote(line);
}

}  // namespace

bool GdiRecorderAttach(HINSTANCE module) {
    NoteImportedDlls(module);

    ImportReplacement wrappers[kMostWrappers];
    // With 17 recorded calls only 16 would be handed over; count then differs from
    // kRecordedGdiCallCount, and roomForAll fails the check.
    const int count = kRecordedGdiCallCount < kMostWrappers ? kRecordedGdiCallCount : kMostWrappers;
    for (int i = 0; i < count; ++i)
        wrappers[i] = ImportReplacement{kRecordedGdiCalls[i].name, kRecordedGdiCalls[i].function};
    ImportPatchReport report;
    const bool walked = ImportTablePatch(module, "gdi32.dll", wrappers, count, &report);
    const bool roomForAll = count == kRecordedGdiCallCount;
    const bool ok = walked && report.dllImported && report.unpatched == 0 && roomForAll;

    // The text starts as the claim being checked and gains a clause for each condition that
    // failed.
    char what[640] = "every gdi32 import of the module is recorded";
    if (!walked) CallTextAppend(what, sizeof what, ", the import directory is damaged");
    if (!report.dllImported) CallTextAppend(what, sizeof what, ", the module imports no gdi32");
    if (!roomForAll) CallTextAppend(what, sizeof what, ", the stand-in has too few wrappers");
    if (report.unpatched != 0) {
        CallTextAppend(what, sizeof what, ", not: ");
        CallTextAppend(what, sizeof what, report.unpatchedNames);
    }
    Check(ok, what);
    return ok;
}

#include "bench/dll/RedrawBench.h"

#include "bench/dll/GdiCapture.h"
#include "bench/dll/IdleRuntime.h"
#include "bench/dll/QuietHost.h"
#include "standins/common/CallText.h"
#include "standins/common/HostCore.h"
#include "standins/common/PenLedger.h"
#include "standins/scenario/BuiltinFlights.h"
#include "standins/scenario/FlightPlayer.h"
#include "standins/scenario/PlayOptions.h"
#include "standins/standin/OutputFiles.h"
#include "standins/standin/StandinHost.h"
#include "standins/standin/Win32Api.h"

// kernel32's performance counter and its module lookup, beyond the
// stand-in's other imports (kernel32.def).
extern "C" {
HOST_IMPORT BOOL HOST_STDCALL QueryPerformanceCounter(long long* count);
HOST_IMPORT BOOL HOST_STDCALL QueryPerformanceFrequency(long long* countsPerSecond);
HOST_IMPORT HINSTANCE HOST_STDCALL GetModuleHandleA(const char* name);
}

namespace {

// Time keeps five arrays of eight bytes a redraw, so this limit means 40 million bytes. The
// message for a wrong count in StandinBench spells the number out and has to change with it.
constexpr long kMostRedraws = 1000000;
const char kUsage[] =
    "usage: Orbiter.exe --bench N [--dll PATH] [--out FILE] [--checks FILE] [--size WxH] "
    "[KEY=VALUE ...]";

// StateFlight fills it, --size then overrides its display size, and the player reads it while it
// plays.
FlightPlan plan;

void Print(const char* line) {
    // WriteFile requires somewhere to put the count when no OVERLAPPED is passed, although nothing
    // reads it here.
    DWORD written = 0;
    WriteFile(GetStdHandle(kStdOutputHandle), line, static_cast<DWORD>(strlen(line)), &written,
              nullptr);
}

template <typename... Args>
void PrintFormatted(const char* format, Args... args) {
    char line[512];
    CallTextFormat(line, sizeof line, format, args...);
    Print(line);
}

// Returns the exit code for a benchmark that could not run, so that a caller can say what is wrong
// and leave in one statement.
int Usage(const char* problem) {
    ProgressWrite(problem);
    ProgressWrite("\n");
    ProgressWrite(kUsage);
    ProgressWrite("\n");
    return 2;
}

// The play options the benchmark takes are --size and KEY=VALUE words: it
// times one state's redraw, in the host's defaults.
constexpr char kOneState[] = "the benchmark draws one state, given as KEY=VALUE words";

// The box and cockpit are compared by value with fresh options, so naming one with its default
// value passes.
bool DrawsOneState(const PlayOptions& options) {
    const PlayOptions defaults{};
    return options.scenario == nullptr && options.flight == nullptr &&
           options.hostScenario == nullptr && options.box == defaults.box &&
           options.cockpit == defaults.cockpit;
}

// The bytes of a file, or -1 when it cannot be read.
long FileBytes(const char* path) {
    FILE* file = fopen(path, "rb");
    if (file == nullptr) return -1;
    // Static, because 4096 bytes of locals would make a frame of a page or more, and this runtime
    // has no stack probe for that.
    static char chunk[4096];
    long bytes = 0;
    for (size_t got; (got = fread(chunk, 1, sizeof chunk, file)) != 0;)
        bytes += static_cast<long>(got);
    fclose(file);
    return bytes;
}

// The module as the loader knows it: by its file name.
HINSTANCE LoadedModule(const char* path) {
    // Keeps what follows the last slash of either kind: "out\VantrelMFD.dll" gives
    // "VantrelMFD.dll", and a path without a slash stays whole.
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p)
        if (*p == '/' || *p == '\\') name = p + 1;
    // Finds a module that is already loaded and adds no reference to it, so there is nothing to
    // free; null when no such module is loaded.
    return GetModuleHandleA(name);
}

// Points the image's slots of `from` at `to`; checks that at least
// `wanted` of the pairs were found and every slot that held one changed.
bool Repoint(HINSTANCE image, const GdiFunctions& from, const GdiFunctions& to, int wanted,
             const char* what) {
    ImportRepoint pairs[kGdiFunctionCount];
    GdiPairs(from, to, pairs);
    ImportRepointReport report;
    const bool walked = ImportTableRepoint(image, pairs, kGdiFunctionCount, &report);
    // An image need not import all nine functions, so `wanted` is only a lower bound. A slot that
    // stayed behind fails the check, because its calls would escape the capture or the idle
    // answers.
    const bool ok = walked && report.unchanged == 0 && report.pairsFound >= wanted;
    CheckFormatted(ok, "%s (%d slots of %d functions)", what, report.changed, report.pairsFound);
    return ok;
}

// Points the image's slots of each pair's `from` at its `to`, or back;
// checks that every pair was found and every slot changed.
bool RepointAll(HINSTANCE image, ImportRepoint* pairs, int count, bool back, const char* what) {
    // Going back is the same walk with the pairs turned round. They are swapped in the caller's
    // array, so RepointQueries and RepointRuntime build theirs anew on every call.
    if (back)
        for (int i = 0; i < count; ++i) {
            const void* to = pairs[i].to;
            pairs[i].to = pairs[i].from;
            pairs[i].from = to;
        }
    ImportRepointReport report;
    const bool walked = ImportTableRepoint(image, pairs, count, &report);
    // Stricter than Repoint: every pair must be found, so a module that no longer imports one of
    // these functions fails here until the list of pairs is changed.
    const bool ok = walked && report.unchanged == 0 && report.pairsFound == count;
    CheckFormatted(ok, "%s (%d functions)", what, report.pairsFound);
    return ok;
}

bool RepointQueries(HINSTANCE module, bool quiet) {
    ImportRepoint pairs[kQuietHostQueries];
    QuietHostPairs(pairs);
    return RepointAll(module, pairs, kQuietHostQueries, !quiet,
                      quiet ? "the module's queries of a redraw answered quietly"
                            : "the module's queries of a redraw back to the host core");
}

bool RepointRuntime(HINSTANCE module, bool idle) {
    ImportRepoint pairs[kIdleRuntimeFunctions];
    IdleRuntimePairs(pairs);
    return RepointAll(module, pairs, kIdleRuntimeFunctions, !idle,
                      idle ? "the module's C runtime calls answered at once"
                           : "the module's C runtime calls back to the runtime");
}

void Clear(Surface& surface) {
    // GDI may hold drawing calls back in a batch. Without the flush, calls from the previous
    // redraw could still land in the pixels after they are zeroed.
    GdiFlush();
    memset(surface.pixels, 0, static_cast<size_t>(surface.width) * surface.height * 4);
}

unsigned long long PixelDigest(const Surface& surface) {
    // The drawing must have reached the DIB before its bytes are read directly.
    GdiFlush();
    const size_t bytes = static_cast<size_t>(surface.width) * surface.height * 4;
    unsigned long long digest = 0xcbf29ce484222325ull;  // FNV-1a
    for (size_t i = 0; i < bytes; ++i) {
        digest ^= surface.pixels[i];
        digest *= 0x100000001b3ull;
    }
    return digest;
}

// In counts of the performance counter; Time turns differences of them into microseconds with the
// counter's frequency.
long long Now() {
    long long count = 0;
    QueryPerformanceCounter(&count);
    return count;
}

void Sort(long long* values, long count) {
    // Shell's sort with Ciura's gaps, then 2.25 times the last.
    long gaps[40] = {1, 4, 10, 23, 57, 132, 301, 701};
    int gapCount = 8;
    // Adds gaps until one reaches count: 701 * 9 / 4 gives 1577, then 3548, and so on. For the
    // largest count, 1000000, the last is 1035711, the seventeenth gap, so the array's 40 places
    // are enough.
    while (gapCount < 40 && gaps[gapCount - 1] < count) {
        gaps[gapCount] = gaps[gapCount - 1] * 9 / 4;
        ++gapCount;
    }
    // A gap of count or more does nothing, as i starts at the gap. The last pass has gap 1, a
    // plain insertion sort, which is what guarantees the order; the wider gaps only leave it less
    // to move.
    for (int g = gapCount - 1; g >= 0; --g)
        for (long i = gaps[g]; i < count; ++i) {
            const long long value = values[i];
            long j = i;
            for (; j >= gaps[g] && values[j - gaps[g]] > value; j -= gaps[g])
                values[j] = values[j - gaps[g]];
            values[j] = value;
        }
}

// Sorts the caller's array in place, so anything that depends on the order of the rounds must be
// computed first. count must be at least 1. The values 3, 9, 5, 7 become 3, 5, 7, 9 and give 6.
double Median(long long* values, long count) {
    Sort(values, count);
    return count % 2 == 1 ? static_cast<double>(values[count / 2])
                          : (static_cast<double>(values[count / 2 - 1]) + values[count / 2]) / 2.0;
}

}  // namespace

namespace standin {

// Outside the anonymous namespace: the scenario player of an internal host
// type would be internal too, and the compiler then folds all of its
// steps into one frame larger than a page, which wants the stack probe
// that this runtime lacks.
class BenchHost : public StandinHost {
  public:
    BenchHost(const char* dllPath, const char* transcriptPath, long redraws)
        : StandinHost(dllPath, nullptr),
          dllPath_(dllPath),
          transcriptPath_(transcriptPath),
          redraws_(redraws) {}

    void AttachDisplay(int slot, MFD* mfd, DWORD w, DWORD h, VESSEL* vessel) override {
        StandinHost::AttachDisplay(slot, mfd, w, h, vessel);
        // Kept so that the benchmark's own surface has the size of the display the module was
        // attached with.
        width_ = w;
        height_ = h;
    }

    // The display's redraw as the host does it, then the benchmark, once.
    void Redraw(int slot, MFD* mfd, bool framed) override {
        StandinHost::Redraw(slot, mfd, framed);
        if (benched_) return;
        // Set before the work, so that a failed attempt is not repeated at the next redraw. timed_
        // then stays false, which StandinBench reports as a failed check.
        benched_ = true;
        Surface surface;
        if (!SurfaceCreate(surface, width_, height_)) {
            Check(false, "a surface for the benchmark");
            return;
        }
        timed_ = Bench(surface, mfd);
        SurfaceDestroy(surface);
    }

    bool Timed() const { return timed_; }

  private:
    // Captures one redraw with the host core's answers and one with the quiet ones. Timing goes
    // ahead only if both make the same calls, the quiet one adds nothing to the transcript, and a
    // replay gives the same pixels; otherwise the times would compare different work. Returns true
    // only when Time has finished as well.
    bool Bench(Surface& surface, MFD* mfd) {
        HINSTANCE module = LoadedModule(dllPath_);
        // A null name means the running executable. Its own imports matter because the host, not
        // the module, draws the title.
        HINSTANCE self = GetModuleHandleA(nullptr);
        Check(module != nullptr, "the benchmark finds the loaded module");
        if (module == nullptr) return false;
        const GdiFunctions gdi = GdiOwnFunctions();
        const GdiFunctions recorded = GdiRecordedFunctions();
        const GdiFunctions capture = GdiCaptureFunctions();

        // The host prepares the device context as for every redraw (its
        // font, background mode and brush stay for all that follow).
        SurfaceRedraw(surface, mfd, false);
        HDC dc = surface.dc;

        // One redraw with the host core's answers, one with the quiet
        // ones, each captured with the title the host draws.
        static GdiCapture hostAnswered, quietAnswered;
        if (!Repoint(module, recorded, capture, 1, "the module's GDI calls captured")) return false;
        // When this fails, the module's slots go back to the recorded calls they held on entry, as
        // nothing further down will run to restore them.
        if (!Repoint(self, gdi, capture, 2, "the stand-in's own GDI calls captured")) {
            Repoint(module, capture, recorded, 1, "the module's GDI calls recorded again");
            return false;
        }
        Clear(surface);
        GdiCaptureStart(&hostAnswered);
        mfd->Update(dc);
        GdiCaptureStop();
        // From here on a failure only clears ok and the steps carry on, so that the imports are
        // still pointed back at the end.
        bool ok = RepointQueries(module, true);
        const long transcriptBefore = FileBytes(transcriptPath_);
        Clear(surface);
        GdiCaptureStart(&quietAnswered);
        mfd->Update(dc);
        GdiCaptureStop();
        const long transcriptAfter = FileBytes(transcriptPath_);
        // ok stands last, so that an earlier failure cannot short-circuit the repointing. The
        // module goes straight to GDI now, not back to the recorded calls, so that no recording is
        // timed.
        ok = Repoint(self, capture, gdi, 2, "the stand-in's own GDI calls straight to GDI") &&
             Repoint(module, capture, gdi, 1, "the module's GDI calls straight to GDI") && ok;
        CheckFormatted(transcriptBefore >= 0 && transcriptAfter == transcriptBefore,
                       "a quietly answered redraw writes no transcript (%ld bytes)",
                       transcriptAfter - transcriptBefore);
        CheckFormatted(GdiCaptureSame(hostAnswered, quietAnswered),
                       "the quiet answers draw the host core's %d GDI calls", hostAnswered.count);
        Check(GdiCaptureReplayable(quietAnswered),
              "the redraw's GDI calls can be replayed (no pens made or deleted)");
        ok = ok && transcriptAfter == transcriptBefore &&
             GdiCaptureSame(hostAnswered, quietAnswered) && GdiCaptureReplayable(quietAnswered);

        if (ok) {
            // Both drawings start from a zeroed DIB, so equal digests mean that the replay drew
            // everything itself and did not inherit pixels from the Update.
            Clear(surface);
            mfd->Update(dc);
            const unsigned long long drawn = PixelDigest(surface);
            Clear(surface);
            GdiCaptureReplay(quietAnswered);
            const unsigned long long replayed = PixelDigest(surface);
            CheckFormatted(drawn == replayed,
                           "the replay leaves the redraw's pixels (digest %016llx)", drawn);
            ok = drawn == replayed;
        }
        if (ok) ok = Time(surface, mfd, quietAnswered, module, self);

        // Undoes what is still changed, whether or not the timing ran. The module's slots hold
        // GDI's own functions at this point, because Time puts them back before it returns, hence
        // `gdi` as the `from`.
        RepointQueries(module, false);
        Repoint(module, gdi, recorded, 1, "the module's GDI calls recorded again");
        return ok;
    }

    // The two alternate, each first every other time, each from a cleared
    // DIB; then the Update alone, with GDI answering at once, and with the
    // C runtime answering at once as well.
    bool Time(Surface& surface, MFD* mfd, const GdiCapture& calls, HINSTANCE module,
              HINSTANCE self) {
        long long frequency = 0;
        QueryPerformanceFrequency(&frequency);
        const size_t bytes = sizeof(long long) * static_cast<size_t>(redraws_);
        long long* updates = static_cast<long long*>(malloc(bytes));
        long long* replays = static_cast<long long*>(malloc(bytes));
        long long* alone = static_cast<long long*>(malloc(bytes));
        long long* bare = static_cast<long long*>(malloc(bytes));
        long long* differences = static_cast<long long*>(malloc(bytes));
        // If anything is missing, the loop and all that follows it are skipped through room and
        // ok, and the common end frees the arrays; free accepts a null pointer.
        const bool room = frequency > 0 && updates != nullptr && replays != nullptr &&
                          alone != nullptr && bare != nullptr && differences != nullptr;
        Check(room, "the performance counter and room for the times");
        HDC dc = surface.dc;
        // Rounds with a negative i are the warm-up and are not stored. With 100 redraws WarmUp
        // gives 11, so i runs from -11 to 99.
        for (long i = -WarmUp(); room && i < redraws_; ++i)
            for (int turn = 0; turn < 2; ++turn) {
                // In an even round the Update goes first, in an odd one the replay. This holds in
                // the warm-up too: -1 % 2 is -1, which is not 0, so the round counts as odd.
                const bool update = (turn == 0) == (i % 2 == 0);
                Clear(surface);
                const long long start = Now();
                if (update)
                    mfd->Update(dc);
                else
                    GdiCaptureReplay(calls);
                // Inside the timed span, so that each side pays for the drawing it has batched.
                // Clear has flushed before the start, so neither pays for the other's.
                GdiFlush();
                const long long end = Now();
                if (i >= 0) (update ? updates : replays)[i] = end - start;
            }

        const GdiFunctions gdi = GdiOwnFunctions();
        const GdiFunctions idle = GdiIdleFunctions();
        bool ok = room &&
                  Repoint(module, gdi, idle, 1, "the module's GDI calls answered at once") &&
                  Repoint(self, gdi, idle, 2, "the stand-in's own GDI calls answered at once");
        if (ok) TimeUpdates(mfd, dc, alone);
        ok = ok && RepointRuntime(module, true);
        if (ok) TimeUpdates(mfd, dc, bare);
        // The changes are undone in reverse order, again with ok last, so that a failed step
        // before does not keep the runtime's functions from being put back.
        ok = RepointRuntime(module, false) && ok;
        ok = Repoint(self, idle, gdi, 2, "the stand-in's own GDI calls straight to GDI again") &&
             Repoint(module, idle, gdi, 1, "the module's GDI calls straight to GDI again") && ok;

        if (ok) {
            // Each Update against the replay beside it: a drift of the
            // machine's speed moves both alike.
            for (long i = 0; i < redraws_; ++i) differences[i] = updates[i] - replays[i];
            const double microseconds = 1e6 / static_cast<double>(frequency);
            // The differences had to be formed before this point: Median sorts updates and
            // replays, after which equal indexes no longer mean the same round. The median of the
            // differences need not equal the difference of the medians. Updates of 10, 20, 30
            // against replays of 9, 5, 28 differ by 1, 15, 2, with median 2, while the medians 20
            // and 9 differ by 11. The printed lines therefore need not add up.
            const double own = Median(differences, redraws_) * microseconds;
            const double update = Median(updates, redraws_) * microseconds;
            const double replay = Median(replays, redraws_) * microseconds;
            // An own time of 6 us in an Update of 200 us is a share of 3 %. The goal is only
            // printed: a share above it changes neither the result of Time nor the exit code.
            const double share = update > 0.0 ? 100.0 * own / update : 0.0;
            PrintFormatted(
                "redraw bench: %s, a %lux%lu display, %ld redraws and %ld replays of its GDI "
                "calls, alternating, each alone from a cleared DIB; QueryPerformanceCounter, "
                "%lld counts a second; medians\n",
                dllPath_, static_cast<unsigned long>(width_), static_cast<unsigned long>(height_),
                redraws_, redraws_, frequency);
            PrintFormatted("  Update, the module's redraw:                   %9.2f us\n", update);
            PrintFormatted("  replay of its %3d GDI calls, title included:   %9.2f us\n",
                           calls.count, replay);
            PrintFormatted(
                "  the module's own code, Update less replay:     %9.2f us, %.2f %% of a "
                "redraw (goal: under 5 %%: %s)\n",
                own, share, share < 5.0 ? "within goal" : "ABOVE GOAL");
            // Each stored time covers kBatch Updates, so the median is divided by it: a batch of
            // 50 us is 5 us an Update.
            PrintFormatted("  Update with GDI answering at once:             %9.2f us\n",
                           Median(alone, redraws_) * microseconds / kBatch);
            PrintFormatted("  the same with the C runtime answering at once: %9.2f us\n",
                           Median(bare, redraws_) * microseconds / kBatch);
        }
        free(updates);
        free(replays);
        free(alone);
        free(bare);
        free(differences);
        return ok;
    }

    // A tenth more than the timed ones first, untimed, for the caches and
    // Wine's own first calls.
    long WarmUp() const { return redraws_ / 10 + 1; }

    // Without drawing an Update takes a few counts of the counter, so each
    // time is of a batch.
    static constexpr int kBatch = 10;

    // Fills ticks with redraws_ times, each of a whole batch; for 100 redraws it makes 111
    // batches, 1110 Updates in all. The surface is not cleared in between, because Time calls this
    // only while GDI is answered at once and nothing is drawn.
    void TimeUpdates(MFD* mfd, HDC dc, long long* ticks) {
        for (long i = -WarmUp(); i < redraws_; ++i) {
            const long long start = Now();
            for (int n = 0; n < kBatch; ++n) mfd->Update(dc);
            const long long end = Now();
            if (i >= 0) ticks[i] = end - start;
        }
    }

    // Neither path is owned: they point into argv or at literals, which outlast the host.
    const char* dllPath_;
    const char* transcriptPath_;
    long redraws_;
    DWORD width_ = 0, height_ = 0;
    bool benched_ = false;
    bool timed_ = false;
};

}  // namespace standin

// Expects the count in argv[2] and options from argv[3] on. Returns 0 when every check passed, 1
// when one failed, and 2 when the command line was refused, something could not be set up or the
// flight did not play to its end.
int StandinBench(int argc, char** argv) {
    long redraws = 0;
    // The tests run left to right, so argv[2] is read only when it exists and redraws only once it
    // has been parsed. The lower limit of 1 is what Median relies on.
    if (argc < 3 || !ScenarioInteger(argv[2], &redraws) || redraws < 1 || redraws > kMostRedraws)
        return Usage("--bench wants a number of redraws, 1 to 1000000");
    const char* dllPath = "VantrelMFD.dll";
    const char* transcriptPath = "bench-transcript.txt";
    const char* checksPath = nullptr;
    PlayOptions options;
    char problem[kFlightProblemSize] = "";
    for (int i = 3; i < argc; ++i) {
        // An option that stands last, without its value, matches none of the three below and goes
        // on to ReadPlayOption.
        const bool hasValue = i + 1 < argc;
        if (strcmp(argv[i], "--dll") == 0 && hasValue) {
            dllPath = argv[++i];
        } else if (strcmp(argv[i], "--out") == 0 && hasValue) {
            transcriptPath = argv[++i];
        } else if (strcmp(argv[i], "--checks") == 0 && hasValue) {
            checksPath = argv[++i];
        } else {
            // What is wrong with --size or a word is said; any other play
            // option is not the benchmark's.
            const bool own = strcmp(argv[i], "--size") == 0 || argv[i][0] != '-';
            // own is worked out first because ReadPlayOption gets i by address and may move it on,
            // after which argv[i] could be another word.
            const PlayOptionRead read =
                ReadPlayOption(argc, argv, &i, options, problem, sizeof problem);
            if (read == PlayOptionRead::Wrong) return Usage(own ? problem : kOneState);
            if (read == PlayOptionRead::NotMine) return Usage(kOneState);
        }
    }
    // The options are judged before the output files are opened, so a command line refused up to
    // here does not touch an existing transcript.
    if (!DrawsOneState(options)) return Usage(kOneState);
    if (!CheckPlayOptions(options, problem, sizeof problem)) return Usage(problem);
    if (!TranscriptOpen(transcriptPath)) return Usage("cannot write the transcript file");
    if (checksPath != nullptr && !ChecksOpen(checksPath)) return Usage("cannot write the checks");

    if (!StateFlight(options.stateCount, options.stateWords, plan, problem, sizeof problem))
        return Usage(problem);
    // A width of zero means that no size was given, and the plan keeps its own.
    if (options.width != 0) plan.width = options.width, plan.height = options.height;

    ResetCore();
    if (!SurfaceResourcesCreate()) return Usage("no display font or pen");
    bool played = false;
    bool timed = false;
    {
        // The host is built before the player that uses it and so is destroyed after it. The
        // results are copied out inside the block because both are gone before the last checks.
        standin::BenchHost host(dllPath, transcriptPath, redraws);
        FlightPlayer player(host, plan);
        played = player.Play(0);
        timed = host.Timed();
        TranscriptFlush();
        // The ledger's count is compared with the faults the player reports as its own, not with
        // zero, so a flight that makes faults on purpose can still pass.
        if (host.LoadedOnce())
            CheckFormatted(HostPenLedger().FaultCount() == player.DeliberateFaults(),
                           "no GDI faults (%d seen)", HostPenLedger().FaultCount());
    }
    Check(played, "the flight played to its end");
    Check(timed, "the redraws were timed");
    ChecksFlush();
    // Comes after the flush, so the checks are written out in either case. An unfinished flight
    // gives 2 even though the check above has failed as well.
    if (!played) return 2;
    return ChecksPassed() ? 0 : 1;
}

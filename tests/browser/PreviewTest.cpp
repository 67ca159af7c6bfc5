#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "standins/ascent/AscentModel.h"
#include "standins/browser/Preview.h"
#include "standins/browser/PreviewExports.h"
#include "standins/common/HostAssumed.h"

namespace {

// A missing surface gives 0, which the flight test also uses as the mark of a frame not yet
// caught. The width is widened before the multiplication; a 256 by 256 surface digests 262144
// bytes, four to a pixel.
uint64_t PixelDigest(const RasterSurface* surface) {
    if (surface == nullptr) return 0;
    return DigestBytes(kDigestStart, surface->Rgba(),
                       static_cast<size_t>(surface->Width()) * surface->Height() * 4);
}

bool Holds(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

// The lines of the transcript from the last one holding `after` on.
std::string Since(const std::string& after) {
    // Searching from the end picks the latest redraw, so text left by an earlier one cannot
    // satisfy a check. When nothing matches, the empty result makes Holds fail.
    const std::string& text = Transcript().Text();
    const size_t at = text.rfind(after);
    return at == std::string::npos ? std::string() : text.substr(at);
}

// The whole text must be one decimal number, with blanks allowed around it, and the limits
// themselves are accepted. A well-formed number too large for a double, such as 1e999, is reported
// as out of range and not as malformed.
TEST(PreviewField, TakesPlainDecimalsInRangeAndNothingElse) {
    struct Row {
        int field;
        const char* text;
        const char* problem;  // null: taken
        double value;
    };
    const Row rows[] = {
        {kFieldHeading, "30", nullptr, 30.0},
        {kFieldHeading, "  45.5\t", nullptr, 45.5},
        {kFieldHeading, "0", nullptr, 0.0},
        {kFieldHeading, "360", nullptr, 360.0},
        {kFieldHeading, "360.0000001", "0 to 360", 0},
        {kFieldHeading, "-0.5", "0 to 360", 0},
        {kFieldHeading, "", "not a number", 0},
        {kFieldHeading, "   ", "not a number", 0},
        {kFieldHeading, "abc", "not a number", 0},
        {kFieldHeading, "12abc", "not a number", 0},
        {kFieldHeading, "1,5", "not a number", 0},
        {kFieldHeading, "0x10", "not a number", 0},
        {kFieldHeading, "inf", "not a number", 0},
        {kFieldHeading, "nan", "not a number", 0},
        {kFieldHeading, "1e", "not a number", 0},
        {kFieldHeading, "+", "not a number", 0},
        {kFieldHeading, ".", "not a number", 0},
        {kFieldHeading, "1 2", "not a number", 0},
        {kFieldHeading, ".5", nullptr, 0.5},
        {kFieldHeading, "5.", nullptr, 5.0},
        {kFieldHeading, "+7", nullptr, 7.0},
        {kFieldHeading, "3.6e2", nullptr, 360.0},
        {kFieldPitch, "-90", nullptr, -90.0},
        {kFieldPitch, "90.5", "-90 to 90", 0},
        {kFieldBank, "-180", nullptr, -180.0},
        {kFieldBank, "181", "-180 to 180", 0},
        {kFieldLatitude, "-91", "-90 to 90", 0},
        {kFieldLongitude, "180", nullptr, 180.0},
        {kFieldAltitude, "1e30", nullptr, 1e30},
        {kFieldAltitude, "1e999", "-1e30 to 1e30", 0},
        {kFieldAltitude, "-2.5e-20", nullptr, -2.5e-20},
        {kFieldVerticalSpeed, "-1.1e30", "-1e30 to 1e30", 0},
    };
    for (const Row& row : rows) {
        // No accepted row has the value -1, so finding it afterwards proves that a refused text
        // left the output alone.
        double value = -1.0;
        const char* problem = PreviewReadField(row.field, row.text, &value);
        if (row.problem == nullptr) {
            // The message is put together only when the check fails, and then problem is not null.
            EXPECT_EQ(problem, nullptr) << '"' << row.text << "\": " << problem;
            EXPECT_EQ(value, row.value) << row.text;
        } else {
            ASSERT_NE(problem, nullptr) << row.text;
            EXPECT_STREQ(problem, row.problem) << row.text;
            EXPECT_EQ(value, -1.0) << row.text;
        }
    }
}

TEST(PreviewSession, ARefusedFieldKeepsTheLastGoodState) {
    PreviewSession session;
    ASSERT_TRUE(session.Open(256, 256));
    // The digest and the script are both taken before the refusals: neither the picture nor the
    // replayable record may change.
    const uint64_t before = PixelDigest(session.Surface());
    const std::string script = session.Script();
    // The second character is the letter o, not a zero.
    EXPECT_STREQ(session.SetField(kFieldPitch, "9o"), "not a number");
    EXPECT_STREQ(session.SetField(kFieldBank, "1e400"), "-180 to 180");
    EXPECT_EQ(PixelDigest(session.Surface()), before);
    EXPECT_EQ(session.Script(), script);
    // 75 is the text the pitch field had from the start; the refused "9o" did not replace it.
    EXPECT_STREQ(session.FieldText(kFieldPitch), "75");

    EXPECT_EQ(session.SetField(kFieldPitch, " 60.5 "), nullptr);
    // The field keeps the text as typed, blanks included, while the display formats the number as
    // 60.50.
    EXPECT_STREQ(session.FieldText(kFieldPitch), " 60.5 ");
    EXPECT_NE(PixelDigest(session.Surface()), before);
    EXPECT_TRUE(Holds(Since("> redraw mfd"), "\"Pitch:    60.50\""));
}

// The pilot's steps become scenario commands: the session is a scenario.
TEST(PreviewSession, APilotSetsTheTargetInTheReleasedBoxAndStepsTheModes) {
    PreviewSession session;
    session.SetBox(BoxGeneration::Released);
    ASSERT_TRUE(session.Open(256, 256));
    // Marks where the script stands after opening, so the comparison at the end sees the pilot's
    // steps alone.
    const size_t opened = session.Script().size();
    // The last argument is the text's length: ten characters of label and spaces plus "0.00" make
    // 14. With "75.00" below it becomes 15.
    EXPECT_TRUE(Holds(Transcript().Text(), "TextOutA(5,160,\"Target:   0.00\",14)"));

    ASSERT_TRUE(session.PressButton(0));
    ASSERT_TRUE(HostBox().open);
    EXPECT_STREQ(HostBox().title, "Set Target Bearing");
    // Type returns how many characters the box took. 400 is refused as a bearing, and the released
    // box then stays open with the entry still in it.
    EXPECT_EQ(session.Type("400").taken, 3);
    EXPECT_EQ(session.Enter(), PreviewEnter::StaysOpen);
    EXPECT_STREQ(HostBox().field, "400");
    EXPECT_TRUE(Holds(Transcript().Text(), "+ beep: the box stays open, holding \"400\""));
    // Typing replaces the refused entry instead of adding to it; the command recorded below is
    // enter "75", not enter "40075".
    EXPECT_EQ(session.Type("75").taken, 2);
    EXPECT_EQ(session.Enter(), PreviewEnter::Closed);
    EXPECT_FALSE(HostBox().open);
    EXPECT_TRUE(Holds(Since("> redraw mfd"), "TextOutA(5,160,\"Target:   75.00\",15)"));
    ASSERT_TRUE(session.PressButton(1));
    ASSERT_TRUE(session.PressButton(1));
    EXPECT_TRUE(Holds(Since("> redraw mfd"), "\"Mode: Heading Up\""));

    // The refused entry belongs in the script too, since a replay has to meet the same box in the
    // same state. Each step is followed by its own redraw.
    EXPECT_EQ(session.Script().substr(opened),
              "button mfd 0 1\nredraw mfd\n"
              "enter \"400\"\nredraw mfd\n"
              "enter \"75\"\nredraw mfd\n"
              "button mfd 1 1\nredraw mfd\n"
              "button mfd 1 1\nredraw mfd\n");
}

TEST(PreviewSession, TheCurrentBuildsBoxClosesOnARefusedEntry) {
    PreviewSession session;
    session.SetBox(BoxGeneration::Current);
    ASSERT_TRUE(session.Open(300, 200));
    ASSERT_TRUE(session.PressKey(0x14));
    ASSERT_TRUE(HostBox().open);
    session.Type("400");
    // Here the refused 400 closes the box, where the released one would have stayed open. Enter
    // with no box open then reports Nothing.
    EXPECT_EQ(session.Enter(), PreviewEnter::Closed);
    EXPECT_FALSE(HostBox().open);
    EXPECT_EQ(session.Enter(), PreviewEnter::Nothing);

    ASSERT_TRUE(session.PressKey(0x14));
    // Escape returns true when it closed a box and false when there was none to close.
    EXPECT_TRUE(session.Escape());
    EXPECT_FALSE(HostBox().open);
    EXPECT_FALSE(session.Escape());
}

// The host's click in the simulation window: the released box closes
// without a call, its text dropped; the current builds' dialog stays open,
// which the transcript marks as assumed.  With no box open the page plays
// nothing.  The click is the pilot's and plays again on a new display.
TEST(PreviewSession, TheHostsClickMeetsTheBoxAsTheHostHasIt) {
    PreviewSession session;
    session.SetBox(BoxGeneration::Released);
    ASSERT_TRUE(session.Open(256, 256));
    const size_t opened = session.Script().size();
    EXPECT_FALSE(session.Click());
    EXPECT_EQ(session.Script().size(), opened);

    ASSERT_TRUE(session.PressButton(0));
    EXPECT_EQ(session.Type("12").taken, 2);
    EXPECT_TRUE(session.Click());
    EXPECT_FALSE(HostBox().open);
    EXPECT_TRUE(Holds(Since("> click"), "< Click()=closed, the entry dropped\n"));
    EXPECT_TRUE(Holds(Since("> redraw mfd"), "TextOutA(5,160,\"Target:   0.00\",14)"));
    EXPECT_EQ(session.Enter(), PreviewEnter::Nothing);
    const std::string played = session.Script();
    EXPECT_EQ(played.substr(opened), "button mfd 0 1\nredraw mfd\nclick\nredraw mfd\n");

    session.SetBox(BoxGeneration::Current);
    ASSERT_TRUE(session.PressButton(0));
    EXPECT_TRUE(session.Click());
    EXPECT_TRUE(HostBox().open);
    EXPECT_TRUE(Holds(Since("> click"),
                      std::string("< Click()=the dialog stays open") + kHostAssumedMark + "\n"));
    EXPECT_EQ(session.Escape(), true);

    // On a new display the box the click closed stays closed.
    ASSERT_TRUE(session.Open(300, 200));
    const size_t reopened = session.Script().size();
    ASSERT_TRUE(session.Replay(played.c_str()));
    EXPECT_EQ(session.Script().substr(reopened),
              "box released\nbutton mfd 0 1\nclick\nredraw mfd\n");
    EXPECT_FALSE(HostBox().open);
}

TEST(PreviewSession, KeysReachTheModuleAsTheHostRoutesThem) {
    PreviewSession session;
    ASSERT_TRUE(session.Open(256, 256));
    ASSERT_TRUE(session.PressKey(0x20));
    EXPECT_TRUE(Holds(Since("> key mfd 0x20"), "< mfd.ConsumeKeyBuffered(0x20)=true"));
    EXPECT_TRUE(Holds(Since("> redraw mfd"), "\"Mode: Head Up\""));
    // PressKey succeeds although the module answers false: its result says that the key was
    // delivered, not that the module used it.
    ASSERT_TRUE(session.PressKey(0x15));
    EXPECT_TRUE(Holds(Since("> key mfd 0x15"), "< mfd.ConsumeKeyBuffered(0x15)=false"));
    EXPECT_FALSE(HostBox().open);
}

TEST(PreviewSession, LabelsAndMenuComeFromTheDisplay) {
    PreviewSession session;
    // Labels come from the open display, so before Open there is none, even for a valid button.
    EXPECT_EQ(session.ButtonLabel(0), nullptr);
    ASSERT_TRUE(session.Open(512, 400));
    EXPECT_STREQ(session.ButtonLabel(0), "TAR");
    EXPECT_STREQ(session.ButtonLabel(1), "DSP");
    // The display has two buttons, 0 and 1; an index on either side of them gives null.
    EXPECT_EQ(session.ButtonLabel(2), nullptr);
    EXPECT_EQ(session.ButtonLabel(-1), nullptr);
    const MFDBUTTONMENU* menu = nullptr;
    ASSERT_EQ(session.ButtonMenu(&menu), 2);
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu[0].line1, "Target Bearing");
    // A menu entry may have no second line, so code that shows the menu must allow for null here.
    EXPECT_EQ(menu[0].line2, nullptr);
    EXPECT_EQ(menu[1].selchar, 'D');
    EXPECT_EQ(session.Surface()->Width(), 512);
    EXPECT_EQ(session.Surface()->Height(), 400);
}

// Carries the wanted frame number into the hook and the digest back out. The digest stays 0 until
// that frame is seen.
struct FrameCatch {
    long frame;
    uint64_t digest;
};

void CatchFrame(void* context, HDC dc, const char* file) {
    FrameCatch& caught = *static_cast<FrameCatch*>(context);
    char wanted[32];
    // The number is padded to six digits, so frame 2200 is looked for as the prefix followed by
    // 002200.
    snprintf(wanted, sizeof wanted, "%s%06ld", kFlightFramePrefix, caught.frame);
    if (strcmp(file, wanted) == 0) caught.digest = PixelDigest(&BrowserSurface(dc));
}

// A jump in the flight, forward or back, shows what the whole flight drew.
TEST(PreviewSession, TheAscentShownAtAFrameIsTheFlightsFrame) {
    for (const long frame : {2200L, 4725L}) {
        PreviewPlay play;
        play.options.flight = kPreviewFlight;
        play.options.box = BoxGeneration::Released;
        play.options.width = 300, play.options.height = 200;
        play.frameEvery = frame;
        FrameCatch caught = {frame, 0};
        play.frameHook = &CatchFrame;
        play.frameContext = &caught;
        ASSERT_EQ(PreviewPlayText(play, false).exitCode, 0);
        ASSERT_NE(caught.digest, 0u);

        PreviewSession session;
        session.SetBox(BoxGeneration::Released);
        ASSERT_TRUE(session.FlightStart(300, 200));
        EXPECT_EQ(session.FlightFrames(), 13251);
        ASSERT_TRUE(session.FlightShow(frame + 300));
        ASSERT_TRUE(session.FlightShow(frame));
        EXPECT_EQ(session.FlightFrame(), frame);
        EXPECT_EQ(PixelDigest(session.Surface()), caught.digest) << frame;
        ASSERT_TRUE(session.FlightShow(20000));
        EXPECT_EQ(session.FlightFrame(), 13250);
        session.FlightStop();
        EXPECT_FALSE(session.InFlight());
        EXPECT_EQ(session.Surface(), nullptr);
    }
}

// The corner and inner pixels of each frame a script saves, by its name.
struct CockpitPixels {
    std::string file;
    COLORREF corners[4];
    COLORREF inside;
};

void CatchCorners(void* context, HDC dc, const char* file) {
    const RasterSurface& surface = BrowserSurface(dc);
    // The last column and row are one less than the size: 299 and 199 on a 300 by 200 display. The
    // pixel at (1, 1) lies just inside a frame one pixel wide.
    const int right = surface.Width() - 1, bottom = surface.Height() - 1;
    static_cast<std::vector<CockpitPixels>*>(context)->push_back(
        {file,
         {surface.Pixel(0, 0), surface.Pixel(right, 0), surface.Pixel(0, bottom),
          surface.Pixel(right, bottom)},
         surface.Pixel(1, 1)});
}

// The generic cockpit's frame lights the display's outermost pixels in the
// host's green, under the module's drawing; a panel's display has none.
TEST(PreviewSession, TheGenericCockpitFramesItsDisplaysOnly) {
    PreviewPlay play;
    // Both displays are redrawn after the change to the panel cockpit, yet the first still gets
    // its frame. The cockpit in force when a display is opened is the one that counts for it.
    play.text =
        "load\ncockpit generic\nopen framed 300 200\ncockpit panel\nopen bare 300 200\n"
        "redraw framed\nframe framed framed\nredraw bare\nframe bare bare\n"
        "close framed\nclose bare\nunload\n";
    std::vector<CockpitPixels> frames;
    play.frameHook = &CatchCorners;
    play.frameContext = &frames;
    ASSERT_EQ(PreviewPlayText(play, true).exitCode, 0);
    const std::string& text = Transcript().Text();
    // GetCurrentObject(1) is the module's first call in a redraw. Finding the frame's line before
    // it shows that the host draws first and the module draws over it.
    EXPECT_TRUE(Holds(text,
                      "> redraw framed\n+ the generic cockpit frames framed: "
                      "Rectangle(0,0,300,200)\nGetCurrentObject(1)\n"));
    // With nothing between the redraw command and the module's first call, the panel's display got
    // no frame.
    EXPECT_TRUE(Holds(text, "> redraw bare\nGetCurrentObject(1)\n"));
    // Stops the test here if a frame is missing, because the checks below index both entries.
    ASSERT_EQ(frames.size(), 2u);
    const COLORREF green = 0x00ff00, black = 0;
    EXPECT_EQ(frames[0].file, "framed");
    EXPECT_EQ(frames[1].file, "bare");
    for (int corner = 0; corner < 4; ++corner) {
        // Rectangle leaves out its right and bottom edges, so (0,0,300,200) does light the pixel
        // at (299, 199).
        EXPECT_EQ(frames[0].corners[corner], green) << corner;
        EXPECT_EQ(frames[1].corners[corner], black) << corner;
    }
    EXPECT_EQ(frames[0].inside, black);
    EXPECT_EQ(frames[1].inside, black);
}

// The page flies the showcase ascent: its fields show the vessel as the
// ascent model has it, on pad 39B and on the way up.
TEST(PreviewSession, TheFlightsValuesAreInTheFieldsUnits) {
    PreviewSession session;
    ASSERT_TRUE(session.FlightStart(256, 256));
    // The rate is in frames a second and turns seconds into the frame numbers used below.
    EXPECT_EQ(session.FlightRate(), 25.0);
    // The host's stock Shuttle on pad 39B: heading 180.57, altitude 47.361.
    EXPECT_EQ(session.FlightValue(kFieldPitch, 0), 90.0);
    EXPECT_EQ(session.FlightValue(kFieldHeading, 0), 180.57);
    EXPECT_NEAR(session.FlightValue(kFieldLatitude, 0), 28.6270927, 1e-9);
    EXPECT_NEAR(session.FlightValue(kFieldLongitude, 0), -80.6208630, 1e-9);
    EXPECT_EQ(session.FlightValue(kFieldAltitude, 0), 47.361);
    EXPECT_EQ(session.FlightValue(kFieldVerticalSpeed, 0), 0.0);
    // Climbing after lift-off: what the model gives at that frame.
    const AscentSample& climbing = AscentSampleAtIndex(26 * 25);
    EXPECT_EQ(session.FlightValue(kFieldVerticalSpeed, 26 * 25), climbing.verticalSpeed);
    EXPECT_EQ(session.FlightValue(kFieldAltitude, 26 * 25), climbing.altitude);
    // Without this, a model still standing on the pad would pass the two comparisons above with a
    // speed of zero.
    EXPECT_GT(climbing.verticalSpeed, 0.0);
}

// The page's road through the whole flight: its start draws the first
// frame, then every frame in turn.
TEST(PreviewSession, FlyingTheWholeAscentDigestsEveryFrame) {
    PreviewSession session;
    ASSERT_TRUE(session.FlightStart(256, 256));
    const long frames = session.FlightFrames();
    EXPECT_EQ(frames, 13251);
    for (long frame = 1; frame < frames; ++frame) ASSERT_TRUE(session.FlightShow(frame)) << frame;
    EXPECT_EQ(session.FlightFrame(), frames - 1);
    // What comes before the first frame, and the 13,251 frames.
    EXPECT_EQ(Transcript().Digests().size(), 13252u);
    session.FlightStop();
    EXPECT_FALSE(session.InFlight());
}

// What the page's script hands in, however long or odd, stays within the
// buffers (the sanitizer build runs this too).
TEST(PreviewExports, TakeAnyTextAndAnyNumber) {
    std::string field(100000, '\0');
    for (size_t i = 0; i < field.size(); ++i) field[i] = static_cast<char>(1 + i % 255);
    const auto input = [](const std::string& text) {
        char* buffer = preview_input(static_cast<int>(text.size()));
        memcpy(buffer, text.data(), text.size());
    };

    input(std::string(1 << 20, '7'));
    EXPECT_STREQ(preview_set_field(kFieldAltitude), "-1e30 to 1e30");
    EXPECT_STREQ(preview_set_field(99), "no such field");
    EXPECT_STREQ(preview_set_field(-1), "no such field");
    EXPECT_STREQ(preview_field_text(99), "");
    EXPECT_EQ(preview_open(0, 5), 0);
    EXPECT_EQ(preview_open(65536, 5), 0);
    EXPECT_EQ(preview_key(-1), 0);
    EXPECT_EQ(preview_key(0x100), 0);

    preview_set_box(1);
    ASSERT_EQ(preview_open(256, 256), 1);
    EXPECT_EQ(preview_box_enter(), 0);
    EXPECT_EQ(preview_box_escape(), 0);
    EXPECT_EQ(preview_box_click(), 0);
    ASSERT_EQ(preview_button(0), 1);
    ASSERT_EQ(preview_box_open(), 1);
    EXPECT_EQ(preview_box_released(), 1);
    input(field);
    EXPECT_EQ(preview_box_type(), 256);
    EXPECT_EQ(strlen(preview_box_field()), 256u);
    // The field starts " !\"#": no number, which the module reads as north.
    EXPECT_EQ(preview_box_enter(), 1);
    EXPECT_EQ(preview_box_open(), 0);

    EXPECT_EQ(preview_menu_count(), 2);
    EXPECT_EQ(preview_menu_text(2, 1), nullptr);
    EXPECT_EQ(preview_menu_text(-1, 1), nullptr);
    EXPECT_STREQ(preview_menu_text(1, 3), "D");
    EXPECT_EQ(preview_button_label(7), nullptr);
    EXPECT_EQ(preview_button(11), 1);
    EXPECT_EQ(preview_width(), 256);

    input("box released\nbogus command\n");
    EXPECT_EQ(preview_play(1), 2);
    EXPECT_TRUE(Holds(preview_transcript(), "! line 2: unknown command"));
    EXPECT_EQ(preview_pixels(), nullptr);

    ASSERT_EQ(preview_flight_start(512, 400), 1);
    EXPECT_EQ(preview_flight_frames(), 13251);
    EXPECT_EQ(preview_flight_show(-5), 1);
    EXPECT_EQ(preview_flight_show(1 << 30), 1);
    EXPECT_EQ(preview_flight_value(99, 0), 0.0);
    preview_close();
    EXPECT_EQ(preview_pixels(), nullptr);
}

}  // namespace

// A new display (another size, or the end of a flight) is a new instance of
// the module; the page plays the pilot's commands of the last one on it.
TEST(PreviewSession, ReplayCarriesTheTargetAndModeToANewDisplay) {
    PreviewSession session;
    session.SetBox(BoxGeneration::Released);
    ASSERT_TRUE(session.Open(256, 256));
    ASSERT_TRUE(session.SetField(kFieldPitch, "80") == nullptr);
    ASSERT_TRUE(session.PressButton(0));
    session.Type("400");
    ASSERT_EQ(session.Enter(), PreviewEnter::StaysOpen);
    session.Type("75");
    ASSERT_EQ(session.Enter(), PreviewEnter::Closed);
    ASSERT_TRUE(session.PressKey(0x20));
    ASSERT_TRUE(session.PressKey(0x20));
    // This copy holds the host's opening commands as well as the pilot's; Replay has to pick out
    // the latter.
    const std::string played = session.Script();

    // The current builds' box chosen since: the entries replayed meet the
    // released hosts' box they met, which kept 400 refused and open.
    session.SetBox(BoxGeneration::Current);
    ASSERT_TRUE(session.Open(512, 400));
    const size_t opened = session.Script().size();
    // In the current box the refused 400 would close it, and the 75 that follows would have no box
    // to go into. Replay therefore puts the box command before the button press.
    ASSERT_TRUE(session.Replay(played.c_str()));
    // The commands of the pilot, not the host's own (load, open, the
    // fields' state), and one redraw after them.
    EXPECT_EQ(session.Script().substr(opened),
              "box released\nbutton mfd 0 1\nenter \"400\"\nenter \"75\"\nkey mfd 0x20\n"
              "key mfd 0x20\nredraw mfd\n");
    // Checks the text on the new surface itself, since a correct script alone would not prove that
    // the module took the commands.
    const std::string texts = session.Surface()->Texts();
    EXPECT_TRUE(Holds(texts, "Target:   75.00\n")) << texts;
    EXPECT_TRUE(Holds(texts, "Mode: Heading Up\n")) << texts;
    EXPECT_FALSE(HostBox().open);

    // Replayed once more, the script holds the same commands, not twice.
    const std::string again = session.Script();
    ASSERT_TRUE(session.Open(300, 200));
    const size_t reopened = session.Script().size();
    ASSERT_TRUE(session.Replay(again.c_str()));
    // Each offset belongs to its own script: the opening commands differ between the two displays,
    // and what follows them must be equal.
    EXPECT_EQ(session.Script().substr(reopened), again.substr(opened));
    session.Close();
    // Without an open display there is nothing to play the commands on, and Replay returns false.
    EXPECT_FALSE(session.Replay(again.c_str()));
}

// The first time in the flight that its box is open, and the text of the
// Enter that closes it: read from the flight the page flies.
struct FlightEntry {
    long openFrame;
    std::string text;
};

FlightEntry FirstEntry() {
    std::vector<char> text(PreviewFlightText(),
                           PreviewFlightText() + strlen(PreviewFlightText()) + 1);
    auto plan = std::make_unique<FlightPlan>();
    char problem[256] = "";
    FlightEntry entry = {-1, ""};
    if (!FlightRead(*plan, text.data(), "the flight", problem, sizeof problem)) return entry;
    for (int i = 0; i < plan->eventCount; ++i) {
        const std::string command = FlightEventCommand(*plan, i);
        if (entry.openFrame < 0 && (command == "key mfd 0x14" || command == "button mfd 0 1"))
            entry.openFrame = static_cast<long>(ceil(plan->events[i].time * plan->rate)) + 1;
        if (entry.openFrame >= 0 && command.compare(0, 7, "enter \"") == 0) {
            entry.text = command.substr(7, command.size() - 8);
            return entry;
        }
    }
    return entry;
}

TEST(PreviewSession, TheFlightsBoxShowsWhatItsPilotTypesInTheBoxChosenNow) {
    // Frame and text are read from the plan, so this test follows the flight when its events are
    // changed.
    const FlightEntry entry = FirstEntry();
    ASSERT_GE(entry.openFrame, 0);
    ASSERT_FALSE(entry.text.empty());
    PreviewSession session;
    session.SetBox(BoxGeneration::Current);
    ASSERT_TRUE(session.FlightStart(256, 256));
    EXPECT_EQ(session.FlightTyping(), nullptr);  // no box open at the start
    // The box chosen while flying is the one the flight's next box opens in.
    session.SetBox(BoxGeneration::Released);
    ASSERT_TRUE(session.FlightShow(entry.openFrame));
    ASSERT_TRUE(HostBox().open);
    EXPECT_EQ(CurrentBoxGeneration(), BoxGeneration::Released);
    ASSERT_NE(session.FlightTyping(), nullptr);
    // The right side is a std::string, so the characters are compared and not the pointers.
    EXPECT_EQ(session.FlightTyping(), entry.text);
    session.FlightStop();
    EXPECT_EQ(session.FlightTyping(), nullptr);
}

// vantrel_frames run as a command on small frames the tests write, its
// pictures read back with libpng and giflib.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/unit/ModeChoices.h"
#include "tools/frames/ContactSheet.h"
#include "tools/frames/Image.h"

namespace {

namespace fs = std::filesystem;
using frames::Image;
using frames::SheetLayout;

// Colours are 0xRRGGBB throughout, the form in which WriteBmp, Gif::Pixel and the tool's pixel
// checks take or give them.
constexpr uint32_t kBlack = 0x000000, kGreen = 0x00ff00, kYellow = 0xcdcd00, kGrey = 0xe0e0e0,
                   kWhite = 0xffffff;

// A fresh folder for the running test.
fs::path WorkDir() {
    // Valid only while a test runs, as there is no current test info otherwise.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // Names of parameterised tests contain slashes, which would turn one folder into several
    // nested ones.
    for (char& c : name)
        if (c == '/') c = '_';
    const fs::path dir = fs::path(VANTREL_FRAMES_WORK_DIR) / name;
    // Output left from an earlier run could make a failing tool look successful. It also means
    // that a second call within one test would delete the files the first part wrote.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Stores the low count bytes of value, lowest first, as BMP headers need: 54 in four bytes becomes
// 36 00 00 00 in hex. The vector must already reach that far.
void PutLittle(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + static_cast<size_t>(i)] = (value >> (8 * i)) & 0xff;
}

// The order in which a BMP stores its rows; WriteBmp expresses it through the sign of the height.
enum class Rows { TopDown, BottomUp };

// An uncompressed BMP of 24 or 32 bits a pixel.
void WriteBmp(const fs::path& path, const Image& image, int bits = 32, Rows rows = Rows::TopDown) {
    const size_t perPixel = static_cast<size_t>(bits) / 8;
    // BMP rows are padded to a multiple of four bytes. Three pixels of 24 bits take 9 bytes and
    // are stored in 12; four take exactly 12; rows of 32 bits never need padding.
    const size_t stride = (static_cast<size_t>(image.width) * perPixel + 3) / 4 * 4;
    // 54 is the 14-byte file header plus the 40-byte info header. The vector starts zeroed, so the
    // fields not set below, the compression among them (0 means none), the row padding and the
    // fourth byte of a 32-bit pixel are all zero.
    std::vector<uint8_t> bytes(54 + stride * static_cast<size_t>(image.height));
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittle(bytes, 2, static_cast<uint32_t>(bytes.size()), 4);
    // Where the pixels start, followed by the info header's own size.
    PutLittle(bytes, 10, 54, 4);
    PutLittle(bytes, 14, 40, 4);
    PutLittle(bytes, 18, static_cast<uint32_t>(image.width), 4);
    // A negative height marks rows stored from the top down. The cast to unsigned keeps the two's
    // complement bits, so the four bytes read back as the negative number.
    const int32_t height = rows == Rows::TopDown ? -image.height : image.height;
    PutLittle(bytes, 22, static_cast<uint32_t>(height), 4);
    PutLittle(bytes, 26, 1, 2);
    PutLittle(bytes, 28, static_cast<uint32_t>(bits), 2);
    for (int y = 0; y < image.height; ++y) {
        // In a bottom-up file of height 2, picture row 0 goes to stored row 1 and row 1 to stored
        // row 0.
        const int row = rows == Rows::TopDown ? y : image.height - 1 - y;
        for (int x = 0; x < image.width; ++x) {
            const uint32_t colour = image.Pixel(x, y);
            uint8_t* p = &bytes[54 + stride * static_cast<size_t>(row) + perPixel * x];
            // BMP keeps the channels as blue, green, red, the reverse of how the colour reads in
            // hex.
            p[0] = colour & 0xff;
            p[1] = (colour >> 8) & 0xff;
            p[2] = (colour >> 16) & 0xff;
        }
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the tool is started on it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// What one run of the tool left behind. exitCode is -1 when the tool could not be started or did
// not exit by itself, a value that matches none of the codes the tests expect.
struct ToolRun {
    int exitCode;
    std::string output;  // stdout and stderr
};

// Runs the tool through the shell and waits for it. The arguments are pasted in as they are, so
// callers must pass paths through Quoted. The redirection merges both output streams, which lets
// tests compare messages without asking where they were printed.
ToolRun Tool(const std::string& arguments) {
    const std::string command = std::string("'") + VANTREL_FRAMES_TOOL + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ToolRun run{-1, ""};
    if (pipe == nullptr) return run;
    char buffer[512];
    // The pipe is drained before pclose; closing it early could stop a tool that is still writing
    // and change its exit code.
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
    // pclose gives a wait status, not the exit code; WEXITSTATUS has a meaning only if WIFEXITED
    // holds, which it does not after a signal.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Single quotes keep the shell from splitting or expanding the path; the path must hold no single
// quote of its own.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Uses libpng's simplified interface, whose steps have a fixed order: set the version, begin the
// read, which fills in width and height, choose the format, then finish into a buffer of that
// size.
bool ReadPng(const fs::path& path, Image& image) {
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    // Three bytes a pixel without alpha, to fit image.rgb; the row stride of 0 below means tightly
    // packed rows.
    png.format = PNG_FORMAT_RGB;
    image = Image(static_cast<int>(png.width), static_cast<int>(png.height), 0);
    return png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
}

// The decoded GIF, freed when it goes.
struct Gif {
    // Null when the file could not be opened or decoded, so tests assert on it before calling any
    // method that reads through it. The object owns the handle and must not be copied, since each
    // copy would close it again.
    GifFileType* file = nullptr;
    explicit Gif(const fs::path& path) {
        int error = 0;
        file = DGifOpenFileName(path.c_str(), &error);
        // Slurping decodes every image at once; afterwards SavedImages and ImageCount can be used
        // without further reads.
        if (file != nullptr && DGifSlurp(file) != GIF_OK) {
            DGifCloseFile(file, &error);
            file = nullptr;
        }
    }
    ~Gif() {
        int error = 0;
        if (file != nullptr) DGifCloseFile(file, &error);
    }

    // The frame's delay in hundredths of a second, the unit GIF stores, or -1 when the frame has
    // no graphics control block.
    int Delay(int frame) const {
        GraphicsControlBlock control = {};
        if (DGifSavedExtensionToGCB(file, frame, &control) != GIF_OK) return -1;
        return control.DelayTime;
    }
    // The frame's pixel through its own or the shared colour map, 0xRRGGBB.
    uint32_t Pixel(int frame, int x, int y) const {
        const SavedImage& image = file->SavedImages[frame];
        // A frame's own map takes precedence over the shared one, as in a GIF viewer.
        const ColorMapObject* map =
            image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : file->SColorMap;
        // The raster holds one palette index a byte, row after row at the frame's own width, so x
        // and y count from the frame's corner and not from the screen's.
        const GifColorType c = map->Colors[image.RasterBits[y * image.ImageDesc.Width + x]];
        return static_cast<uint32_t>(c.Red) << 16 | static_cast<uint32_t>(c.Green) << 8 | c.Blue;
    }
    // The NETSCAPE2.0 block's repeat count, or -1 when there is none.
    int Loops() const {
        const SavedImage& first = file->SavedImages[0];
        // The repeat count spans two neighbouring blocks: an 11-byte application name, then three
        // data bytes, a 1 and the count with its low byte first. Hence the loop stops one short of
        // the end. Data bytes 1, 0, 0 give 0, which means repeat for ever.
        for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
            const ExtensionBlock& block = first.ExtensionBlocks[i];
            const ExtensionBlock& next = first.ExtensionBlocks[i + 1];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::string(reinterpret_cast<char*>(block.Bytes), 11) == "NETSCAPE2.0" &&
                next.ByteCount == 3 && next.Bytes[0] == 1)
                return next.Bytes[1] | next.Bytes[2] << 8;
        }
        return -1;
    }
};

void ExpectSamePixels(const Image& expected, const Image& actual) {
    // The sizes come first because the loops read actual at expected's coordinates. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            EXPECT_EQ(actual.Pixel(x, y), expected.Pixel(x, y)) << "at " << x << "," << y;
}

// A frame in the display's colours, different for each `seed`.
Image DisplayFrame(int width, int height, int seed) {
    const uint32_t colours[] = {kBlack, kGreen, kYellow, kGrey, kWhite};
    Image image(width, height, kBlack);
    // The colour index moves by 1 to the right and by 2 downwards, so swapped axes or a shifted
    // row show up. With seed 0, pixel (0,0) is black, (1,0) green and (0,1) yellow. Seeds that
    // differ by a multiple of 5 give the same picture.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.SetPixel(x, y, colours[(x + 2 * y + seed) % 5]);
    return image;
}

// One picture with the values of its manifest line. The altitude has a default because most tests
// here do not care about it.
struct Frame {
    Image image;
    double time;
    const char* mode;
    double pitch;
    const char* altitude = "47.36 m";
};

// Writes the frames and their manifest; returns the manifest's path.
fs::path WriteFrames(const fs::path& dir, const std::vector<Frame>& list,
                     const char* lineEnd = "\n") {
    // Binary mode writes lineEnd exactly as given. The stream closes when the function returns, so
    // the manifest is complete before a test runs the tool.
    std::ofstream manifest(dir / "frames.txt", std::ios::binary);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string name = "frame" + std::to_string(i) + ".bmp";
        WriteBmp(dir / name, list[i].image);
        // Tabs separate the fields because modes such as "North Up" and altitudes such as "47.36
        // m" contain spaces.
        manifest << name << '\t' << list[i].time << '\t' << list[i].mode << '\t' << list[i].pitch
                 << '\t' << list[i].altitude << lineEnd;
    }
    return dir / "frames.txt";
}

// --- png ----------------------------------------------------------------

struct BmpLayout {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    int bits;
    Rows rows;
    // Chosen together with bits to give rows with or without padding.
    int width;
};

class PngFromBmp : public testing::TestWithParam<BmpLayout> {};

// Three pixels a row in 24 bits leave one byte of padding; bottom-up rows
// come last first.
TEST_P(PngFromBmp, KeepsEveryPixel) {
    const BmpLayout& layout = GetParam();
    const fs::path dir = WorkDir();
    // Two rows are the least that can show a wrong row order.
    Image frame(layout.width, 2, kBlack);
    // Seven colours cover the six pixels of a 3x2 frame without a repeat, so any misplaced pixel
    // is noticed. The first has three different channels, which exposes swapped ones.
    const uint32_t colours[] = {0x102030, kGreen, kYellow, kGrey, kWhite, 0x0000ff, 0xff0000};
    for (int i = 0; i < static_cast<int>(frame.PixelCount()); ++i)
        frame.SetPixel(static_cast<size_t>(i), colours[i % 7]);
    WriteBmp(dir / "in.bmp", frame, layout.bits, layout.rows);

    const ToolRun run = Tool("png " + Quoted(dir / "in.bmp") + " " + Quoted(dir / "out.png"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Image png;
    ASSERT_TRUE(ReadPng(dir / "out.png", png));
    ExpectSamePixels(frame, png);
}

// Both row orders in 32 bits, then 24 bits with a 9-byte row stored in 12 and with a 12-byte row
// that needs no padding.
INSTANTIATE_TEST_SUITE_P(Layouts, PngFromBmp,
                         testing::Values(BmpLayout{"top_down_32", 32, Rows::TopDown, 3},
                                         BmpLayout{"bottom_up_32", 32, Rows::BottomUp, 3},
                                         BmpLayout{"bottom_up_24_padded", 24, Rows::BottomUp, 3},
                                         BmpLayout{"top_down_24_unpadded", 24, Rows::TopDown, 4}),
                         [](const testing::TestParamInfo<BmpLayout>& info) {
                             return info.param.name;
                         });

// Faulty input files end with exit code 1, while a faulty command line gives 2. The parameterised
// test registers as Layouts/PngFromBmp, so these plain tests form a suite of their own despite the
// shared name.
TEST(PngFromBmp, RefusesWhatIsNotAFrame) {
    const fs::path dir = WorkDir();
    std::ofstream(dir / "text.bmp") << "hello";
    WriteBmp(dir / "whole.bmp", DisplayFrame(8, 8, 0));
    const fs::path cut = dir / "cut.bmp";
    fs::copy_file(dir / "whole.bmp", cut);
    // The 8x8 frame takes 54 + 256 = 310 bytes; cutting it to 300 leaves the headers whole and
    // only the pixel data short.
    fs::resize_file(cut, fs::file_size(cut) - 10);

    struct Case {
        const char* file;
        const char* message;
    };
    for (const Case& c : {Case{"text.bmp", "not a BMP file"}, Case{"cut.bmp", "cut short"},
                          Case{"absent.bmp", "cannot open"}}) {
        const ToolRun run = Tool("png " + Quoted(dir / c.file) + " " + Quoted(dir / "out.png"));
        EXPECT_EQ(run.exitCode, 1) << c.file;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

// The checks a test asks of a frame: single pixels and the whole set of
// colours.  A check that fails names the pixel or the colours and makes
// the exit code 1; the PNG is written either way.
TEST(PngFromBmp, ChecksPixelsAndColours) {
    const fs::path dir = WorkDir();
    Image frame(4, 3, kBlack);
    frame.SetPixel(1, 2, kGreen);
    frame.SetPixel(3, 0, kYellow);
    WriteBmp(dir / "in.bmp", frame);

    struct Case {
        const char* checks;
        int exitCode;
        const char* problem;  // on stderr, after the frame's path
    };
    // Hex digits may be in either case, and the colours may be asked in any order, though messages
    // list them ascending. The set must match exactly: the last two cases fail for a colour too
    // few and for one too many.
    const Case cases[] = {
        {"1,2=00ff00 3,0=cdcd00 0,0=000000", 0, ""},
        {"--colours cdcd00,000000,00ff00", 0, ""},
        {"1,2=00FF00", 0, ""},
        {"1,2=ffffff", 1, ": pixel (1,2) is 00ff00, not ffffff\n"},
        {"0,0=000000 3,1=cdcd00", 1, ": pixel (3,1) is 000000, not cdcd00\n"},
        {"4,0=000000", 1, ": (4,0) lies outside the 4x3 frame\n"},
        {"0,-1=000000", 1, ": (0,-1) lies outside the 4x3 frame\n"},
        {"--colours 000000,00ff00", 1, ": colours 000000 00ff00 cdcd00, not 000000 00ff00\n"},
        {"--colours 000000,00ff00,cdcd00,ffffff", 1,
         ": colours 000000 00ff00 cdcd00, not 000000 00ff00 cdcd00 ffffff\n"},
    };
    for (const Case& c : cases) {
        // Without this, a PNG from the previous case would satisfy the read below.
        fs::remove(dir / "out.png");
        const ToolRun run =
            Tool("png " + Quoted(dir / "in.bmp") + " " + Quoted(dir / "out.png") + " " + c.checks);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.checks << ": " << run.output;
        // The whole output is compared, so a passing check must print nothing and a failing one
        // nothing beyond its message.
        const std::string expected =
            c.problem[0] == '\0' ? "" : (dir / "in.bmp").string() + c.problem;
        EXPECT_EQ(run.output, expected) << c.checks;
        Image png;
        ASSERT_TRUE(ReadPng(dir / "out.png", png)) << c.checks;
        ExpectSamePixels(frame, png);
    }
}

// --scale writes each pixel as a block; the checks still read the frame's
// own pixels.
TEST(PngFromBmp, ScalesForLookingAtPixels) {
    const fs::path dir = WorkDir();
    Image frame(2, 1, kBlack);
    frame.SetPixel(1, 0, kGreen);
    WriteBmp(dir / "in.bmp", frame);
    // The check names frame pixel (1,0). In the enlarged picture that position still belongs to
    // the black block, so a check made after scaling would fail.
    const ToolRun run = Tool("png " + Quoted(dir / "in.bmp") + " " + Quoted(dir / "out.png") +
                             " --scale 3 1,0=00ff00");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Image png;
    ASSERT_TRUE(ReadPng(dir / "out.png", png));
    // At scale 3 the 2x1 frame becomes 6x3, with the green pixel filling columns 3 to 5.
    Image expected(6, 3, kBlack);
    for (int y = 0; y < 3; ++y)
        for (int x = 3; x < 6; ++x) expected.SetPixel(x, y, kGreen);
    ExpectSamePixels(expected, png);
}

// Every frame of a manifest, by its own name, into the folder given.
TEST(PngsFromManifest, ConvertsEveryFrameByName) {
    const fs::path dir = WorkDir();
    std::vector<Frame> list;
    for (int i = 0; i < 3; ++i) list.push_back({DisplayFrame(6, 5, i), 0.4 * i, "North Up", 90});
    const fs::path manifest = WriteFrames(dir, list);
    // The test makes the output folder itself before the tool is told to write there.
    fs::create_directories(dir / "png");

    const ToolRun run = Tool("pngs " + Quoted(manifest) + " " + Quoted(dir / "png"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (size_t i = 0; i < list.size(); ++i) {
        Image png;
        // Output names keep the frame's stem: frame0.bmp becomes frame0.png.
        ASSERT_TRUE(ReadPng(dir / "png" / ("frame" + std::to_string(i) + ".png"), png)) << i;
        ExpectSamePixels(list[i].image, png);
    }

    // A frame the manifest names and the folder lacks stops the run.
    fs::remove(dir / "frame1.bmp");
    const ToolRun missing = Tool("pngs " + Quoted(manifest) + " " + Quoted(dir / "png"));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("frame1.bmp"), std::string::npos) << missing.output;
}

// --- gif ----------------------------------------------------------------

TEST(GifFromManifest, KeepsTheDisplaysColoursExactly) {
    const fs::path dir = WorkDir();
    std::vector<Frame> list;
    // Each 5x4 frame holds all five colours, and the seed shifts them, so frames written twice or
    // out of order are caught.
    for (int i = 0; i < 3; ++i) list.push_back({DisplayFrame(5, 4, i), 0.5 * i, "Head Up", 80});
    const fs::path manifest = WriteFrames(dir, list);

    const ToolRun run =
        Tool("gif " + Quoted(manifest) + " " + Quoted(dir / "out.gif") + " --delay 7");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Gif gif(dir / "out.gif");
    ASSERT_NE(gif.file, nullptr);
    ASSERT_EQ(gif.file->ImageCount, 3);
    EXPECT_EQ(gif.file->SWidth, 5);
    EXPECT_EQ(gif.file->SHeight, 4);
    EXPECT_EQ(gif.Loops(), 0);  // for ever
    ASSERT_NE(gif.file->SColorMap, nullptr);
    // GIF colour maps have a power of two entries, and eight is the smallest that holds five.
    EXPECT_EQ(gif.file->SColorMap->ColorCount, 8);  // the five colours, in a map of eight
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(gif.Delay(f), 7);
        // No frame has a map of its own, so all three use the shared one.
        EXPECT_EQ(gif.file->SavedImages[f].ImageDesc.ColorMap, nullptr);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(gif.Pixel(f, x, y), list[f].image.Pixel(x, y))
                    << "frame " << f << " at " << x << "," << y;
    }
}

TEST(GifFromManifest, EveryNthFrameFromTheFirst) {
    const fs::path dir = WorkDir();
    const uint32_t colours[] = {kBlack, kGreen, kYellow, kGrey, kWhite};
    std::vector<Frame> list;
    // Each frame is a single colour, so one pixel is enough to tell which frame was taken.
    for (int i = 0; i < 5; ++i) list.push_back({Image(3, 3, colours[i]), 1.0 * i, "North Up", 90});
    const fs::path manifest = WriteFrames(dir, list);

    const ToolRun run =
        Tool("gif " + Quoted(manifest) + " " + Quoted(dir / "out.gif") + " --every 2");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Gif gif(dir / "out.gif");
    ASSERT_NE(gif.file, nullptr);
    ASSERT_EQ(gif.file->ImageCount, 3);
    // Steps of 2 from frame 0 pick frames 0, 2 and 4, and leave out green and grey.
    const uint32_t expected[] = {kBlack, kYellow, kWhite};
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(gif.Pixel(f, 1, 1), expected[f]) << "frame " << f;
        EXPECT_EQ(gif.Delay(f), 10);  // the default
    }
}

// More colours than a GIF palette holds: each frame gets a palette of its
// own, quantized where the frame alone has too many (the colours stay
// close), exact where it has few.
TEST(GifFromManifest, QuantizesFramesOfManyColours) {
    const fs::path dir = WorkDir();
    std::vector<Frame> list;
    for (int f = 0; f < 2; ++f) {
        // 32 by 16 pixels, each of its own colour, make 512 colours, twice what a palette of 256
        // can hold. Blue is 0 in the first frame and 200 in the second.
        Image image(32, 16, kBlack);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x)
                image.SetPixel(x, y,
                               static_cast<uint32_t>(x * 8) << 16 |
                                   static_cast<uint32_t>(y * 16) << 8 |
                                   static_cast<uint32_t>(f * 200));
        list.push_back({image, 1.0 * f, "North Up", 70});
    }
    // This frame has only five colours, yet the whole set is still too large for one shared map,
    // so it checks the exact path beside the quantized one.
    list.push_back({DisplayFrame(32, 16, 3), 2.0, "North Up", 70});
    const fs::path manifest = WriteFrames(dir, list);

    const ToolRun run = Tool("gif " + Quoted(manifest) + " " + Quoted(dir / "out.gif"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Gif gif(dir / "out.gif");
    ASSERT_NE(gif.file, nullptr);
    ASSERT_EQ(gif.file->ImageCount, 3);
    EXPECT_EQ(gif.file->SColorMap, nullptr);
    // Keeps the largest error over all pixels and channels of both quantized frames, so that a
    // failure reports one number and not thousands of lines.
    int worst = 0;
    for (int f = 0; f < 2; ++f) {
        EXPECT_NE(gif.file->SavedImages[f].ImageDesc.ColorMap, nullptr);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x)
                for (int shift : {16, 8, 0}) {
                    const int want = (list[f].image.Pixel(x, y) >> shift) & 0xff;
                    const int got = (gif.Pixel(f, x, y) >> shift) & 0xff;
                    worst = std::max(worst, std::abs(want - got));
                }
    }
    // giflib's quantizer works on 5 bits a channel and averages what it
    // merges; a swapped channel or a wrong index would be far off.
    EXPECT_LE(worst, 32);
    // The third frame must come through unchanged, unlike the two before it.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            EXPECT_EQ(gif.Pixel(2, x, y), list[2].image.Pixel(x, y)) << "at " << x << "," << y;
}

TEST(GifFromManifest, RefusesFramesOfDifferentSizes) {
    const fs::path dir = WorkDir();
    const fs::path manifest = WriteFrames(
        dir, {{Image(4, 4, kBlack), 0, "North Up", 80}, {Image(4, 5, kBlack), 1, "North Up", 80}});

    const ToolRun run = Tool("gif " + Quoted(manifest) + " " + Quoted(dir / "out.gif"));
    EXPECT_EQ(run.exitCode, 1);
    // The message names the frame that departs from the first, with its own size and the first
    // one's.
    EXPECT_NE(run.output.find("frame1.bmp: 4x5, but the first frame is 4x4"), std::string::npos)
        << run.output;
    // A refused run leaves no GIF behind; the folder was emptied at the start, so an old one
    // cannot be found here.
    EXPECT_FALSE(fs::exists(dir / "out.gif"));
}

// --- sheet --------------------------------------------------------------

bool HasInk(const Image& image, int left, int top, int width, int height) {
    // Reports whether any pixel of the rectangle differs from the sheet's background; right and
    // bottom edges are excluded. The rectangle must lie within the image.
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            if (image.Pixel(x, y) != SheetLayout::kBackground) return true;
    return false;
}

// The frames nearest to the asked times, in the order asked, row by row,
// each with a caption in its band and nothing in the empty cell.  The
// manifest ends its lines with CR LF, as a Windows program writes them.
TEST(ContactSheet, LaysOutTheNearestFramesWithCaptions) {
    const fs::path dir = WorkDir();
    const uint32_t colours[] = {0x800000, 0x008000, 0x000080, 0x808000};
    std::vector<Frame> list;
    // The frames stand at 0, 10, 20 and 30 seconds, each in one colour that identifies it.
    for (int i = 0; i < 4; ++i)
        list.push_back({Image(120, 40, colours[i]), 10.0 * i, "Heading Up", 60.0 + i});
    const fs::path manifest = WriteFrames(dir, list, "\r\n");

    const ToolRun run = Tool("sheet " + Quoted(manifest) + " " + Quoted(dir / "sheet.png") +
                             " --times 29,1,14.9 --columns 2");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Image sheet;
    ASSERT_TRUE(ReadPng(dir / "sheet.png", sheet));
    // Three frames in two columns need two rows, which leaves the fourth cell empty.
    const SheetLayout layout{120, 40, 2, 2};
    ASSERT_EQ(sheet.width, layout.Width());
    ASSERT_EQ(sheet.height, layout.Height());

    // 29 is nearest to 30, 1 to 0, and 14.9 to 10, being 4.9 away from it and 5.1 from 20. The
    // order is that of the request, not of time.
    const uint32_t expected[] = {colours[3], colours[0], colours[1]};
    for (int i = 0; i < 3; ++i) {
        // Both opposite corners must show the frame's colour, and the pixel left of it the
        // background, which pins the frame's place and width. The caption band starts right below
        // its 40 rows.
        const int x = layout.CellX(i), y = layout.CellY(i);
        EXPECT_EQ(sheet.Pixel(x, y), expected[i]) << "cell " << i;
        EXPECT_EQ(sheet.Pixel(x + 119, y + 39), expected[i]) << "cell " << i;
        EXPECT_EQ(sheet.Pixel(x - 1, y), SheetLayout::kBackground) << "cell " << i;
        EXPECT_TRUE(HasInk(sheet, x, y + 40, 120, SheetLayout::kCaptionHeight)) << "cell " << i;
    }
    // Looks at the picture area and the caption band of the unused cell together.
    EXPECT_FALSE(
        HasInk(sheet, layout.CellX(3), layout.CellY(3), 120, 40 + SheetLayout::kCaptionHeight));
}

// Calls the caption code directly, since text drawn into a picture is hard to check. Time and
// pitch are rounded to one decimal: 12.04 becomes 12.0 and 78.46 becomes 78.5. The altitude text
// passes through as written.
TEST(ContactSheet, CaptionsNameTimeModeAndPitch) {
    const std::vector<std::string> lines =
        frames::CaptionLines({"x.bmp", 12.04, "Head Up", 78.46, "1.93km"});
    EXPECT_EQ(lines, (std::vector<std::string>{"t = 12.0 s, Head Up",
                                               "pitch 78.5\u00b0, altitude 1.93km"}));
    // The module's micro sign (Windows-1252) becomes UTF-8's.
    EXPECT_EQ(frames::CaptionLines({"x.bmp", 0, "North Up", 90, "350.00\xb5m"})[1],
              "pitch 90.0\u00b0, altitude 350.00\u00b5m");
}

TEST(ContactSheet, SaysWhichFontItCannotRead) {
    const fs::path dir = WorkDir();
    // The frame and manifest are valid, which leaves the missing font as the only reason to fail.
    const fs::path manifest = WriteFrames(dir, {{Image(4, 4, kBlack), 0, "North Up", 80}});
    const ToolRun run = Tool("sheet " + Quoted(manifest) + " " + Quoted(dir / "sheet.png") +
                             " --times 0 --font " + Quoted(dir / "none.ttf"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("none.ttf: not a font FreeType can read"), std::string::npos)
        << run.output;
}

// --- the manifest and the command line ----------------------------------

TEST(Manifest, NamesTheLineItCannotRead) {
    struct Case {
        const char* text;
        // A std::string and not a pointer, because one message is put together at run time from
        // modechoices::Names().
        std::string message;
    };
    const Case cases[] = {
        {"a.bmp\t0\tNorth Up\t90\t1 m\nb.bmp\t1\tSideways\t90\t1 m\n",
         "frames.txt:2: the mode \"Sideways\" is not " + modechoices::Names()},
        {"a.bmp\t0\tNorth Up\t90\n", "frames.txt:1: expected FILE, TIME, MODE, PITCH and ALTITUDE"},
        {"a.bmp 0 North Up 90 1 m\n",
         "frames.txt:1: expected FILE, TIME, MODE, PITCH and ALTITUDE"},
        {"\n\na.bmp\tsoon\tHead Up\t90\t1 m\n", "frames.txt:3: the time \"soon\" is not a number"},
        {"a.bmp\t0\tHead Up\t90deg\t1 m\n", "frames.txt:1: the pitch \"90deg\" is not a number"},
        {"a.bmp\t0\tHead Up\t90\t\n", "frames.txt:1: no altitude"},
        {"", "frames.txt: the manifest lists no frames"},
    };
    const fs::path dir = WorkDir();
    for (const Case& c : cases) {
        // Opening truncates the previous case's text, and the temporary closes the file before the
        // tool reads it.
        std::ofstream(dir / "frames.txt", std::ios::binary) << c.text;
        const ToolRun run =
            Tool("gif " + Quoted(dir / "frames.txt") + " " + Quoted(dir / "out.gif"));
        EXPECT_EQ(run.exitCode, 1) << c.text;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST(CommandLine, RefusesWhatItDoesNotTake) {
    // None of the named files is created by this test, and a missing file would give exit code 1,
    // so a 2 shows that the arguments were refused first. Several cases sit just outside a limit:
    // five and seven hex digits around the six a colour has, a list ending in a comma, scales 0
    // and 17, and an option without its value.
    const char* const cases[] = {
        "",
        "draw a b",
        "png only-one.bmp",
        "png a.bmp b.png 1,2=00ff0",
        "png a.bmp b.png 1,2=00ff00f",
        "png a.bmp b.png 1,2",
        "png a.bmp b.png x,2=00ff00",
        "png a.bmp b.png --colours 00ff00,",
        "png a.bmp b.png --colours green",
        "png a.bmp b.png --scale 0",
        "png a.bmp b.png --scale 17",
        "gif m.txt out.gif --delay -1",
        "gif m.txt out.gif --delay 1.5",
        "gif m.txt out.gif --every 0",
        "gif m.txt out.gif --speed 2",
        "sheet m.txt out.png",
        "sheet m.txt out.png --times 1,x",
        "sheet m.txt out.png --times 1 --columns",
    };
    for (const char* arguments : cases) {
        const ToolRun run = Tool(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.output.find("usage: vantrel_frames"), std::string::npos) << run.output;
    }
}

}  // namespace

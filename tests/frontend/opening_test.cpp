// The opening's timeline, stepped frame by frame in virtual time with pictures of known
// colours: the sound cues, the fades of the first and of later passes, the spark
// picture's flip, the runners' parts, the held picture with its debug texts, the
// restart after frame 2940, and the end when the phase moves on.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <vector>

#include "content/asset_files.h"
#include "front_support.h"
#include "frontend/opening.h"
#include "platform/core/clock.h"
#include "platform/gdi/gdi.h"
#include "platform/sound/mci.h"
#include "platform/core/threads.h"
#include "platform/core/window.h"

namespace {

// Colours of the test pictures. The backgrounds and close-ups are white, so that over
// the black fill a blended pixel shows the alpha itself.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kMattariLeft = 0x200000, kMattariRight = 0x210000;
constexpr uint32_t kSparkLeft = 0x500000, kSparkRight = 0x510000;
constexpr uint32_t kRunnerPart0 = 0x700000;  // + part index

uint32_t PictureColour(const std::string& path, int x, int y) {
    if (path == "BMP/mattari1.bmp") return x < 440 ? kMattariLeft : kMattariRight;
    if (path == "BMP/biribiri.bmp") return x < 640 ? kSparkLeft : kSparkRight;
    if (path == "BMP/mrun.bmp") return kRunnerPart0 + static_cast<uint32_t>(x / 300);
    if (path == "BMP/moji.bmp") return 0x900000u + static_cast<uint32_t>(y / 60);
    if (path == "BMP/hime.bmp") return 0x300000;
    if (path == "BMP/teki1.bmp") return 0x400000;
    if (path == "BMP/trun.bmp") return 0x800000u + static_cast<uint32_t>(x / 300);
    if (path == "BMP/keikoku.bmp") return 0xE00000;
    return kWhite;
}

class Opening : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        for (const assets::Picture& p : assets::kOpeningPictures) {
            const std::string path = p.path;
            WritePicture(path, p.width, p.height, [&](int x, int y) { return PictureColour(path, x, y); });
        }
        EnterScratch();
        SetUpRecord();
        platform::sound::SetMciCommandObserver([this](const std::string& command, MCIERROR) {
            std::lock_guard lock(mutex);
            commands.push_back({gameWnd.frame.load(), command});
        });
    }
    void TearDown() override {
        Stop();
        FrontTest::TearDown();
    }

    void Start() { thread = CreateThread(nullptr, 0, Op, &gameWnd, 0, nullptr); }
    // Lets virtual time pass until the opening has drawn frame f (and waits for the
    // next); false when it went past f at once. Once a second, after its pacing restarts,
    // the opening draws two frames without sleeping between them, so a frame now and
    // then cannot be seen from outside.
    bool StepTo(int32_t f) {
        while (gameWnd.frame < f) Sleep(1);
        return gameWnd.frame == f;
    }
    void Stop() {
        if (!thread) return;
        gameWnd.phase = 1;
        DWORD code = STILL_ACTIVE;
        while (GetExitCodeThread(thread, &code) && code == STILL_ACTIVE) Sleep(1);
        exitCode = code;
        CloseHandle(thread);
        thread = nullptr;
    }
    // The plays, stops and closes seen so far, with the frame they were sent on.
    std::vector<std::pair<int32_t, std::string>> Commands(const std::string& verb) {
        std::lock_guard lock(mutex);
        std::vector<std::pair<int32_t, std::string>> out;
        for (const auto& [frame, command] : commands) {
            if (command.rfind(verb + " ", 0) == 0) out.push_back({frame, command.substr(verb.size() + 1)});
        }
        return out;
    }

    HANDLE thread = nullptr;
    DWORD exitCode = 0;
    std::mutex mutex;
    std::vector<std::pair<int32_t, std::string>> commands;
};

// The whole first pass and the start of the second, frame by frame.
TEST_F(Opening, OnePassAndTheRestart) {
    Start();
    std::map<int32_t, uint32_t> centre;  // the pixel at (320, 300) per frame
    std::map<int32_t, uint32_t> runner;  // the middle of the running figure
    int seen = 0;
    for (int32_t f = 1; f <= 2940; ++f) {
        if (!StepTo(f)) continue;
        ++seen;
        const Surface s = Picture();
        centre[f] = s.At(320, 300);
        if (f >= 900 && f < 1000) {
            const int mrunX = -300 + (f - 420 + 1);
            runner[f] = s.At(mrunX + 150, 320);
        }
        if (f == 2250) {
            // The held scenes draw nothing over the debug texts: "FPS=..." and "count=000"
            // in black over the white background, within the two lines' cells.
            int ink = 0;
            for (int y = 10; y < 32; ++y)
                for (int x = 10; x < 80; ++x) ink += s.At(x, y) == 0;
            EXPECT_GT(ink, 60);
            EXPECT_EQ(s.At(200, 15), kWhite);
        }
    }

    EXPECT_GT(seen, 2940 * 95 / 100);
    // Frames whose pictures are checked one by one below are among those seen.
    for (int32_t f : {49, 50, 200, 248, 249, 1230, 1249, 1270, 1309, 1420, 1449, 2175, 2176, 2177, 2178, 2179})
        EXPECT_TRUE(centre.count(f)) << f;

    // Sound cues of the first pass, in order.
    const std::vector<std::pair<int32_t, std::string>> expectedPlays = {
        {0, "fire notify"},     {50, "n notify"},     {250, "pinpon notify"}, {380, "wakai notify"},
        {380, "OP notify"},     {520, "sakebi notify"}, {1310, "help notify"},  {1450, "kikenn notify"},
        {1535, "kora notify"},  {1685, "sakebi notify"}, {1845, "kuruu notify"}, {2015, "ou notify"},
        {2210, "wa notify"}};
    EXPECT_EQ(Commands("Play"), expectedPlays);
    const std::vector<std::pair<int32_t, std::string>> expectedStops = {{1230, "sakebi"}, {1380, "sakebi"}};
    EXPECT_EQ(Commands("stop"), expectedStops);
    EXPECT_EQ(Commands("open").size(), 12u);

    // The first picture: the left part of mattari over the background; then the right.
    EXPECT_EQ(centre[49], kMattariLeft);
    EXPECT_EQ(centre[50], kMattariRight);
    // First fade: alpha 146 down by 3 to 2 on frame 248, opaque on 249.
    for (int32_t f = 200; f <= 248; ++f) {
        if (centre.count(f)) {
            EXPECT_EQ(centre[f], (146u - 3u * (f - 200)) * 0x010101u) << f;
        }
    }
    EXPECT_EQ(centre[249], kWhite);
    // Close-ups: mup1 from 243 down to 15 in 20 frames, mup3 from 249 in 40, tup3 from 247 in 30.
    EXPECT_EQ(centre[1230], 243u * 0x010101u);
    EXPECT_EQ(centre[1249], 15u * 0x010101u);
    EXPECT_EQ(centre[1270], 249u * 0x010101u);
    EXPECT_EQ(centre[1309], 15u * 0x010101u);
    EXPECT_EQ(centre[1420], 247u * 0x010101u);
    EXPECT_EQ(centre[1449], 15u * 0x010101u);
    // The spark picture: left, right, right, left, left.
    EXPECT_EQ(centre[2175], kSparkLeft);
    EXPECT_EQ(centre[2176], kSparkRight);
    EXPECT_EQ(centre[2177], kSparkRight);
    EXPECT_EQ(centre[2178], kSparkLeft);
    EXPECT_EQ(centre[2179], kSparkLeft);
    // The runner's part changes every 6 frames, cycling through six.
    for (const auto& [f, colour] : runner) EXPECT_EQ(colour, kRunnerPart0 + static_cast<uint32_t>((f / 6) % 6)) << f;

    // After frame 2940 the story starts over at frame 0 with "fire".
    while (gameWnd.frame != 1) Sleep(1);
    EXPECT_EQ(Commands("Play").back(), (std::pair<int32_t, std::string>{0, "fire notify"}));
    EXPECT_EQ(Picture().At(320, 300), kMattariLeft);
    // The fade value was left at -240 by the last close-up: now 163 down to 16.
    for (int32_t f = 200; f <= 249; ++f) {
        if (StepTo(f)) {
            EXPECT_EQ(Picture().At(320, 300), (163u - 3u * (f - 200)) * 0x010101u) << f;
        }
    }
    EXPECT_EQ(gameWnd.frame, 249);
}

TEST_F(Opening, EndsWithinAFrameLeavingTheBitmapBlackAndTheSoundsClosed) {
    Start();
    StepTo(40);
    gameWnd.phase = 1;
    const int32_t frameAtSignal = gameWnd.frame;
    Stop();
    EXPECT_EQ(exitCode, 1u);
    EXPECT_LE(gameWnd.frame - frameAtSignal, 1);
    EXPECT_EQ(gameWnd.phase, 1);
    const Surface s = Picture();
    EXPECT_EQ(s.At(320, 300), 0u);
    EXPECT_EQ(s.At(0, 300), kWhite);  // the white pen's line along the left column
    std::vector<std::string> closed;
    for (const auto& [frame, alias] : Commands("close")) closed.push_back(alias);
    EXPECT_EQ(closed, (std::vector<std::string>{"pinpon", "n", "OP", "sakebi", "fire", "ou", "help", "kora", "kikenn",
                                                "wakai", "kuruu", "wa"}));
}

TEST_F(Opening, EndsWhenTheWindowGoes) {
    Start();
    StepTo(5);
    DestroyWindow(hwnd);
    DWORD code = STILL_ACTIVE;
    for (int i = 0; i < 100 && GetExitCodeThread(thread, &code) && code == STILL_ACTIVE; ++i) Sleep(1);
    EXPECT_EQ(code, 1u);
}

}  // namespace

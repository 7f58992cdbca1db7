// zubarino-scenario end to end: option errors, bit-for-bit repeatable runs, the start
// time, keys reaching the game, the recording, a run the game itself ends, the close
// box, the quota, starting over after a quit, memory lines, random keys and the
// language.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>


#include "support/command_run.h"
#include "support/scratch_dir.h"

namespace {

using Result = CommandResult;

// A folder of the running case's own inside this process's fresh one, so cases and
// whole runs of the suite may run at the same time.
std::string Scratch() {
    // Static, so one fresh folder is made per test process and shared by every case; each case's
    // own folder sits under it.
    static const ScratchDir process("scenario-tests");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized gtest names contain '/', as in Cases/BadOptions, which would otherwise make
    // nested folders; replacing it keeps one folder per case.
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    const std::string dir = process / name;
    // create_directories does nothing when the folder exists, so Scratch may be called many times
    // in one case and returns the same path each time.
    std::filesystem::create_directories(dir);
    return dir;
}

// Every run in a case uses that case's folder as its working folder.
Result RunScenario(const std::string& args) { return RunCommand(std::string(ZUBARINO_SCENARIO) + " " + args, Scratch()); }

// Counts newline characters, so a last line without a newline is not counted and empty text gives
// 0.
int Lines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

class BadOptions : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(BadOptions, OneLineNamingTheProblemAndExitCodeTwo) {
    // Each parameter holds the argument string and a piece of text that the single error line must
    // contain.
    const auto [args, named] = GetParam();
    const Result r = RunScenario(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(named), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
}

// Cases are named by index because the arguments hold spaces and dashes that gtest names cannot.
// Empty arguments must name --frames. A key at frame 0, a key at frame 6 of a five-frame run and
// --close 6 are all refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadOptions,
    ::testing::Values(std::pair{"", "--frames"}, std::pair{"--frames 0", "--frames"},
                      std::pair{"--frames ten", "--frames"}, std::pair{"--frames 5 --bogus", "--bogus"},
                      std::pair{"--frames 5 --key", "--key"}, std::pair{"--frames 5 --key 2:nope", "nope"},
                      std::pair{"--frames 5 --key 0:space", "--key"}, std::pair{"--frames 5 --key 6:space", "6"},
                      std::pair{"--frames 5 --keyup 3:0x1FF", "0x1FF"}, std::pair{"--frames 5 --time -1", "--time"},
                      std::pair{"--frames 5 --dump 9", "--dump"}, std::pair{"--frames 5 --shot 3", "--shot"},
                      std::pair{"--frames 5 --assets /no/such/folder", "/no/such/folder"},
                      std::pair{"--frames 5 --close 0", "--close"}, std::pair{"--frames 5 --close 6", "--close 6"},
                      std::pair{"--frames 5 --quota -1", "--quota"}, std::pair{"--frames 5 --random-keys x", "x"},
                      std::pair{"--frames 5 --rss-every 0", "--rss-every"},
                      std::pair{"--frames 5 --lang fr", "--lang"}, std::pair{"--frames 5 --lang", "--lang"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ScenarioRunner, RunsRepeatBitForBit) {
    const std::string shot = Scratch() + "/a.png", again = Scratch() + "/b.png";
    // Two runs with the same options must give the same standard output (240 dump lines) and
    // byte-identical screenshots of frame 240.
    const std::string args = "--play --frames 240 --time 7 --key 20:left --key 25:space --keyup 40:space --dump-every";
    const Result first = RunScenario(args + " --shot 240:" + shot);
    const Result second = RunScenario(args + " --shot 240:" + again);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(Lines(first.out), 240);
    EXPECT_EQ(first.out, second.out);
    EXPECT_FALSE(Slurp(shot).empty());
    EXPECT_EQ(Slurp(shot), Slurp(again));
    // The throw at frame 25 aimed at column 3 has been placed by frame 240.
    EXPECT_NE(first.out.find("\"column\":3,\"row\""), std::string::npos);
}

TEST(ScenarioRunner, EnglishChangesOnlyTheWords) {
    // Through the opening, the title, play with a throw and a pause:
    // the states and the sound commands of every frame are those of the Japanese run;
    // the pictures (from the English pack) are not.
    const std::string args =
        "--frames 900 --time 3 --mci-log --dump-every --key 100:return --key 200:return --key 300:space "
        "--keyup 302:space --key 400:escape --key 420:escape";
    // The shot at frame 410 falls between the escapes at 400 and 420. With --mci-log the sound
    // commands are part of the output, so equal outputs mean equal states and sounds. EXPECT_TRUE
    // on the comparison reports only the message, not both outputs.
    const std::string japaneseShot = Scratch() + "/ja.png", englishShot = Scratch() + "/en.png";
    const Result japanese = RunScenario(args + " --shot 410:" + japaneseShot);
    const Result english = RunScenario(args + " --lang en --shot 410:" + englishShot);
    ASSERT_EQ(japanese.code, 0) << japanese.err;
    ASSERT_EQ(english.code, 0) << english.err;
    EXPECT_GE(Lines(japanese.out), 900);
    EXPECT_TRUE(japanese.out == english.out) << "the runs' states or sounds differ";
    EXPECT_FALSE(Slurp(englishShot).empty());
    EXPECT_NE(Slurp(japaneseShot), Slurp(englishShot));
}

// The time a state was taken, from its JSON line.
long TimeOf(const std::string& line) {
    const size_t at = line.find("\"time\":");
    // The 7 skips the seven characters of "time": including its quotes, and stol stops at the
    // comma after the digits. A line without that key gives -1.
    return at == std::string::npos ? -1 : std::stol(line.substr(at + 7));
}

TEST(ScenarioRunner, TheClockStartsAtTheGivenSecondAndAdvancesBySixtiethsOfASecond) {
    // --time 100 starts the clock at 100 seconds, which is 100000 ms. The last check expects the
    // first dump's lastHitTime to equal that dump's own time.
    const Result r = RunScenario("--play --frames 4 --time 100 --dump 1 --dump 4");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(Lines(r.out), 2);
    const std::string first = r.out.substr(0, r.out.find('\n'));
    const std::string last = r.out.substr(r.out.find('\n') + 1);
    // The first frame's step runs before the display's first tick at 100016.
    EXPECT_GE(TimeOf(first), 100000);
    EXPECT_LT(TimeOf(first), 100016);
    EXPECT_EQ(TimeOf(last), 100050) << "three frames shown: floor(3 * 1000 / 60)";
    EXPECT_NE(first.find("\"lastHitTime\":" + std::to_string(TimeOf(first))), std::string::npos) << first;
}

TEST(ScenarioRunner, KeysArePostedBeforeTheirFrame) {
    // Dumps are taken of frames 2 to 5: playing at 2, paused by the escape posted before frame 3,
    // still paused at 4, and playing again at 5 after the second escape.
    const Result r = RunScenario("--play --frames 6 --key 3:escape --key 5:escape --dump 2 --dump 3 --dump 4 --dump 5");
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    std::vector<bool> playing;
    while (std::getline(lines, line)) playing.push_back(line.find("\"playing\":true") != std::string::npos);
    EXPECT_EQ(playing, (std::vector<bool>{true, false, false, true}));
}

TEST(ScenarioRunner, ExitFromThePauseMenuEndsTheRun) {
    // Escape at frame 2 opens the pause menu, and two downs then return at frame 5 end the run, so
    // only frames 1 to 4 are dumped.
    const Result r =
        RunScenario("--play --frames 30 --key 2:escape --key 3:down --key 4:down --key 5:return --dump-every");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Lines(r.out), 4);
    EXPECT_NE(r.err.find("ended after frame 4"), std::string::npos) << r.err;
}

TEST(ScenarioRunner, RecordsTheMixedSoundOfTheRun) {
    const std::string wav = Scratch() + "/run.wav";
    const Result r = RunScenario("--play --frames 60 --wav " + wav);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string bytes = Slurp(wav);
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    // 48 kHz stereo 16-bit from the start of the run to the 60th tick at 1000 ms (plus
    // what the start of play itself took, less than a frame).
    const size_t frames = (bytes.size() - 44) / 4;
    EXPECT_EQ((bytes.size() - 44) % 4, 0u);
    EXPECT_GE(frames, 48000u);
    EXPECT_LT(frames, 48000u + 48u * 16u);
    size_t loud = 0;
    // Samples are read as little-endian 16-bit values from both channels; more than 1000 of them
    // beyond ±1000 counts as audible sound.
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
        const int16_t v = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
        loud += v > 1000 || v < -1000;
    }
    EXPECT_GT(loud, 1000u) << "the looping play sound is heard";
}

TEST(ScenarioRunner, WithoutPlayTheRunStartsInTheFrontEnd) {
    // Without --play, the first dump must show the front end, with active false.
    const Result r = RunScenario("--frames 3 --dump 1");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"frontEnd\":true,\"active\":false"), std::string::npos) << r.out;
}

TEST(ScenarioRunner, TheCloseBoxEndsTheRunBeforeItsFrame) {
    // The close at frame 10 ends the run before that frame, leaving 9 dumps.
    const Result r = RunScenario("--play --frames 30 --close 10 --dump-every");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Lines(r.out), 9);
    EXPECT_NE(r.err.find("ended after frame 9"), std::string::npos) << r.err;
}

TEST(ScenarioRunner, TheQuotaCapsTheEnemiesLeftAndZeroClearsTheLevelAtTheFirstEnemy) {
    // A quota of 7 shows as 7 remaining in frame 1. With a quota of 0 the level must be cleared by
    // frame 600, once the first enemy has come.
    const Result capped = RunScenario("--play --frames 2 --quota 7 --dump 1");
    ASSERT_EQ(capped.code, 0) << capped.err;
    EXPECT_NE(capped.out.find("\"remaining\":7,"), std::string::npos) << capped.out;
    const Result cleared = RunScenario("--play --frames 600 --quota 0 --dump 600");
    ASSERT_EQ(cleared.code, 0) << cleared.err;
    EXPECT_NE(cleared.out.find("\"levelClear\":true"), std::string::npos) << cleared.out;
}

TEST(ScenarioRunner, WithNoExitAQuitStartsTheGameOverAndTheRunGoesOn) {
    // Without --no-exit, these keys end the run with an "ended after frame" line. With --no-exit
    // nothing is written to standard error, and the front end comes back at phase 0 of its screen.
    const std::string quit = "--frames 200 --key 40:return --key 60:right --key 70:return --dump 150";
    const Result ended = RunScenario(quit);
    EXPECT_EQ(ended.code, 0);
    EXPECT_NE(ended.err.find("ended after frame"), std::string::npos) << ended.err;
    const Result goesOn = RunScenario(quit + " --no-exit");
    EXPECT_EQ(goesOn.code, 0) << goesOn.err;
    EXPECT_EQ(goesOn.err, "");
    EXPECT_NE(goesOn.out.find("\"frontEnd\":true"), std::string::npos) << goesOn.out;
    EXPECT_NE(goesOn.out.find("\"screen\":{\"phase\":0"), std::string::npos) << "the opening again: " << goesOn.out;
}

TEST(ScenarioRunner, MemoryLinesAtFrameZeroAndEveryNFrames) {
    // With 25 frames and a line every 10, memory lines come at frames 0, 10 and 20. Each must
    // carry an rssKb that is not -1 and a heapKb; the frame is read from the text before the first
    // comma.
    const Result r = RunScenario("--play --frames 25 --rss-every 10");
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<std::string> frames;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.find("\"rssKb\":"), std::string::npos) << line;
        EXPECT_EQ(line.find("\"rssKb\":-1"), std::string::npos) << line;
        EXPECT_NE(line.find("\"heapKb\":"), std::string::npos) << line;
        frames.push_back(line.substr(0, line.find(',')));
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"{\"frame\":0", "{\"frame\":10", "{\"frame\":20"}));
}

TEST(ScenarioRunner, RandomKeysRepeatWithTheSeedAndEndWithAnAnsweredKey) {
    // The same seed twice must give identical output, and another seed must differ. The summary is
    // the last line beginning with {"visits"; it must report responds true and a presses count
    // other than 0.
    const std::string args = "--play --frames 900 --no-exit --dump-every --random-keys ";
    const Result first = RunScenario(args + "7");
    const Result again = RunScenario(args + "7");
    const Result other = RunScenario(args + "8");
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, again.out);
    EXPECT_NE(first.out, other.out);
    const std::string summary = first.out.substr(first.out.rfind("{\"visits\""));
    EXPECT_NE(summary.find("\"responds\":true"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("\"presses\":0,"), std::string::npos) << summary;
}

}  // namespace

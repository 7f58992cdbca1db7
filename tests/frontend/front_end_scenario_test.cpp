// The controller and the keys end to end, through the scenario runner in the generated
// asset pack: opening, Enter, title, the menu click, quitting; and a game from the
// title through play and back to the opening, then out through "EXIT".
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/command_run.h"
#include "support/scratch_dir.h"

namespace {

struct Outcome {
    int code = -1;
    std::vector<std::string> lines;
    std::string err;

    // The state dump of the given frame.
    std::string Dump(int frame) const {
        const std::string prefix = "{\"frame\":" + std::to_string(frame) + ",\"time\"";
        for (const std::string& line : lines)
            if (line.rfind(prefix, 0) == 0) return line;
        return "";
    }
    // The MCI commands that contain the text, with the frame each was sent on.
    std::vector<int> Mci(const std::string& text) const {
        std::vector<int> frames;
        for (const std::string& line : lines) {
            if (line.find("\"mci\":\"" + text + "\"") != std::string::npos) frames.push_back(std::stoi(line.substr(9)));
        }
        return frames;
    }
};

Outcome Scenario(const std::string& args) {
    // A fresh folder per run: cases and whole runs of the suite may run at the same time.
    const ScratchDir dir("front-end-scenario");
    const CommandResult r = RunCommand(std::string(ZUBARINO_SCENARIO) + " --mci-log " + args, dir.path());
    Outcome run;
    run.code = r.code;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    run.err = r.err;
    return run;
}

// The number after "key": in a JSON line, looked for after `after` when given.
int Field(const std::string& line, const std::string& key, const std::string& after = "") {
    size_t from = after.empty() ? 0 : line.find("\"" + after + "\":");
    EXPECT_NE(from, std::string::npos) << after;
    const size_t at = line.find("\"" + key + "\":", from);
    EXPECT_NE(at, std::string::npos) << key << " in " << line.substr(0, 200);
    if (at == std::string::npos) return -9999;
    const std::string rest = line.substr(at + key.size() + 3);
    if (rest.rfind("true", 0) == 0) return 1;
    if (rest.rfind("false", 0) == 0) return 0;
    return std::stoi(rest);
}

int Count(const std::string& line, const std::string& text) {
    int n = 0;
    for (size_t at = line.find(text); at != std::string::npos; at = line.find(text, at + 1)) ++n;
    return n;
}

// Keys down (and up) at consecutive frames from `first`.
std::string Keys(int first, const std::string& key, int times, bool up = false) {
    std::string out;
    for (int i = 0; i < times; ++i) out += (up ? " --keyup " : " --key ") + std::to_string(first + i) + ":" + key;
    return out;
}

TEST(FrontEnd, EnterBeforeTheOpeningsFrame31IsIgnored) {
    const Outcome early = Scenario("--frames 40 --key 31:return --dump 40");
    ASSERT_EQ(early.code, 0) << early.err;
    EXPECT_EQ(Field(early.Dump(40), "phase", "screen"), 0);
    EXPECT_EQ(Field(early.Dump(40), "frame", "screen"), 40);
    const Outcome late = Scenario("--frames 40 --key 32:return --dump 40");
    ASSERT_EQ(late.code, 0) << late.err;
    EXPECT_EQ(Field(late.Dump(40), "phase", "screen"), 2);
}

TEST(FrontEnd, OpeningTitleClickAndQuit) {
    const Outcome run = Scenario("--frames 200 --key 32:return --dump 33 --key 40:left --key 41:right --dump 42 "
                             "--key 45:return");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("the game ended after frame 45"), std::string::npos) << run.err;  // the key's repaint
    // The opening started with its first sound; Enter ended it and the title runs.
    EXPECT_EQ(run.Mci("Play fire notify"), std::vector<int>{0});
    const std::string title = run.Dump(33);
    EXPECT_EQ(Field(title, "frontEnd"), 1);
    EXPECT_EQ(Field(title, "phase", "screen"), 2);
    EXPECT_EQ(Field(title, "choice", "screen"), 0);
    // Left (already on the first item) and Right each play the click; Right chooses quit.
    EXPECT_EQ(run.Mci("Play kachi notify"), (std::vector<int>{39, 40}));
    EXPECT_EQ(Field(run.Dump(42), "choice", "screen"), 1);
    // Quitting closes the click sound; the game never went into play.
    EXPECT_EQ(run.Mci("close kachi"), std::vector<int>{44});
    EXPECT_EQ(Field(run.Dump(42), "active"), 0);
}

TEST(FrontEnd, PlayThenBackToTheOpeningThenExit) {
    std::string keys = " --key 32:return --key 40:return";  // opening, then the title's start item
    keys += Keys(50, "left", 6) + " --dump 60" + Keys(61, "right", 10) + " --dump 75";
    keys += Keys(80, "space", 5) + " --dump 86 --keyup 87:space --dump 200";
    keys += " --key 201:escape --dump 202 --key 203:down --key 204:return --dump 205";  // pause, "TITLE"
    keys += " --dump 240 --key 250:return --key 260:return";  // opening and title again
    keys += " --key 270:escape --key 271:down --key 272:down --key 273:return";  // "EXIT"
    const Outcome run = Scenario("--frames 400" + keys);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("the game ended after frame 272"), std::string::npos) << run.err;

    // Play started with the play-size window and the looping play sound.
    const std::string left = run.Dump(60);
    EXPECT_EQ(Field(left, "frontEnd"), 0);
    EXPECT_EQ(Field(left, "active"), 1);
    EXPECT_EQ(Field(left, "aimColumn"), 0);  // Left stops at column 0
    const std::string right = run.Dump(75);
    const int width = Field(right, "width", "nextBlock");
    EXPECT_EQ(Field(right, "aimColumn"), 10 - width / 32);  // Right stops where the block still fits

    // Space held down (repeated presses without a release) throws once.
    EXPECT_EQ(Field(run.Dump(86), "canThrow"), 0);
    EXPECT_EQ(Field(run.Dump(86), "throwing", "thrower"), 1);
    EXPECT_EQ(Count(run.Dump(200), "\"kind\":"), 1);
    EXPECT_EQ(Field(run.Dump(200), "canThrow"), 1);

    // Escape pauses; Down and Enter choose "TITLE": back to the front end at level 1,
    // score 0, and the opening plays again from frame 0.
    EXPECT_EQ(Field(run.Dump(202), "playing"), 0);
    const std::string back = run.Dump(205);
    EXPECT_EQ(Field(back, "frontEnd"), 1);
    EXPECT_EQ(Field(back, "level"), 1);
    EXPECT_EQ(Field(back, "score"), 0);
    EXPECT_EQ(Field(back, "phase", "screen"), 0);
    EXPECT_LT(Field(back, "frame", "screen"), 3);
    EXPECT_EQ(Field(run.Dump(240), "frame", "screen"), Field(back, "frame", "screen") + 35);
    EXPECT_EQ(run.Mci("Play fire notify").size(), 2u);
    // The second game: "EXIT" ends the program.
    EXPECT_EQ(run.Mci("Play kachi notify").size(), 0u);
}

}  // namespace

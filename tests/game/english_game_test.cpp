// A whole game in English on the headless layer, from the English pack: the opening,
// the title, play, the pause menu, a level clear and the game over. Every text that
// reaches the font or the GDI text call is plain ASCII; in Japanese the same run
// draws the Japanese labels, so the watch does see them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/pack_choice.h"
#include "content/texts.h"
#include "frontend/controller.h"
#include "game/my_frame.h"
#include "platform/backend/headless.h"
#include "platform/core/window.h"
#include "platform/core/window_internal.h"
#include "platform/text/drawn_text.h"
#include "support/headless_fixture.h"

namespace {

struct GameRun {
    std::vector<std::string> texts;
    std::set<std::string> screens;  // the screens the run went through
};

class WholeGame : public HeadlessTest {
protected:
    void TearDown() override {
        platform::SetDrawnTextObserver(nullptr);
        UseLanguage(Language::Japanese);
        HeadlessTest::TearDown();
    }

    // Plays from the language's pack: Enter on the opening and on the title, then a
    // pause and a resume; the level's quota is then cut to nothing, so the level clears;
    // a key goes on to level 2, where nobody stops the enemies, and the game-over menu
    // shows for a moment before the run ends.
    GameRun Play(Language language) {
        EnterFolder((std::filesystem::path(ZUBARINO_PACKS_DIR) / PackFolderName(language)).string());
        UseLanguage(language);
        GameRun run;
        platform::SetDrawnTextObserver([&run](std::string_view bytes) { run.texts.emplace_back(bytes); });

        auto* frame = new MyFrame();
        const HWND window = frame->control.hWnd();
        int shown = 0, playStart = 0, clearShown = 0, gameOverShown = 0;
        uint64_t paintRequests = 0;
        auto press = [](WPARAM vk) {
            platform::headless::KeyDown(vk);
            platform::headless::KeyUp(vk);
        };
        platform::headless::SetShowHook([&](HWND hwnd) {
            if (hwnd != window) return;
            if (frame->frontEnd) {
                const uint64_t requests = platform::PaintRequestCount(hwnd);
                if (requests == paintRequests) return;
                paintRequests = requests;
            }
            ++shown;
            if (frame->frontEnd) {
                run.screens.insert(FrontEndRecord().phase == 0 ? "opening" : "title");
                if (shown == 100 || shown == 200) press(VK_RETURN);
            } else {
                if (playStart == 0) playStart = shown;
                const int inPlay = shown - playStart;
                if (frame->levelClear) run.screens.insert("clear");
                if (frame->gameOverScreen) run.screens.insert("game over");
                if (!frame->playing && !frame->gameOver && !frame->gameOverScreen) run.screens.insert("pause");
                if (inPlay == 30 || inPlay == 40) press(VK_ESCAPE);
                if (inPlay == 60) frame->remaining = 0;
                if (frame->levelClear && ++clearShown == 30) press(VK_SPACE);
                if (frame->gameOverScreen) ++gameOverShown;
            }
            if (gameOverShown == 30 || shown == 20000) frame->quit = true;
        });
        frame->RUN();
        CloseFrontEnd();
        platform::headless::SetShowHook(nullptr);
        delete frame;
        return run;
    }

private:
};

bool HasDoubleByte(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

bool Drew(const GameRun& run, const std::string& text) {
    for (const std::string& t : run.texts)
        if (t == text) return true;
    return false;
}

TEST_F(WholeGame, InEnglishEveryDrawnTextIsPlainAscii) {
    const GameRun run = Play(Language::English);
    EXPECT_EQ(run.screens, (std::set<std::string>{"opening", "title", "pause", "clear", "game over"}));
    for (const std::string& text : run.texts) EXPECT_FALSE(HasDoubleByte(text)) << "drawn: " << text;
    for (const char* text : {"measuring", "count=000", "SCORE", "LEFT", "RETURN", "TITLE", "EXIT", "score", "Level 1 Clear!"})
        EXPECT_TRUE(Drew(run, text)) << text;
}

TEST_F(WholeGame, InJapaneseTheLabelsAreDrawnInJapanese) {
    const GameRun run = Play(Language::Japanese);
    EXPECT_EQ(run.screens, (std::set<std::string>{"opening", "title", "pause", "clear", "game over"}));
    EXPECT_TRUE(Drew(run, "\x83\x58\x83\x52\x83\x41"));  // スコア
    EXPECT_TRUE(Drew(run, "\x8E\x63\x82\xE8"));          // 残り
    EXPECT_TRUE(Drew(run, "\x8C\x76\x91\xAA\x92\x86\x82\xC5\x82\xB7"));  // 計測中です
}

}  // namespace

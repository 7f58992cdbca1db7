// The options panel on the headless layer, through injected keys as the player presses
// them: it opens on every screen and pauses only play, the game hears nothing while it
// is open, each row changes what it names at once and in the saved file, keys are
// rebound with swaps and refusals and the game then acts on the new key alone, and a
// reset asks first.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "comforts_fixture.h"
#include "game/screen_now.h"
#include "game/state_checksum.h"
#include "platform/core/hooks.h"
#include "shell/options_panel.h"

namespace {

// Rows of the panel, counted from the top.
enum Row : int {
    kMusicVolume,
    kEffectsVolume,
    kMute,
    kFullscreen,
    kWindowScale,
    kRenderScale,
    kFilter,
    kPauseOnFocusLoss,
    kShowBest,
    kLanguage,
    kControllers,
    kRecordReplays,
    kKeyLeft,
    kKeyRight,
    kKeyThrow,
    kKeyPause,
    kKeyConfirm,
    kKeyUp,
    kKeyDown,
    kPadLeft,
    kPadRight,
    kPadThrow,
    kPadPause,
    kPadConfirm,
    kPadUp,
    kPadDown,
    kPadStick,
    kMapPad,
    kReset,
};

using platform::hooks::PadInput;
using platform::options::PadButton;

// A known controller's button pressed, as the backend hands it to the pad hook.
PadInput Button(PadButton button, bool down = true) {
    PadInput input;
    input.kind = PadInput::Kind::Button;
    input.button = button;
    input.down = down;
    return input;
}
// A raw input of the pad SDL does not know.
PadInput Raw(PadInput::Kind kind, int index, int value) {
    PadInput input;
    input.kind = kind;
    input.pad = 7;
    input.index = index;
    input.value = value;
    input.down = kind == PadInput::Kind::RawButton;
    input.guid = "03000000de2800000112000011010000";
    input.name = "Old, Odd Pad";
    return input;
}

class OptionsPanelTest : public ComfortsTest {
protected:
    void TearDown() override {
        panel.reset();
        ComfortsTest::TearDown();
    }
    // Starts play as the program does, with the panel in front of the comforts.
    void StartWithPanel(const std::string& fileText = "") {
        panel.reset();
        Start(fileText, {}, [this](HWND h, WPARAM vk, bool repeat) { return panel && panel->KeyPressed(h, vk, repeat); });
        platform::hooks::SetPadHook([this](HWND, const PadInput& input) { return panel && panel->PadInput(input); });
        panel = std::make_unique<shell::OptionsPanel>(
            shell::PanelTargets{*settings, settings->Current(), [this](bool on) { bestShown = on; }});
    }
    // Opens the panel and goes down to a row.
    void OpenAt(int row) {
        Press(VK_F2);
        ASSERT_TRUE(panel->Open());
        for (int i = 0; i < row; ++i) Press(VK_DOWN);
    }
    // The selected row's line as shown.
    static std::string Selected() {
        for (const std::string& line : Overlay()) {
            if (line.rfind("> ", 0) == 0) return line;
        }
        return "";
    }
    std::string FileText() const {
        settings->Flush();
        std::ifstream in(SettingsPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::unique_ptr<shell::OptionsPanel> panel;
    std::optional<bool> bestShown;
};

// F2 opens the panel over each screen and pauses running play as a focus loss does;
// Escape closes it and leaves the screen as it was, without a key reaching the game.
TEST_F(OptionsPanelTest, OpensOnEveryScreenAndPausesOnlyPlay) {
    struct Case {
        const char* name;
        void (*set)(MyFrame&);
        Screen before, open;
    };
    const Case cases[] = {
        {"play", [](MyFrame&) {}, Screen::Play, Screen::Paused},
        {"paused", [](MyFrame& f) { f.playing = false; }, Screen::Paused, Screen::Paused},
        {"game over", [](MyFrame& f) { f.gameOverScreen = true; }, Screen::GameOver, Screen::GameOver},
        {"clear", [](MyFrame& f) { f.levelClear = true; }, Screen::Clear, Screen::Clear},
        {"front end", [](MyFrame& f) { f.frontEnd = true; }, Screen::Opening, Screen::Opening},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWithPanel();
        c.set(*frame);
        ASSERT_EQ(ScreenNow(), c.before);
        const int32_t cursor = frame->menuCursor;
        Press(VK_F2);
        EXPECT_EQ(ScreenNow(), c.open);
        EXPECT_EQ(Overlay().front(), "Options");
        EXPECT_EQ(Selected(), "> Music volume: 100");
        for (WPARAM vk : {VK_DOWN, VK_RETURN, VK_SPACE, VK_LEFT, WPARAM{'Z'}}) Press(vk);
        EXPECT_EQ(frame->menuCursor, cursor) << "the game heard a key";
        EXPECT_FALSE(frame->clearConfirmed);
        Press(VK_ESCAPE);
        EXPECT_FALSE(panel->Open());
        EXPECT_EQ(Overlay(), Lines{});
        EXPECT_EQ(ScreenNow(), c.open) << "the Escape that closed the panel is not the game's";
        frame->frontEnd = false;
        frame->levelClear = false;
        delete frame;
        frame = nullptr;
    }
}

// Escape or F2 held to close the panel: its repeats never reach the game (they would
// pause and unpause play); the next press of Escape does.
TEST_F(OptionsPanelTest, TheKeyThatClosesThePanelHeldNeverReachesTheGame) {
    for (const WPARAM closing : {VK_ESCAPE, VK_F2}) {
        SCOPED_TRACE(closing);
        StartWithPanel();
        Press(VK_F2);
        ASSERT_EQ(ScreenNow(), Screen::Paused);
        platform::headless::KeyDown(closing);
        for (int i = 0; i < 30; ++i) platform::headless::KeyDown(closing, true);
        platform::headless::KeyUp(closing);
        EXPECT_EQ(PumpKeys(), 0) << "no repeat and no release reached the game";
        EXPECT_FALSE(panel->Open());
        EXPECT_EQ(ScreenNow(), Screen::Paused);
        Press(VK_ESCAPE);
        EXPECT_EQ(ScreenNow(), Screen::Play) << "a new press is the game's again";
        delete frame;
        frame = nullptr;
    }
}

// Play runs no step while the panel is open, and stays paused after it closes.
TEST_F(OptionsPanelTest, PlayDoesNotAdvanceWhileOpen) {
    StartWithPanel();
    uint64_t before = StateChecksum(*frame);
    for (int i = 0; i < 120; ++i) frame->Idle();
    ASSERT_NE(StateChecksum(*frame), before) << "play runs when the panel is closed";
    Press(VK_F2);
    before = StateChecksum(*frame);
    for (int i = 0; i < 120; ++i) frame->Idle();
    for (WPARAM vk : {VK_LEFT, VK_SPACE, VK_RIGHT}) Press(vk);
    for (int i = 0; i < 120; ++i) frame->Idle();
    EXPECT_EQ(StateChecksum(*frame), before);
    Press(VK_F2);
    EXPECT_EQ(ScreenNow(), Screen::Paused);
}

// Each row changes its setting where the running game uses it, and the file keeps it.
TEST_F(OptionsPanelTest, EachRowChangesItsSettingAtOnceAndInTheFile) {
    namespace options = platform::options;
    struct Case {
        int row;
        std::vector<WPARAM> keys;
        const char* shown;  // the row's line after the keys
        std::function<void(const shell::Settings& file, std::optional<bool> best)> check;
    };
    const Case cases[] = {
        {kMusicVolume, {VK_LEFT, VK_LEFT, VK_LEFT, VK_RIGHT}, "> Music volume: 80",
         [](const shell::Settings& f, std::optional<bool>) {
             EXPECT_EQ(options::Volume(options::Channel::Music), 80);
             EXPECT_FLOAT_EQ(options::Gain(options::Channel::Music), 0.64f);
             EXPECT_EQ(f.musicVolume, 80);
             EXPECT_EQ(f.effectsVolume, 100);
         }},
        {kEffectsVolume, {VK_LEFT, VK_RETURN}, "> Effects volume: 90",
         [](const shell::Settings& f, std::optional<bool>) {
             EXPECT_EQ(options::Volume(options::Channel::Effects), 90);
             EXPECT_EQ(f.effectsVolume, 90);
         }},
        {kMute, {VK_RETURN}, "> Mute: on",
         [](const shell::Settings& f, std::optional<bool>) {
             EXPECT_TRUE(options::Muted());
             EXPECT_EQ(options::Gain(options::Channel::Effects), 0.0f);
             EXPECT_TRUE(f.mute);
         }},
        {kFullscreen, {VK_RIGHT}, "> Fullscreen: on",
         [](const shell::Settings& f, std::optional<bool>) {
             EXPECT_TRUE(options::GetDisplay().fullscreen);
             EXPECT_TRUE(f.fullscreen);
         }},
        {kWindowScale, {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_LEFT}, "> Window scale: 4",
         [](const shell::Settings& f, std::optional<bool>) {
             EXPECT_EQ(options::GetDisplay().scale, 4);
             EXPECT_EQ(options::GetDisplay().playWindow, options::ClientSize{}) << "the remembered size gives way";
             EXPECT_EQ(f.scale, 4);
             EXPECT_FALSE(f.playWindow.has_value());
         }},
        {kRenderScale, {VK_RIGHT}, "> Render scale: 2 (next start)",
         [](const shell::Settings& f, std::optional<bool>) {
             EXPECT_EQ(options::RenderScale(), 1) << "the pictures keep their scale until the next start";
             EXPECT_EQ(f.renderScale, 2);
         }},
        {kFilter, {VK_RIGHT, VK_RIGHT, VK_RIGHT}, "> Filter: sharp",
         [](const shell::Settings& f, std::optional<bool>) {
             EXPECT_EQ(options::GetDisplay().filter, options::Filter::Sharp);
             EXPECT_EQ(f.filter, options::Filter::Sharp);
         }},
        {kPauseOnFocusLoss, {VK_RETURN}, "> Pause when the window loses the focus: off",
         [](const shell::Settings& f, std::optional<bool>) { EXPECT_FALSE(f.pauseOnFocusLoss); }},
        {kShowBest, {VK_RIGHT}, "> Show the best score: on",
         [](const shell::Settings& f, std::optional<bool> best) {
             EXPECT_EQ(best, true);
             EXPECT_TRUE(f.showBest);
         }},
        {kLanguage, {VK_RIGHT, VK_RIGHT}, "> Language: English (next start)",
         [](const shell::Settings& f, std::optional<bool>) {
             EXPECT_EQ(f.language, shell::Language::En);
             EXPECT_EQ(LanguageInUse(), Language::English);
         }},
        {kControllers, {VK_RETURN}, "> Controllers: off",
         [](const shell::Settings& f, std::optional<bool>) {
             EXPECT_FALSE(options::ControllersEnabled());
             EXPECT_FALSE(f.controller);
         }},
        {kRecordReplays, {VK_LEFT}, "> Record replays: off (next start)",
         [](const shell::Settings& f, std::optional<bool>) { EXPECT_FALSE(f.recordReplays); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        StartWithPanel("play_window = [800, 900]\n");
        OpenAt(c.row);
        for (WPARAM vk : c.keys) Press(vk);
        EXPECT_EQ(Selected(), c.shown);
        c.check(Saved(), bestShown);
        Press(VK_F2);
        shell::ApplyToPlatform(shell::Settings{});
        delete frame;
        frame = nullptr;
    }
}

// A display row changes what it names and nothing else of the display in effect, which
// the command line may have set apart from the file (here: fullscreen at scale 3).
TEST_F(OptionsPanelTest, ADisplayRowChangesOnlyWhatItNames) {
    StartWithPanel();
    options::SetDisplay(options::Display{true, 3, options::Filter::Linear, {}, {}});
    OpenAt(kFilter);
    Press(VK_RIGHT);
    EXPECT_EQ(options::GetDisplay().filter, options::Filter::Nearest);
    EXPECT_TRUE(options::GetDisplay().fullscreen);
    EXPECT_EQ(options::GetDisplay().scale, 3);
    for (int i = kFilter; i > kWindowScale; --i) Press(VK_UP);
    EXPECT_EQ(Selected(), "> Window scale: 3");
    Press(VK_RIGHT);
    EXPECT_EQ(options::GetDisplay().scale, 4);
    EXPECT_TRUE(options::GetDisplay().fullscreen);
    Press(VK_UP);
    EXPECT_EQ(Selected(), "> Fullscreen: on");
    Press(VK_RETURN);
    EXPECT_FALSE(options::GetDisplay().fullscreen);
    const shell::Settings file = Saved();
    EXPECT_EQ(file.filter, options::Filter::Nearest);
    EXPECT_EQ(file.scale, 4);
    EXPECT_FALSE(file.fullscreen);
}

// With focus-loss pausing switched off in the panel, a focus loss leaves play running.
TEST_F(OptionsPanelTest, FocusLossPausingSwitchedOffHoldsAtOnce) {
    StartWithPanel();
    frame->playing = false;  // the panel opens over the pause menu
    OpenAt(kPauseOnFocusLoss);
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    frame->playing = true;
    platform::headless::LoseFocus(hwnd);
    PumpKeys();
    EXPECT_EQ(ScreenNow(), Screen::Play);
}

// A key bound in the panel: the action's old key stands for nothing, the new one acts,
// in this run and the next; a key another action holds changes places with the old
// one, said in one line; the program's keys are refused.
TEST_F(OptionsPanelTest, RebindingSwapsRefusesAndLasts) {
    StartWithPanel();
    OpenAt(kKeyLeft);
    Press(VK_RETURN);
    EXPECT_EQ(Overlay().back(), "Press a key for left  (F2: cancel)");
    Press('A');
    EXPECT_EQ(Selected(), "> Key for left: A");
    EXPECT_EQ(Overlay().back(), Split(Say(Text::OptionsKeys)).front());

    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_RETURN);
    Press('A');  // throw takes left's key; left takes throw's
    EXPECT_EQ(Selected(), "> Key for throw: A");
    EXPECT_EQ(Overlay().back(), "left is now on Space");

    Press(VK_RETURN);
    Press('M');
    EXPECT_EQ(Overlay().back(), "M is the program's own key");
    Press(VK_RETURN);
    Press(VK_F1);
    EXPECT_EQ(Overlay().back(), "F1 is the program's own key");
    EXPECT_EQ(Selected(), "> Key for throw: A");
    Press(VK_RETURN);
    Press(VK_F2);  // gives up waiting for a key; the panel stays
    EXPECT_TRUE(panel->Open());
    EXPECT_EQ(Overlay().back(), Split(Say(Text::OptionsKeys)).front());

    EXPECT_EQ(Saved().keys, (std::array<WPARAM, shell::kActions>{VK_SPACE, VK_RIGHT, 'A', VK_ESCAPE, VK_RETURN,
                                                                   VK_UP, VK_DOWN}));
    Press(VK_F2);
    Press(VK_ESCAPE);  // back to play from the pause the panel made
    ASSERT_EQ(ScreenNow(), Screen::Play);
    const uint32_t column = frame->aimColumn;
    Press(VK_LEFT);
    EXPECT_EQ(frame->aimColumn, column) << "the old key of left stands for nothing";
    Press(VK_SPACE);
    EXPECT_EQ(frame->aimColumn, column - 1);
    EXPECT_TRUE(frame->canThrow);
    Press('A');
    EXPECT_FALSE(frame->canThrow);

    const std::string saved = FileText();
    delete frame;
    frame = nullptr;
    StartWithPanel(saved);  // the next start
    const uint32_t again = frame->aimColumn;
    Press(VK_SPACE);
    EXPECT_EQ(frame->aimColumn, again - 1);
    Press(VK_LEFT);
    EXPECT_EQ(frame->aimColumn, again - 1);
}

// While the panel is open the keyboard's keys are its own: a player who bound Down
// elsewhere still goes down with Down, and the bound key does nothing there.
TEST_F(OptionsPanelTest, ThePanelHearsTheKeyboardAsItIs) {
    StartWithPanel("[keys]\ndown = \"S\"\nconfirm = \"X\"\n");
    Press(VK_F2);
    Press('S');
    EXPECT_EQ(Selected(), "> Music volume: 100");
    Press(VK_DOWN);
    EXPECT_EQ(Selected(), "> Effects volume: 100");
    Press(VK_F2);
    EXPECT_EQ(options::MapKey('S'), WPARAM{VK_DOWN}) << "the bindings hold again once it closes";
}

// Reset asks first: Escape keeps everything, Enter puts every setting back.
TEST_F(OptionsPanelTest, ResetAsksThenRestoresTheDefaults) {
    StartWithPanel("music_volume = 30\nmute = true\nfilter = \"nearest\"\n[keys]\nthrow = \"Z\"\n");
    OpenAt(kReset);
    Press(VK_RETURN);
    EXPECT_EQ(Overlay().back(), "Reset every setting? Enter: yes  Escape: no");
    Press(VK_ESCAPE);
    EXPECT_TRUE(panel->Open());
    EXPECT_EQ(Saved().musicVolume, 30);
    Press(VK_RETURN);
    Press(VK_RETURN);
    EXPECT_EQ(Overlay().back(), "Every setting is back to its default");
    EXPECT_EQ(Saved(), shell::Settings{});
    EXPECT_EQ(options::Volume(options::Channel::Music), 100);
    EXPECT_FALSE(options::Muted());
    EXPECT_EQ(options::GetDisplay().filter, options::Filter::Linear);
    Press(VK_F2);
    EXPECT_EQ(options::MapKey('Z'), WPARAM{'Z'});
    EXPECT_EQ(options::MapKey(VK_SPACE), WPARAM{VK_SPACE});
}

// The panel speaks the language in use, and the rows below the first screenful scroll in.
TEST_F(OptionsPanelTest, JapaneseAndScrolling) {
    StartWithPanel();
    UseLanguage(Language::Japanese);
    Press(VK_F2);
    EXPECT_EQ(Overlay().front(), "\x90\xDD\x92\xE8");
    EXPECT_EQ(Selected(), "> \x89\xB9\x8Ay\x82\xCC\x89\xB9\x97\xCA: 100");
    Press(VK_F2);
    UseLanguage(Language::English);
    OpenAt(kReset);
    EXPECT_EQ(Selected(), "> Reset to defaults");
    EXPECT_EQ(Overlay()[1].rfind("   Music volume", 0), std::string::npos) << "the first rows scrolled away";
    for (int i = 0; i < kReset + 3; ++i) Press(VK_UP);
    EXPECT_EQ(Overlay()[1], "> Music volume: 100");
}

// A pad button bound in the panel: pressed on the controller, it sends the action's key
// and the old button no longer does; a button another action holds changes places, and
// the program's buttons are refused. The stick row picks the stick that aims.
TEST_F(OptionsPanelTest, PadButtonsAndTheStick) {
    StartWithPanel();
    OpenAt(kPadThrow);
    Press(VK_RETURN);
    EXPECT_EQ(Overlay().back(), "Press a controller button for throw  (Escape: cancel)");
    EXPECT_TRUE(platform::hooks::PadInputArrived(hwnd, Button(PadButton::X)));
    EXPECT_EQ(Selected(), "> Button for throw: x");
    EXPECT_EQ(options::PadKeys(PadButton::X), std::vector<WPARAM>{VK_SPACE});
    EXPECT_EQ(options::PadKeys(PadButton::A), std::vector<WPARAM>{VK_RETURN}) << "confirm keeps A";
    EXPECT_FALSE(platform::hooks::PadInputArrived(hwnd, Button(PadButton::X, false)))
        << "once bound, the buttons are the game's again";

    Press(VK_UP);
    Press(VK_UP);
    Press(VK_RETURN);
    platform::hooks::PadInputArrived(hwnd, Button(PadButton::X));  // left takes throw's button
    EXPECT_EQ(Selected(), "> Button for left: x");
    EXPECT_EQ(Overlay().back(), "throw is now on dpleft");
    Press(VK_RETURN);
    platform::hooks::PadInputArrived(hwnd, Button(PadButton::B));
    EXPECT_EQ(Overlay().back(), "b is the program's own button");
    Press(VK_RETURN);
    Press(VK_ESCAPE);  // the keyboard's Escape gives up waiting for a button
    EXPECT_TRUE(panel->Open());
    EXPECT_EQ(Overlay().back(), Split(Say(Text::OptionsKeys)).front());

    for (int i = kPadLeft; i < kPadStick; ++i) Press(VK_DOWN);
    Press(VK_RIGHT);
    EXPECT_EQ(Selected(), "> Controller stick: right");
    EXPECT_EQ(options::PadStickUsed(), options::PadStick::Right);

    const shell::Settings file = Saved();
    EXPECT_EQ(file.padButtons[0], PadButton::X);
    EXPECT_EQ(file.padButtons[2], PadButton::DpadLeft);
    EXPECT_EQ(file.padStick, options::PadStick::Right);
    EXPECT_EQ(options::PadKeys(PadButton::X), std::vector<WPARAM>{VK_LEFT});
    EXPECT_EQ(options::PadKeys(PadButton::DpadLeft), std::vector<WPARAM>{VK_SPACE});
}

// A pad SDL does not know, mapped step by step: its raw inputs answer the steps (a step
// it lacks skipped with Enter), the mapping is the platform's at once and the file's for
// the next start; Escape stops a mapping and keeps nothing.
TEST_F(OptionsPanelTest, AnUnknownPadIsMappedStepByStep) {
    using Kind = PadInput::Kind;
    StartWithPanel();
    OpenAt(kMapPad);
    Press(VK_RETURN);
    EXPECT_EQ(Overlay().back(), "Press A on the new controller  (Enter: skip  Escape: stop)");
    Press(VK_ESCAPE);
    EXPECT_TRUE(panel->Open());
    EXPECT_TRUE(options::PadMappings().empty());

    Press(VK_RETURN);
    for (int button = 0; button < 4; ++button) {  // A, B, Back, Start
        EXPECT_TRUE(platform::hooks::PadInputArrived(hwnd, Raw(Kind::RawButton, button, 1)));
    }
    EXPECT_EQ(Overlay().back(), "Press d-pad up on the new controller  (Enter: skip  Escape: stop)");
    EXPECT_TRUE(platform::hooks::PadInputArrived(hwnd, Button(PadButton::A)))
        << "a known controller's buttons do nothing while a pad is mapped";
    for (int direction : {1, 4, 8, 2}) platform::hooks::PadInputArrived(hwnd, Raw(Kind::RawHat, 0, direction));
    Press(VK_RETURN);  // no stick left to push
    EXPECT_EQ(Overlay().back(), "Press the stick up on the new controller  (Enter: skip  Escape: stop)");
    platform::hooks::PadInputArrived(hwnd, Raw(Kind::RawAxis, 1, -32768));
    EXPECT_EQ(Overlay().back(), "The controller is mapped");

    const std::string mapping =
        "03000000de2800000112000011010000,Old  Odd Pad,a:b0,b:b1,back:b2,start:b3,dpup:h0.1,dpdown:h0.4,"
        "dpleft:h0.8,dpright:h0.2,lefty:a1,";
    EXPECT_EQ(options::PadMappings(), std::vector<std::string>{mapping});
    EXPECT_EQ(Saved().padMappings, std::vector<std::string>{mapping});

    Press(VK_F2);
    const std::string saved = FileText();
    shell::ApplyToPlatform(shell::Settings{});
    ASSERT_TRUE(options::PadMappings().empty());
    delete frame;
    frame = nullptr;
    StartWithPanel(saved);
    EXPECT_EQ(options::PadMappings(), std::vector<std::string>{mapping}) << "the next start knows the pad";
}

}  // namespace

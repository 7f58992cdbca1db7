// Settings as TOML text: every key survives a round trip, each bad value costs only its
// own key, keys the game does not know are written back, and the settings reach the
// platform's options.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/options.h"
#include "shell/platform_setup.h"
#include "shell/settings.h"

namespace {

using platform::options::Filter;
using platform::options::PadButton;
using platform::options::PadStick;
using shell::Settings;

// The name carries escaped double quotes and a non-ASCII character, so a round trip of this
// mapping shows that writing escapes them and reading gives back the same bytes.
constexpr const char* kPadMapping = "03000000c82d00000000000000000000,Dusty \"Pad\" ∞,a:b1,b:b0,dpup:h0.1,leftx:a0,";
constexpr const char* kOtherPadMapping = "0300000000f000000300000000010000,Old Stick,a:b2,b:b1,start:b9,lefty:a1~,";

// Every key away from its default.
Settings Unusual() {
    Settings s;
    s.fullscreen = true;
    s.scale = 3;
    s.renderScale = 2;
    s.filter = Filter::Sharp;
    s.musicVolume = 35;
    s.effectsVolume = 0;
    s.mute = true;
    s.pauseOnFocusLoss = false;
    s.controller = false;
    // The seven keys run in action order: index 0 is left, 2 is throw and 6 is down, as the
    // BadValue cases below and the MapKey checks in ReachThePlatformsOptions rely on.
    s.keys = {'A', 'D', 'J', VK_F1 + 4, VK_NUMPAD0 + 5, VK_OEM_5, VK_PRIOR};
    // Index 0 is left, 2 is throw and 3 is pause; indexes 2 and 4 both take X, so
    // ReachThePlatformsOptions expects X to send two keys.
    s.padButtons = {PadButton::LeftShoulder, PadButton::RightShoulder, PadButton::X, PadButton::Y,
                    PadButton::X,            PadButton::LeftStick,     PadButton::RightStick};
    s.padStick = PadStick::Right;
    s.padMappings = {kPadMapping, kOtherPadMapping};
    s.showBest = true;
    s.recordReplays = false;
    s.language = shell::Language::En;
    s.frontEndWindow = shell::WindowSize{1296, 1024};
    s.playWindow = shell::WindowSize{580, 745};
    return s;
}

// The three settings cover the defaults, every key moved, and a third that takes the fit scale,
// automatic render scale, Nearest filter, Ja, Off stick and a one-item mapping list, which Unusual
// does not use.
TEST(Settings, EveryKeySurvivesARoundTrip) {
    Settings fit = Unusual();
    fit.scale = platform::options::kFitScale;
    fit.renderScale = platform::options::kAutoRenderScale;
    fit.filter = Filter::Nearest;
    fit.language = shell::Language::Ja;
    fit.padStick = PadStick::Off;
    fit.padMappings = {kOtherPadMapping};
    for (const Settings& settings : {Settings{}, Unusual(), fit}) {
        // An empty document means there are no unknown keys to carry, so the text holds only what
        // the settings write.
        const std::string text = shell::SettingsText(settings, {});
        const shell::ParsedSettings back = shell::ParseSettings(text);
        // The streamed message is evaluated only when the check fails, that is when problems is
        // not empty, so front() always has an item to read.
        EXPECT_TRUE(back.problems.empty()) << back.problems.front();
        EXPECT_TRUE(back.settings == settings) << text;
    }
}

TEST(Settings, AnEmptyFileIsTheDefaults) {
    const shell::ParsedSettings parsed = shell::ParseSettings("");
    EXPECT_TRUE(parsed.problems.empty());
    EXPECT_TRUE(parsed.settings == Settings{});
}

// Each key, or table heading, must start a line, and the line just above it must start with '#'.
TEST(Settings, EveryKeyIsWrittenWithACommentAboveIt) {
    const std::string text = shell::SettingsText(Unusual(), {});
    for (const char* key : {"fullscreen", "scale", "render_scale", "filter", "music_volume", "effects_volume", "mute",
                            "pause_on_focus_loss", "controller", "show_best", "record_replays", "language", "pad_stick",
                            "pad_mappings", "[keys]", "[pad]"}) {
        // Prefixing "\n" matches the key only at a line start, so it cannot match inside a comment
        // or a longer key, and it never matches the very first line.
        const size_t at = text.find(std::string("\n") + key);
        ASSERT_NE(at, std::string::npos) << key;
        // Searching back from at - 1 skips the newline found at at; when the comment is the first
        // line, rfind gives npos and npos + 1 wraps to 0, which is still the start of that line.
        const size_t lineBefore = text.rfind('\n', at - 1);
        EXPECT_EQ(text[lineBefore + 1], '#') << key;
    }
}

struct BadCase {
    const char* good;  // the key's line as Unusual() writes it
    // The replacement for that line, which must fail to parse as the key's value.
    const char* bad;
    // The key name that must appear in single quotes in the one problem, with its table prefix for
    // the keys and pad tables, as in 'keys.throw'.
    const char* named;
    // Turns the expected Unusual() into what parsing should give: only the bad key goes back to
    // its default.
    std::function<void(Settings&)> toDefault;
};

class BadValue : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadValue, TheKeyTakesItsDefaultAndEveryOtherKeyIsKept) {
    const BadCase& c = GetParam();
    std::string text = shell::SettingsText(Unusual(), {});
    // Wrapping good in newlines matches a whole line, so "throw = \"J\"" under [keys] is not
    // mistaken for the pad's throw line.
    const size_t at = text.find(std::string("\n") + c.good + "\n");
    ASSERT_NE(at, std::string::npos) << c.good;
    // at + 1 skips the leading newline, so only the key's own line is replaced.
    text.replace(at + 1, std::string(c.good).size(), c.bad);
    const shell::ParsedSettings parsed = shell::ParseSettings(text);
    // Exactly one problem shows that a bad value costs only its own key and does not spread to the
    // rest of the text.
    ASSERT_EQ(parsed.problems.size(), 1u) << text;
    EXPECT_NE(parsed.problems[0].find(std::string("'") + c.named + "'"), std::string::npos) << parsed.problems[0];
    Settings expected = Unusual();
    c.toDefault(expected);
    EXPECT_TRUE(parsed.settings == expected) << c.bad;
}

// Together the cases set the rules: a float is no integer (2.0), an integer or string is no
// boolean, scale must lie in 1 to 4 and render_scale in 1 to 3, volumes in 0 to 100, and a window
// size needs two positive numbers. The defaults here are scale 1, render scale 1, Linear filter,
// volumes 100, Auto language and Left stick.
INSTANTIATE_TEST_SUITE_P(
    Keys, BadValue,
    ::testing::Values(
        BadCase{"fullscreen = true", "fullscreen = \"yes\"", "fullscreen", [](Settings& s) { s.fullscreen = false; }},
        BadCase{"fullscreen = true", "fullscreen = 1", "fullscreen", [](Settings& s) { s.fullscreen = false; }},
        BadCase{"scale = 3", "scale = 0", "scale", [](Settings& s) { s.scale = 1; }},
        BadCase{"scale = 3", "scale = 5", "scale", [](Settings& s) { s.scale = 1; }},
        BadCase{"scale = 3", "scale = 2.0", "scale", [](Settings& s) { s.scale = 1; }},
        BadCase{"scale = 3", "scale = \"huge\"", "scale", [](Settings& s) { s.scale = 1; }},
        BadCase{"render_scale = 2", "render_scale = 4", "render_scale", [](Settings& s) { s.renderScale = 1; }},
        BadCase{"render_scale = 2", "render_scale = 0", "render_scale", [](Settings& s) { s.renderScale = 1; }},
        BadCase{"render_scale = 2", "render_scale = \"fit\"", "render_scale", [](Settings& s) { s.renderScale = 1; }},
        BadCase{"filter = \"sharp\"", "filter = \"cubic\"", "filter", [](Settings& s) { s.filter = Filter::Linear; }},
        BadCase{"filter = \"sharp\"", "filter = 2", "filter", [](Settings& s) { s.filter = Filter::Linear; }},
        BadCase{"music_volume = 35", "music_volume = 101", "music_volume", [](Settings& s) { s.musicVolume = 100; }},
        BadCase{"music_volume = 35", "music_volume = -1", "music_volume", [](Settings& s) { s.musicVolume = 100; }},
        BadCase{"effects_volume = 0", "effects_volume = 50.5", "effects_volume",
                [](Settings& s) { s.effectsVolume = 100; }},
        BadCase{"effects_volume = 0", "effects_volume = \"loud\"", "effects_volume",
                [](Settings& s) { s.effectsVolume = 100; }},
        BadCase{"mute = true", "mute = \"no\"", "mute", [](Settings& s) { s.mute = false; }},
        BadCase{"pause_on_focus_loss = false", "pause_on_focus_loss = 0", "pause_on_focus_loss",
                [](Settings& s) { s.pauseOnFocusLoss = true; }},
        BadCase{"controller = false", "controller = []", "controller", [](Settings& s) { s.controller = true; }},
        BadCase{"show_best = true", "show_best = \"true\"", "show_best", [](Settings& s) { s.showBest = false; }},
        BadCase{"record_replays = false", "record_replays = 1", "record_replays",
                [](Settings& s) { s.recordReplays = true; }},
        BadCase{"language = \"en\"", "language = \"fr\"", "language",
                [](Settings& s) { s.language = shell::Language::Auto; }},
        BadCase{"language = \"en\"", "language = 1", "language", [](Settings& s) { s.language = shell::Language::Auto; }},
        BadCase{"frontend_window = [1296, 1024]", "frontend_window = [0, 1024]", "frontend_window",
                [](Settings& s) { s.frontEndWindow.reset(); }},
        BadCase{"play_window = [580, 745]", "play_window = [580]", "play_window",
                [](Settings& s) { s.playWindow.reset(); }},
        BadCase{"play_window = [580, 745]", "play_window = \"big\"", "play_window",
                [](Settings& s) { s.playWindow.reset(); }},
        BadCase{"throw = \"J\"", "throw = \"Hyper\"", "keys.throw", [](Settings& s) { s.keys[2] = VK_SPACE; }},
        BadCase{"left = \"A\"", "left = 65", "keys.left", [](Settings& s) { s.keys[0] = VK_LEFT; }},
        BadCase{"down = \"PageUp\"", "down = \"\"", "keys.down", [](Settings& s) { s.keys[6] = VK_DOWN; }},
        BadCase{"pad_stick = \"right\"", "pad_stick = \"middle\"", "pad_stick",
                [](Settings& s) { s.padStick = PadStick::Left; }},
        BadCase{"pad_stick = \"right\"", "pad_stick = 2", "pad_stick", [](Settings& s) { s.padStick = PadStick::Left; }},
        BadCase{"throw = \"x\"", "throw = \"z\"", "pad.throw", [](Settings& s) { s.padButtons[2] = PadButton::A; }},
        BadCase{"throw = \"x\"", "throw = 2", "pad.throw", [](Settings& s) { s.padButtons[2] = PadButton::A; }},
        // B and Back are the program's: a binding to them is a problem like a bad name.
        BadCase{"pause = \"y\"", "pause = \"b\"", "pad.pause", [](Settings& s) { s.padButtons[3] = PadButton::Start; }},
        BadCase{"left = \"leftshoulder\"", "left = \"Back\"", "pad.left",
                [](Settings& s) { s.padButtons[0] = PadButton::DpadLeft; }}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A saved mapping that is not one is dropped, with one problem naming its place; the
// others are kept.
TEST(Settings, AStringThatIsNoPadMappingIsDropped) {
    // The first five items are a string that is empty or plain text, a number, a nested list and a
    // GUID that is too short; each string after them breaks the mapping form in the one way its
    // own text names.
    for (const char* bad : {"\"\"", "\"nonsense\"", "5", "[\"a\"]",
                            "\"03000000c82d0000000000000000000,Short GUID,a:b0,\"",
                            "\"03000000c82d0000000000000000000g,Not hex,a:b0,\"",
                            "\"03000000c82d00000000000000000000,,a:b0,\"",      // no name
                            "\"03000000c82d00000000000000000000,No fields\"",
                            "\"03000000c82d00000000000000000000,No colon,a b0,\"",
                            "\"03000000c82d00000000000000000000,Empty,a:,\"",
                            "\"03000000c82d00000000000000000000,Line\\nbreak,a:b0,\""}) {
        // SCOPED_TRACE prints the failing bad item beside any failure inside the loop.
        SCOPED_TRACE(bad);
        // The bad item sits second, between two copies of a good mapping, so the problem has to
        // read "item 2" (counting from 1), and both copies are kept, so a repeated mapping is not
        // merged.
        const std::string text =
            std::string("pad_mappings = [\"") + kOtherPadMapping + "\", " + bad + ", \"" + kOtherPadMapping + "\"]\n";
        const shell::ParsedSettings parsed = shell::ParseSettings(text);
        ASSERT_EQ(parsed.problems.size(), 1u) << text;
        EXPECT_NE(parsed.problems[0].find("'pad_mappings' item 2"), std::string::npos) << parsed.problems[0];
        EXPECT_EQ(parsed.settings.padMappings, (std::vector<std::string>{kOtherPadMapping, kOtherPadMapping}));
    }
    // A value that is not a list at all gives one problem naming only the key, and the list falls
    // back to its empty default.
    const shell::ParsedSettings notAList = shell::ParseSettings("pad_mappings = \"x\"\n");
    ASSERT_EQ(notAList.problems.size(), 1u);
    EXPECT_NE(notAList.problems[0].find("'pad_mappings'"), std::string::npos);
    EXPECT_TRUE(notAList.settings.padMappings.empty());
}

// A keys or pad value that is not a table is one problem each, reported in text order, and its
// table falls back to the game's defaults while mute, given before them, is kept.
TEST(Settings, KeysThatAreNotATableAreOneProblem) {
    const shell::ParsedSettings parsed = shell::ParseSettings("mute = true\nkeys = 5\npad = \"a\"\n");
    ASSERT_EQ(parsed.problems.size(), 2u);
    EXPECT_NE(parsed.problems[0].find("'keys'"), std::string::npos);
    EXPECT_NE(parsed.problems[1].find("'pad'"), std::string::npos);
    EXPECT_TRUE(parsed.settings.mute);
    EXPECT_TRUE(parsed.settings.keys == shell::kGameKeys);
    EXPECT_TRUE(parsed.settings.padButtons == shell::kDefaultPadButtons);
}

// A binding to a key the program keeps for itself would never reach the game: it is one
// problem naming the key, and the action keeps its default.
TEST(Settings, KeysTheProgramKeepsCannotBeBound) {
    // Names are matched without regard to case ("M" and "m" both fail), and the keypad signs are
    // refused as well as the plain ones.
    for (const char* name : {"F1", "F11", "F12", "M", "m", "+", "=", "-", "Keypad +", "Keypad -"}) {
        SCOPED_TRACE(name);
        const shell::ParsedSettings parsed =
            shell::ParseSettings(std::string("[keys]\nleft = \"A\"\nthrow = \"") + name + "\"\n");
        ASSERT_EQ(parsed.problems.size(), 1u);
        // The message quotes the refused name exactly as it was given.
        EXPECT_NE(parsed.problems[0].find("'keys.throw' cannot be \"" + std::string(name) + "\""), std::string::npos)
            << parsed.problems[0];
        // Throw falls back to its default, VK_SPACE.
        EXPECT_EQ(parsed.settings.keys[2], VK_SPACE);
        EXPECT_EQ(parsed.settings.keys[0], WPARAM{'A'});
    }
}

// Once the text fails to parse as TOML, nothing is kept, not even the mute = true before the bad
// line; the one problem gives a line number.
TEST(Settings, TextThatIsNotTomlIsTheDefaultsAndOneProblem) {
    const shell::ParsedSettings parsed = shell::ParseSettings("mute = true\nscale = [\n");
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_NE(parsed.problems[0].find("line"), std::string::npos) << parsed.problems[0];
    EXPECT_TRUE(parsed.settings == Settings{});
}

TEST(Settings, KeysTheGameDoesNotKnowAreWrittenBack) {
    // Unknown keys sit at the top, inside [keys], in a [keys.pad] sub-table that is not [pad], in
    // an inline table, in an array of tables holding a date and in [pad.extra], next to known keys
    // that must still be read.
    const std::string original =
        "future = \"kept\"\nmute = false\nlist = [1, 2, 3]\n[keys]\njump = \"J\"\nthrow = \"Z\"\n"
        "[keys.pad]\nbutton = 4\n[plugin]\nname = \"x\"\nlevels = {a = 1}\n[[history]]\nwhen = 2024-01-02\n"
        "[pad]\nturbo = \"x\"\nthrow = \"y\"\n[pad.extra]\nrumble = true\n";
    const shell::ParsedSettings first = shell::ParseSettings(original);
    ASSERT_TRUE(first.problems.empty());
    Settings changed = first.settings;
    changed.mute = true;
    // Passing first.document makes the writer merge the changed settings into the document that
    // was read, so keys the game does not use are written back with their types intact.
    const std::string text = shell::SettingsText(changed, first.document);
    const shell::ParsedSettings again = shell::ParseSettings(text);
    ASSERT_TRUE(again.problems.empty()) << text;
    EXPECT_TRUE(again.settings == changed);
    EXPECT_EQ(again.document["future"].value_or(std::string()), "kept") << text;
    ASSERT_NE(again.document["list"].as_array(), nullptr) << text;
    EXPECT_EQ(again.document["list"].as_array()->size(), 3u);
    EXPECT_EQ(again.document["keys"]["jump"].value_or(std::string()), "J");
    EXPECT_EQ(again.document["keys"]["pad"]["button"].value_or(0), 4);
    EXPECT_EQ(again.document["plugin"]["name"].value_or(std::string()), "x");
    EXPECT_EQ(again.document["plugin"]["levels"]["a"].value_or(0), 1);
    EXPECT_EQ(again.document["history"][0]["when"].value<toml::date>(), (toml::date{2024, 1, 2}));
    EXPECT_EQ(again.document["pad"]["turbo"].value_or(std::string()), "x");
    EXPECT_EQ(again.document["pad"]["extra"]["rumble"].value_or(false), true);
    // The known pad binding from the same [pad] table as the unknown turbo is still read.
    EXPECT_EQ(again.settings.padButtons[2], PadButton::Y);
}

// The map holds pairs of bound key and action key, only for actions moved off their defaults.
TEST(Settings, BoundKeysReachTheGameAsTheirActionsKeys) {
    Settings s;
    s.keys[0] = VK_RIGHT;  // left and right swapped
    s.keys[1] = VK_LEFT;
    s.keys[2] = 'Z';
    EXPECT_EQ(shell::KeyMapFor(s.keys),
              (std::vector<std::pair<WPARAM, WPARAM>>{
                  {VK_RIGHT, VK_LEFT}, {VK_LEFT, VK_RIGHT}, {'Z', VK_SPACE}, {VK_SPACE, 0}}));
    EXPECT_TRUE(shell::KeyMapFor(Settings{}.keys).empty());
}

// ApplyToPlatform sets the platform's global options, so Unusual() is checked first and then the
// defaults are applied over it to see that each value is reset.
TEST(Settings, ReachThePlatformsOptions) {
    namespace options = platform::options;
    shell::ApplyToPlatform(Unusual());
    const options::Display display = options::GetDisplay();
    EXPECT_TRUE(display.fullscreen);
    EXPECT_EQ(display.scale, 3);
    EXPECT_EQ(display.filter, Filter::Sharp);
    EXPECT_EQ(options::Volume(options::Channel::Music), 35);
    EXPECT_EQ(options::Volume(options::Channel::Effects), 0);
    EXPECT_TRUE(options::Muted());
    EXPECT_FALSE(options::ControllersEnabled());
    // A bound key arrives as its action's default key: J as throw's VK_SPACE and VK_PRIOR as
    // down's VK_DOWN.
    EXPECT_EQ(options::MapKey('J'), VK_SPACE);
    EXPECT_EQ(options::MapKey(VK_PRIOR), VK_DOWN);
    EXPECT_EQ(options::PadKeys(PadButton::LeftShoulder), std::vector<WPARAM>{VK_LEFT});
    EXPECT_EQ(options::PadKeys(PadButton::X), (std::vector<WPARAM>{VK_SPACE, VK_RETURN}));
    EXPECT_EQ(options::PadKeys(PadButton::Y), std::vector<WPARAM>{VK_ESCAPE});
    // B and Back keep their own keys, since they cannot be bound.
    EXPECT_EQ(options::PadKeys(PadButton::B), std::vector<WPARAM>{VK_ESCAPE});
    EXPECT_EQ(options::PadKeys(PadButton::Back), std::vector<WPARAM>{VK_F2});
    // A, Start and DpadLeft send nothing, because their actions were moved to other buttons.
    EXPECT_TRUE(options::PadKeys(PadButton::A).empty());
    EXPECT_TRUE(options::PadKeys(PadButton::Start).empty());
    EXPECT_TRUE(options::PadKeys(PadButton::DpadLeft).empty());
    EXPECT_EQ(options::PadStickUsed(), PadStick::Right);
    EXPECT_EQ(options::PadMappings(), Unusual().padMappings);

    shell::ApplyToPlatform(Settings{});
    EXPECT_FALSE(options::GetDisplay().fullscreen);
    EXPECT_EQ(options::GetDisplay().scale, 1);
    // A default volume of 100 reaches the platform as a gain of 1.0.
    EXPECT_EQ(options::Gain(options::Channel::Music), 1.0f);
    EXPECT_EQ(options::Gain(options::Channel::Effects), 1.0f);
    EXPECT_TRUE(options::ControllersEnabled());
    EXPECT_EQ(options::MapKey('J'), 'J');
    EXPECT_EQ(options::PadStickUsed(), PadStick::Left);
    EXPECT_TRUE(options::PadMappings().empty());
    // The default bindings send exactly what the platform's own default sends.
    std::vector<std::vector<WPARAM>> fromSettings, platformDefault;
    for (size_t b = 0; b < options::kPadButtons; ++b) fromSettings.push_back(options::PadKeys(PadButton(b)));
    // An empty list restores the platform's built-in bindings, read back here to compare with
    // those that came from the default settings.
    options::SetPadKeys({});
    for (size_t b = 0; b < options::kPadButtons; ++b) platformDefault.push_back(options::PadKeys(PadButton(b)));
    EXPECT_EQ(fromSettings, platformDefault);
}

}  // namespace

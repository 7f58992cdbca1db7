// Each row of the options panel over the settings and the platform's options.
#include "shell/option_rows.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

#include "content/texts.h"
#include "platform/core/key_names.h"
#include "platform/core/options.h"
#include "platform/core/pad_names.h"
#include "platform/platform.h"
#include "shell/platform_setup.h"

namespace shell {
namespace {

namespace options = platform::options;

// Each step of a volume row moves one channel by 10 on the 0 to 100 scale.
constexpr int kVolumeStep = 10;

// The panel's rows in the order of Text::OptionLabels.
enum Label : size_t {
    // These values are also line indexes into Text::OptionLabels, through LineOf, so their order
    // must match that text.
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
    kPadStick,
    kMapPad,
    kReset,
};

std::string OnOff(bool on) { return LineOf(Say(Text::OffOn), on ? 1 : 0); }

// The value after a step through a list of choices, stopping at either end.
template <typename T, size_t N>
T Stepped(const std::array<T, N>& choices, T now, int step) {
    // A value that is not in the list counts as index 0, so a step moves from the first choice.
    const auto at = std::find(choices.begin(), choices.end(), now);
    const long index = at == choices.end() ? 0 : at - choices.begin();
    // For example, with kScales at 4 (index 3), step +1 gives index 4, kFitScale; another +1
    // clamps and stays there.
    return choices[static_cast<size_t>(std::clamp(index + step, 0L, static_cast<long>(N) - 1))];
}

// The array order is the stepping order, so stepping up from 4 reaches fit.
constexpr std::array<int, 5> kScales = {1, 2, 3, 4, options::kFitScale};
constexpr std::array<int, 4> kRenderScales = {1, 2, 3, options::kAutoRenderScale};
// The filter row uses the index in this array as the line of Text::FilterNames, so the two orders
// must match.
constexpr std::array<options::Filter, 3> kFilters = {options::Filter::Linear, options::Filter::Nearest,
                                                     options::Filter::Sharp};
// The index in this array is the line of Text::LanguageNames that the language row shows.
constexpr std::array<Language, 3> kLanguages = {Language::Auto, Language::Ja, Language::En};
// The stick row likewise shows line i of Text::StickNames for index i here.
constexpr std::array<options::PadStick, 3> kSticks = {options::PadStick::Left, options::PadStick::Right,
                                                      options::PadStick::Off};

// Only a scale of 0 is shown as the given word; any other value is shown as its number.
std::string ScaleName(int scale, Text whole) {
    return scale == 0 ? std::string(Say(whole)) : std::to_string(scale);
}

// A value that the run takes only at its next start, marked while it differs from the run's.
std::string AtNextStart(std::string value, bool differs) {
    // For example, "2" whose value differs from the run's becomes "2" followed by a space and the
    // next-start word.
    return differs ? value + " " + Say(Text::NextStart) : value;
}

// The platform's display changed as given, and the windows taking it now. The display
// rows show and step from the display in effect, which the command line may have set
// apart from the settings.
void ChangeDisplay(const std::function<void(options::Display&)>& change) {
    // The whole display is read, one field is changed and the whole is written back, so the other
    // fields stay as they are; ApplyDisplay then makes the window take the change now.
    options::Display display = options::GetDisplay();
    change(display);
    options::SetDisplay(display);
    platform::ApplyDisplay();
}

// A row that toggles a setting and, when given, tells the running game.
OptionRow Toggle(PanelTargets& t, Label label, bool Settings::*field, std::function<void(bool)> apply = {}) {
    // The step is ignored, so either direction flips the value. The new value comes from the saved
    // setting, is stored through Change and is then passed to apply.
    return {LineOf(Say(Text::OptionLabels), label), [&t, field] { return OnOff(t.settings.Current().*field); },
            [&t, field, apply](int) {
                const bool on = !(t.settings.Current().*field);
                t.settings.Change([&](Settings& s) { s.*field = on; });
                if (apply) apply(on);
            }};
}

OptionRow Volume(PanelTargets& t, Label label, int Settings::*field, options::Channel channel) {
    return {LineOf(Say(Text::OptionLabels), label),
            [&t, field] { return std::to_string(t.settings.Current().*field); },
            [&t, field, channel](int step) {
                // The step starts from the saved setting, not from the platform's volume: 95 + 10
                // gives 100, and 5 - 10 gives 0.
                const int volume = std::clamp(t.settings.Current().*field + step * kVolumeStep, 0, 100);
                t.settings.Change([&](Settings& s) { s.*field = volume; });
                // Only this channel's volume is set; mute is left as it is.
                options::SetVolume(channel, volume);
            },
            OptionRow::Act::None};
}

}  // namespace

// Returns line index of text, or "" when the text has fewer lines. For "Off\nOn" and index 1, the
// find gives 3, start becomes 4, and the last line runs to npos, which gives "On".
std::string LineOf(const char* text, size_t index) {
    const std::string all(text);
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) {
        start = all.find('\n', start);
        if (start == std::string::npos) return "";
        ++start;
    }
    return all.substr(start, all.find('\n', start) - start);
}

// Pushes the whole of s to the running options and the display, and passes showBest on only when a
// callback was given.
void ApplyLive(const Settings& s, PanelTargets& t) {
    ApplyRunningOptions(s);
    platform::ApplyDisplay();
    if (t.showBest) t.showBest(s.showBest);
}

// Every row captures t by reference, so t must outlive the rows.
std::vector<OptionRow> MakeOptionRows(PanelTargets& t) {
    const auto label = [](Label l) { return LineOf(Say(Text::OptionLabels), l); };
    std::vector<OptionRow> rows;
    rows.push_back(Volume(t, kMusicVolume, &Settings::musicVolume, options::Channel::Music));
    rows.push_back(Volume(t, kEffectsVolume, &Settings::effectsVolume, options::Channel::Effects));
    rows.push_back(Toggle(t, kMute, &Settings::mute, [](bool on) { options::SetMute(on); }));
    // This row reads and flips the display in effect, not the setting, so a run started with
    // --windowed still toggles from what is on screen.
    rows.push_back({label(kFullscreen), [] { return OnOff(options::GetDisplay().fullscreen); },
                    [&t](int) {
                        const bool on = !options::GetDisplay().fullscreen;
                        t.settings.Change([&](Settings& s) { s.fullscreen = on; });
                        ChangeDisplay([on](options::Display& d) { d.fullscreen = on; });
                    }});
    rows.push_back({label(kWindowScale), [] { return ScaleName(options::GetDisplay().scale, Text::ScaleFit); },
                    [&t](int step) {
                        // A scale chosen here gives both screens its size, in place of those remembered.
                        const int scale = Stepped(kScales, options::GetDisplay().scale, step);
                        // Clearing both remembered sizes makes the next start use the scale as
                        // well.
                        t.settings.Change([&](Settings& s) {
                            s.scale = scale;
                            s.frontEndWindow.reset();
                            s.playWindow.reset();
                        });
                        // An empty ClientSize in both windows lets the chosen scale size the
                        // window now.
                        ChangeDisplay([scale](options::Display& d) {
                            d.scale = scale;
                            d.frontEndWindow = d.playWindow = options::ClientSize{};
                        });
                    }});
    rows.push_back({label(kRenderScale),
                    [&t] {
                        // Only the setting changes; the row is marked until its value matches the
                        // one the run started with.
                        const int scale = t.settings.Current().renderScale;
                        return AtNextStart(ScaleName(scale, Text::ScaleAuto), scale != t.started.renderScale);
                    },
                    [&t](int step) {
                        t.settings.Change([&](Settings& s) { s.renderScale = Stepped(kRenderScales, s.renderScale, step); });
                    }});
    rows.push_back({label(kFilter),
                    [] {
                        const auto at = std::find(kFilters.begin(), kFilters.end(), options::GetDisplay().filter);
                        return LineOf(Say(Text::FilterNames), static_cast<size_t>(at - kFilters.begin()));
                    },
                    [&t](int step) {
                        // The step starts from the filter in effect, which the command line may
                        // have set differently from the settings.
                        const options::Filter filter = Stepped(kFilters, options::GetDisplay().filter, step);
                        t.settings.Change([&](Settings& s) { s.filter = filter; });
                        ChangeDisplay([filter](options::Display& d) { d.filter = filter; });
                    }});
    // No apply is needed here: the focus-loss hook reads this setting each time the focus is lost.
    rows.push_back(Toggle(t, kPauseOnFocusLoss, &Settings::pauseOnFocusLoss));
    rows.push_back(Toggle(t, kShowBest, &Settings::showBest, [&t](bool on) {
        if (t.showBest) t.showBest(on);
    }));
    rows.push_back({label(kLanguage),
                    [&t] {
                        const Language language = t.settings.Current().language;
                        const auto at = std::find(kLanguages.begin(), kLanguages.end(), language);
                        return AtNextStart(LineOf(Say(Text::LanguageNames), static_cast<size_t>(at - kLanguages.begin())),
                                           language != t.started.language);
                    },
                    [&t](int step) {
                        t.settings.Change([&](Settings& s) { s.language = Stepped(kLanguages, s.language, step); });
                    }});
    rows.push_back(Toggle(t, kControllers, &Settings::controller, [](bool on) { options::SetControllers(on); }));
    // Replay recording is fixed when the run starts, so the value is replaced with one marked for
    // the next start.
    OptionRow replays = Toggle(t, kRecordReplays, &Settings::recordReplays);
    replays.value = [&t] {
        const bool on = t.settings.Current().recordReplays;
        return AtNextStart(OnOff(on), on != t.started.recordReplays);
    };
    rows.push_back(std::move(replays));
    for (size_t i = 0; i < kActions; ++i) {
        // snprintf cuts a longer row name to 95 characters.
        char name[96];
        std::snprintf(name, sizeof name, Say(Text::KeyRow), LineOf(Say(Text::ActionNames), i).c_str());
        // Key rows have no step function; their Act and Action tell the panel which action to
        // bind.
        rows.push_back({name, [&t, i] { return platform::NameOfKey(t.settings.Current().keys[i]); }, {},
                        OptionRow::Act::BindKey, static_cast<Action>(i)});
    }
    for (size_t i = 0; i < kActions; ++i) {
        char name[96];
        std::snprintf(name, sizeof name, Say(Text::PadRow), LineOf(Say(Text::ActionNames), i).c_str());
        rows.push_back({name, [&t, i] { return std::string(platform::NameOfPadButton(t.settings.Current().padButtons[i])); },
                        {}, OptionRow::Act::BindPad, static_cast<Action>(i)});
    }
    rows.push_back({label(kPadStick),
                    [&t] {
                        const auto at = std::find(kSticks.begin(), kSticks.end(), t.settings.Current().padStick);
                        return LineOf(Say(Text::StickNames), static_cast<size_t>(at - kSticks.begin()));
                    },
                    [&t](int step) {
                        // The platform takes the stick from the saved settings right after the
                        // step.
                        t.settings.Change([&](Settings& s) { s.padStick = Stepped(kSticks, s.padStick, step); });
                        options::SetPadStick(t.settings.Current().padStick);
                    }});
    // These two rows show no value; only their Act matters.
    rows.push_back({label(kMapPad), [] { return std::string(); }, {}, OptionRow::Act::MapPad});
    rows.push_back({label(kReset), [] { return std::string(); }, {}, OptionRow::Act::Reset});
    return rows;
}

}  // namespace shell

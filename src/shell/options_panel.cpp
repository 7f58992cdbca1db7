// The options panel's keys, modes and lines.
#include "shell/options_panel.h"

#include <algorithm>
#include <cstdio>

#include "content/texts.h"
#include "platform/core/key_names.h"
#include "platform/core/options.h"
#include "platform/core/overlay.h"
#include "platform/core/pad_names.h"
#include "shell/comforts.h"
#include "shell/key_bindings.h"
#include "shell/pad_bindings.h"
#include "shell/platform_setup.h"

namespace shell {
namespace {

namespace overlay = platform::overlay;

// Rows in view at once: the panel fits the smaller of the game's screens.
constexpr size_t kRowsInView = 14;

std::string Formatted(const char* format, const std::string& a, const std::string& b = "") {
    char line[256];
    std::snprintf(line, sizeof line, format, a.c_str(), b.c_str());
    return line;
}

std::string ActionName(Action action) { return LineOf(Say(Text::ActionNames), static_cast<size_t>(action)); }

}  // namespace

OptionsPanel::OptionsPanel(PanelTargets targets) : targets_(std::move(targets)) {}

// While closed, the panel takes only F2 (and repeats of the key that closed it); while open, it
// takes every key but F12. The returned bool tells the key hook whether the game still gets the
// key.
bool OptionsPanel::KeyPressed(HWND hwnd, WPARAM vk, bool repeat) {
    if (!open_) {
        // The key that closed the panel, held: its repeats are the panel's too.
        if (repeat && vk == closedBy_) return true;
        // Any other key, or a fresh press of the closing key, ends the swallowing, so a later
        // press of that key reaches the game again.
        closedBy_ = 0;
        if (vk != VK_F2) return false;
        // A held F2 keeps being taken but reopens nothing; only a fresh press opens the panel.
        if (!repeat) Show(hwnd);
        return true;
    }
    // F12 passes through even while open, so the screenshot key still works.
    if (vk == VK_F12) return false;
    // Outside Browsing a held key answers once: its repeats are swallowed with no redraw.
    if (repeat && mode_ != Mode::Browsing) return true;
    switch (mode_) {
        case Mode::BindingKey:
            // F2 backs out of binding; every other key, Escape included, goes to BindTo, whose
            // message reports a refusal.
            if (vk == VK_F2) {
                mode_ = Mode::Browsing;
            } else {
                BindTo(vk);
            }
            break;
        case Mode::BindingPad:
            // A pad button is bound through PadInput, so from the keyboard only Escape does
            // anything here.
            if (vk == VK_ESCAPE) mode_ = Mode::Browsing;
            break;
        case Mode::MappingPad:
            if (vk == VK_RETURN) mapping_.Skip();
            if (vk == VK_ESCAPE) mapping_.Cancel();
            // Mapped runs after every key, so a skip of the last step or a cancel returns the
            // panel to browsing at once.
            Mapped();
            break;
        case Mode::ConfirmingReset:
            if (vk == VK_RETURN) Reset();
            // Enter resets and Escape backs out; any other key leaves the question showing.
            if (vk == VK_RETURN || vk == VK_ESCAPE) mode_ = Mode::Browsing;
            break;
        case Mode::Browsing:
            // A message lasts only until the next key in Browsing.
            message_.clear();
            switch (vk) {
                case VK_UP: Move(-1); break;
                case VK_DOWN: Move(1); break;
                case VK_LEFT:
                case VK_RIGHT:
                    // Repeats are allowed here, so a held Right keeps stepping; rows without a
                    // change function ignore Left and Right.
                    if (rows_[selected_].change) rows_[selected_].change(vk == VK_LEFT ? -1 : 1);
                    break;
                case VK_RETURN:
                    if (!repeat) Enter();
                    break;
                case VK_ESCAPE:
                case VK_F2:
                    if (!repeat) {
                        Close();
                        closedBy_ = vk;
                    }
                    // Returns before Draw: Close hid the overlay, and drawing would show it again.
                    return true;
                default: break;
            }
            break;
    }
    // Every other key the panel takes redraws, including keys that changed nothing.
    Draw();
    return true;
}

void OptionsPanel::Show(HWND hwnd) {
    open_ = true;
    mode_ = Mode::Browsing;
    message_.clear();
    // The selection is kept from the last opening, but it is clamped to the rebuilt rows.
    rows_ = MakeOptionRows(targets_);  // in the language in use
    selected_ = std::min(selected_, rows_.size() - 1);
    // With no key map, the keyboard reaches the panel as pressed, so bindings cannot hide its own
    // keys.
    platform::options::SetKeyMap({});
    PauseRunningPlay(hwnd);
    overlay::Hide(overlay::Slot::Help);
    overlay::Hide(overlay::Slot::Hint);
    Draw();
}

void OptionsPanel::Close() {
    open_ = false;
    overlay::Hide(overlay::Slot::Options);
    // The bindings, including ones changed while the panel was open, take effect only here.
    platform::options::SetKeyMap(KeyMapFor(targets_.settings.Current().keys));
}

void OptionsPanel::Move(int step) {
    const long last = static_cast<long>(rows_.size()) - 1;
    // The move is clamped at both ends with no wrap. The view then scrolls just enough to keep the
    // selection among kRowsInView rows. Example: with top_ 0 and row 13 selected, Down gives 14 ≥
    // 0 + 14, so top_ becomes 1 and rows 1–14 show.
    selected_ = static_cast<size_t>(std::clamp(static_cast<long>(selected_) + step, 0L, last));
    if (selected_ < top_) top_ = selected_;
    if (selected_ >= top_ + kRowsInView) top_ = selected_ + 1 - kRowsInView;
}

void OptionsPanel::Enter() {
    OptionRow& row = rows_[selected_];
    switch (row.act) {
        // Change rows step forward as Right does. The other acts only switch mode, and the next
        // key or pad input does the work.
        case OptionRow::Act::Change:
            if (row.change) row.change(1);
            break;
        case OptionRow::Act::BindKey:
            mode_ = Mode::BindingKey;
            break;
        case OptionRow::Act::BindPad:
            mode_ = Mode::BindingPad;
            break;
        case OptionRow::Act::MapPad:
            // A fresh PadMapping drops any earlier progress and the inputs it had used.
            mapping_ = PadMapping();
            mode_ = Mode::MappingPad;
            break;
        case OptionRow::Act::Reset:
            mode_ = Mode::ConfirmingReset;
            break;
        case OptionRow::Act::None: break;
    }
}

void OptionsPanel::BindTo(WPARAM vk) {
    const Action action = rows_[selected_].action;
    // BindKey works on a copy, so a refused key leaves the saved keys untouched.
    std::array<WPARAM, kActions> keys = targets_.settings.Current().keys;
    const KeyBinding bound = BindKey(keys, action, vk);
    mode_ = Mode::Browsing;
    if (bound.outcome == KeyBinding::Outcome::Refused) {
        message_ = Formatted(Say(Text::KeyRefused), platform::NameOfKey(vk));
        return;
    }
    // Only the settings change here; the platform's key map stays empty until Close applies it.
    targets_.settings.Change([&](Settings& s) { s.keys = keys; });
    if (bound.other) {
        message_ = Formatted(Say(Text::Swapped), ActionName(*bound.other),
                             platform::NameOfKey(keys[static_cast<size_t>(*bound.other)]));
    }
}

bool OptionsPanel::PadInput(const platform::hooks::PadInput& input) {
    using Kind = platform::hooks::PadInput::Kind;
    // While closed or browsing, pad input is not taken and goes on to the rest of the program.
    if (!open_) return false;
    if (mode_ == Mode::BindingPad) {
        // Only a button press binds; releases, axes and raw inputs are swallowed while waiting.
        if (input.kind == Kind::Button && input.down) {
            BindTo(input.button);
            Draw();
        }
        return true;
    }
    if (mode_ == Mode::MappingPad) {
        // A controller's B stops, as Escape does; its other buttons do nothing here.
        if (input.kind == Kind::Button && input.down && input.button == platform::options::PadButton::B) {
            mapping_.Cancel();
        } else {
            mapping_.Take(input);
        }
        Mapped();
        Draw();
        return true;
    }
    return false;
}

void OptionsPanel::BindTo(platform::options::PadButton button) {
    const Action action = rows_[selected_].action;
    std::array<platform::options::PadButton, kActions> buttons = targets_.settings.Current().padButtons;
    const PadBindResult bound = BindPadButton(buttons, action, button);
    mode_ = Mode::Browsing;
    if (bound.kind == PadBindResult::Kind::Refused) {
        message_ = Formatted(Say(Text::ButtonRefused), platform::NameOfPadButton(button));
        return;
    }
    targets_.settings.Change([&](Settings& s) { s.padButtons = buttons; });
    // Unlike a key binding, a pad binding goes to the platform at once.
    platform::options::SetPadKeys(PadKeysFor(buttons));
    if (!bound.swapped.empty()) {
        // Only the first swapped action is named, even when several gave the button up.
        const Action other = bound.swapped.front();
        message_ = Formatted(Say(Text::Swapped), ActionName(other),
                             platform::NameOfPadButton(buttons[static_cast<size_t>(other)]));
    }
}

// A mapping finished is the platform's at once and the settings' for every start.
void OptionsPanel::Mapped() {
    // A cancel ends the mapping; an unfinished one keeps waiting for the next input.
    if (mapping_.Cancelled()) mode_ = Mode::Browsing;
    if (!mapping_.Finished()) return;
    mode_ = Mode::Browsing;
    const std::string mapping = mapping_.Mapping();
    // A mapping with every step skipped is "" and changes nothing, with no message.
    if (mapping.empty()) return;
    platform::options::AddPadMapping(mapping);
    targets_.settings.Change([&](Settings& s) {
        // The same mapping string is stored once, however often the pad is mapped.
        if (std::find(s.padMappings.begin(), s.padMappings.end(), mapping) == s.padMappings.end()) {
            s.padMappings.push_back(mapping);
        }
    });
    message_ = Say(Text::MapDone);
}

void OptionsPanel::Reset() {
    // The pads mapped stay known: they are the player's hardware, not a preference.
    Settings defaults;
    defaults.padMappings = targets_.settings.Current().padMappings;
    targets_.settings.Change([&](Settings& s) { s = defaults; });
    // ApplyLive also sets the default key map, so the next line empties it again.
    ApplyLive(defaults, targets_);
    platform::options::SetKeyMap({});  // the panel's own keys until it closes
    message_ = Say(Text::ResetDone);
}

std::vector<std::string> OptionsPanel::Lines() const {
    std::vector<std::string> lines{Say(Text::OptionsTitle)};
    // Only the rows from top_ to top_ + kRowsInView are listed. Below them comes one status line
    // chosen by the mode.
    const size_t end = std::min(rows_.size(), top_ + kRowsInView);
    for (size_t i = top_; i < end; ++i) {
        const std::string value = rows_[i].value();
        // The selected row is marked "> "; a row whose value is "" shows its label alone.
        lines.push_back((i == selected_ ? "> " : "   ") + rows_[i].label + (value.empty() ? "" : ": " + value));
    }
    switch (mode_) {
        case Mode::BindingKey: lines.push_back(Formatted(Say(Text::PressKey), ActionName(rows_[selected_].action))); break;
        case Mode::BindingPad:
            lines.push_back(Formatted(Say(Text::PressButton), ActionName(rows_[selected_].action)));
            break;
        case Mode::MappingPad:
            // The step's enum value picks its line from the localized list of mapping steps.
            lines.push_back(Formatted(Say(Text::MapStep), LineOf(Say(Text::MapSteps), static_cast<size_t>(mapping_.Step()))));
            break;
        case Mode::ConfirmingReset: lines.push_back(Say(Text::ResetAsk)); break;
        case Mode::Browsing: lines.push_back(message_.empty() ? Say(Text::OptionsKeys) : message_); break;
    }
    return lines;
}

void OptionsPanel::Draw() { overlay::Show(overlay::Slot::Options, Lines(), 0); }

}  // namespace shell

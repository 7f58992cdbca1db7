// The options panel: every setting changed inside the game, with the keyboard or a pad
// alone. F2 (a pad's Back) opens and closes it on every screen, Escape (a pad's B) closes
// it; Up and Down choose a row, Left and Right change it, Enter acts. An action's pad
// button is bound by pressing it, and a pad SDL does not know is mapped by pressing each
// of its buttons in turn, which makes it a controller at once and at every start. While
// it is open play is paused as a focus loss pauses it, the game hears no key, and the
// keyboard's keys are its own (no binding maps them), so a player can always find the
// way back. Its lines are an overlay slot drawn over the picture, in the language in use.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/hooks.h"
#include "shell/option_rows.h"
#include "shell/pad_mapping.h"

namespace shell {

class OptionsPanel {
public:
    // targets.settings must outlive the panel.
    explicit OptionsPanel(PanelTargets targets);
    // Its rows refer to its targets.
    OptionsPanel(const OptionsPanel&) = delete;
    OptionsPanel& operator=(const OptionsPanel&) = delete;

    // The key hook's part: true when the panel takes the key (every key while it is
    // open, except F12's screenshot).
    bool KeyPressed(HWND hwnd, WPARAM vk, bool repeat);
    // The pad hook's part: true when the panel takes the input (while it waits for a
    // button to bind, and every input while it maps a pad).
    bool PadInput(const platform::hooks::PadInput& input);

    bool Open() const { return open_; }
    // The rows as shown, for tests: the selected one is marked.
    std::vector<std::string> Lines() const;

private:
    enum class Mode { Browsing, BindingKey, BindingPad, MappingPad, ConfirmingReset };

    void Show(HWND hwnd);
    void Close();
    void Draw();
    void Move(int step);
    void Enter();
    void BindTo(WPARAM vk);
    void BindTo(platform::options::PadButton button);
    void Mapped();
    void Reset();

    PanelTargets targets_;
    std::vector<OptionRow> rows_;
    bool open_ = false;
    WPARAM closedBy_ = 0;  // the key that closed the panel, until another key comes
    Mode mode_ = Mode::Browsing;
    size_t selected_ = 0;
    size_t top_ = 0;       // the first row in view
    PadMapping mapping_;   // while mapping a pad
    std::string message_;  // the last outcome (a swap, a refusal), until the next key
};

}  // namespace shell

// The options the program around the game gives the platform layer: how play is shown
// (fullscreen, scale, filter), how loud music and effects are, whether controllers
// count, which keyboard key stands for which of the game's keys, what the controllers'
// buttons and sticks send, and whether anything is seen or heard at all. Every value may
// be set before or after Init, from any thread; the defaults change nothing.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/win_types.h"

namespace platform::options {

enum class Filter {
    Linear,
    Nearest,
    Sharp,  // the largest whole scale with nearest pixels, then linear for the rest
};

// A window's client size in pixels; 0 × 0 is none.
struct ClientSize {
    int width = 0;
    int height = 0;
    bool operator==(const ClientSize&) const = default;
};
// The client sizes the game gives its window: the opening and title, and play.
inline constexpr ClientSize kFrontEndClient{640, 480};
inline constexpr ClientSize kPlayClient{572, 713};

struct Display {
    bool fullscreen = false;
    int scale = 1;  // 1 to 4; kFitScale: as large as the screen allows
    Filter filter = Filter::Linear;
    // The client sizes the player last chose for the front end and for play, which a
    // window of that game client size opens at (in place of the scale) when it is not
    // fullscreen; none by default.
    ClientSize frontEndWindow;
    ClientSize playWindow;
};
inline constexpr int kFitScale = 0;

// The remembered client size for a window the game sizes gameClient, or none when
// nothing is remembered for that screen (or it is no screen of the game).
ClientSize RememberedClientSize(const Display& display, ClientSize gameClient);

// Stored for the presentation code to read.
void SetDisplay(const Display& display);
Display GetDisplay();

// Volumes from 0 to 100; the mixer applies them to every source of the channel.
enum class Channel { Music, Effects };
void SetVolume(Channel channel, int percent);
int Volume(Channel channel);
void SetMute(bool mute);
bool Muted();
// The factor the mixer multiplies the channel's sound by: exactly 1 at full volume
// without mute, 0 when muted, (percent / 100)² between.
float Gain(Channel channel);

// How many device pixels each of the game's pixels has along each axis (1 to
// kMaxRenderScale; 1 by default). Play's back buffer, the front end's pictures and
// their fonts are drawn at this many times the pixels while the game keeps its own
// coordinates. Set it before the game makes its window; pictures made earlier keep
// the scale they were made at.
// kAutoRenderScale asks for the largest scale at which both of the game's client sizes
// fit the display (the usable area in a window, the whole screen in fullscreen); the
// layer settles it when it starts, and until then the scale is 1.
inline constexpr int kMaxRenderScale = 3;
inline constexpr int kAutoRenderScale = 0;
void SetRenderScale(int scale);
bool RenderScaleIsAuto();
void SettleAutoRenderScale(int scale);
int RenderScale();

// Whether only the results of the game's calls count, nothing being seen or heard (off
// by default): a run checked against its record, headless, with no picture or sound
// kept. Every call is still made and returns what it would otherwise, but the software
// device and its fonts turn nothing into pixels, and the mixer moves every voice on
// without making samples (nor decoding or loading what only makes them). Set it before
// Init; a run never switches it.
void SetResultsOnly(bool resultsOnly);
bool ResultsOnly();

// Whether game controllers send keys (on by default).
void SetControllers(bool enabled);
bool ControllersEnabled();

// The keyboard's keys as the game sees them: each pair (pressed, seen) makes the key
// pressed reach the game as the key seen; a key seen as 0 is no key of the game. Keys not
// named pass unchanged. Replaces the whole map; an empty list restores the identity.
void SetKeyMap(const std::vector<std::pair<WPARAM, WPARAM>>& pairs);
// The key the game sees for a key pressed on the keyboard.
WPARAM MapKey(WPARAM pressed);

// A controller's buttons, in the order of SDL's game-controller buttons.
enum class PadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
};
inline constexpr size_t kPadButtons = 15;

// The keys each controller button sends, in the order of the list: one button may send
// several (A sends Space before Enter, so that whichever the screen acts on, the other
// finds nothing to do). Replaces the whole map; an empty list restores the default:
// the d-pad the arrows, A Space and Enter, B and Start Escape, Back F2.
void SetPadKeys(const std::vector<std::pair<PadButton, WPARAM>>& keys);
// The keys a button sends, in order; empty for a button without keys.
std::vector<WPARAM> PadKeys(PadButton button);

// Which stick sends the arrow keys (the left by default).
enum class PadStick { Left, Right, Off };
void SetPadStick(PadStick stick);
PadStick PadStickUsed();

// Game-controller mappings (SDL's mapping strings) the player saved for pads SDL does
// not know. The backend adds them when it starts and again whenever the list changes; a
// mapping taken out of the list stays known until the next start.
void SetPadMappings(const std::vector<std::string>& mappings);
void AddPadMapping(const std::string& mapping);
std::vector<std::string> PadMappings();
// Counts the changes of the mappings, so the backend sees a new list without comparing.
uint64_t PadMappingsVersion();

}  // namespace platform::options

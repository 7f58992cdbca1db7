// The platform's options, each held in atomics, or under a mutex of its own for those
// larger than a word, so any thread may read or set them.
#include "platform/core/options.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>

namespace platform::options {
namespace {

std::mutex g_displayMutex;
Display g_display;
// Each volume starts at 100 percent, and mute starts off.
std::atomic<int> g_musicVolume{100};
std::atomic<int> g_effectsVolume{100};
std::atomic<bool> g_mute{false};
std::atomic<bool> g_controllers{true};
std::atomic<int> g_renderScale{1};
std::atomic<bool> g_renderScaleAuto{false};
std::atomic<bool> g_resultsOnly{false};

// Only codes 0 to 255 can be remapped; MapKey passes larger codes through unchanged.
constexpr size_t kKeys = 256;
// Each key's entry is the key seen plus one; 0 leaves the key as it is.
std::array<std::atomic<uint16_t>, kKeys> g_keyMap{};

std::mutex g_padMutex;
std::vector<std::pair<PadButton, WPARAM>> g_padKeys;  // empty: the default
std::vector<std::string> g_padMappings;
std::atomic<uint64_t> g_padMappingsVersion{0};  // read at every pump of events
std::atomic<PadStick> g_padStick{PadStick::Left};

// The list order is the send order: A sends VK_SPACE, then VK_RETURN.
const std::vector<std::pair<PadButton, WPARAM>>& DefaultPadKeys() {
    static const std::vector<std::pair<PadButton, WPARAM>> keys = {
        {PadButton::DpadUp, VK_UP},   {PadButton::DpadDown, VK_DOWN}, {PadButton::DpadLeft, VK_LEFT},
        {PadButton::DpadRight, VK_RIGHT}, {PadButton::A, VK_SPACE},  {PadButton::A, VK_RETURN},
        {PadButton::B, VK_ESCAPE},    {PadButton::Start, VK_ESCAPE},  {PadButton::Back, VK_F2},
    };
    return keys;
}

// Any channel other than Music selects the effects volume.
std::atomic<int>& VolumeOf(Channel channel) {
    return channel == Channel::Music ? g_musicVolume : g_effectsVolume;
}

}  // namespace

void SetResultsOnly(bool resultsOnly) { g_resultsOnly.store(resultsOnly, std::memory_order_relaxed); }

bool ResultsOnly() { return g_resultsOnly.load(std::memory_order_relaxed); }

// The whole struct is copied, then the scale is clamped to kFitScale through 4, so 7 becomes 4 and
// -1 becomes kFitScale.
void SetDisplay(const Display& display) {
    std::lock_guard lock(g_displayMutex);
    g_display = display;
    g_display.scale = std::clamp(display.scale, kFitScale, 4);
}

Display GetDisplay() {
    std::lock_guard lock(g_displayMutex);
    return g_display;
}

// Only an exact match with one of the game's two client sizes finds a remembered size. For
// example, {640, 480} gives frontEndWindow, and {800, 600} gives {0, 0}.
ClientSize RememberedClientSize(const Display& display, ClientSize gameClient) {
    if (gameClient == kFrontEndClient) return display.frontEndWindow;
    if (gameClient == kPlayClient) return display.playWindow;
    return ClientSize{};
}

// Clamped to 0 through 100, so 150 is stored as 100.
void SetVolume(Channel channel, int percent) {
    VolumeOf(channel) = std::clamp(percent, 0, 100);
}

int Volume(Channel channel) {
    return VolumeOf(channel).load();
}

void SetMute(bool mute) {
    g_mute = mute;
}

bool Muted() {
    return g_mute.load();
}

// The curve is quadratic: 50 percent gives 0.5 × 0.5 = 0.25, and 100 gives exactly 1. Mute wins
// over any volume.
float Gain(Channel channel) {
    if (g_mute) return 0.0f;
    const float level = static_cast<float>(Volume(channel)) / 100.0f;
    return level * level;
}

// kAutoRenderScale (0) raises the auto flag, and the clamp stores 1 until SettleAutoRenderScale
// runs. Any other value clears the flag and is clamped to 1 through kMaxRenderScale, so 5 becomes
// 3.
void SetRenderScale(int scale) {
    g_renderScaleAuto = scale == kAutoRenderScale;
    g_renderScale = std::clamp(scale, 1, kMaxRenderScale);
}

bool RenderScaleIsAuto() {
    return g_renderScaleAuto.load();
}

// Ignored unless the last SetRenderScale asked for auto.
void SettleAutoRenderScale(int scale) {
    if (g_renderScaleAuto) g_renderScale = std::clamp(scale, 1, kMaxRenderScale);
}

int RenderScale() {
    return g_renderScale.load();
}

void SetControllers(bool enabled) {
    g_controllers = enabled;
}

bool ControllersEnabled() {
    return g_controllers.load();
}

// Every entry is cleared first, so keys absent from the list revert to identity. A pair with
// either key at 256 or above is dropped, as is a pair mapping a key to itself. A later pair for
// the same pressed key overwrites an earlier one.
void SetKeyMap(const std::vector<std::pair<WPARAM, WPARAM>>& pairs) {
    for (auto& entry : g_keyMap) entry = 0;
    for (const auto& [pressed, seen] : pairs) {
        if (pressed < kKeys && seen < kKeys && pressed != seen) g_keyMap[pressed] = static_cast<uint16_t>(seen + 1);
    }
}

// The stored value is seen plus one. With the pair (65, 66) the entry holds 67, and MapKey(65)
// returns 66; a pair (65, 0) stores 1 and returns 0.
WPARAM MapKey(WPARAM pressed) {
    if (pressed >= kKeys) return pressed;
    const uint16_t entry = g_keyMap[pressed];
    return entry == 0 ? pressed : WPARAM{entry} - 1;
}

void SetPadKeys(const std::vector<std::pair<PadButton, WPARAM>>& keys) {
    std::lock_guard lock(g_padMutex);
    g_padKeys = keys;
}

// Collects the matches under the lock and returns them as a copy, so a concurrent SetPadKeys
// cannot change the caller's list.
std::vector<WPARAM> PadKeys(PadButton button) {
    std::lock_guard lock(g_padMutex);
    std::vector<WPARAM> keys;
    for (const auto& [from, vk] : g_padKeys.empty() ? DefaultPadKeys() : g_padKeys) {
        if (from == button) keys.push_back(vk);
    }
    return keys;
}

void SetPadStick(PadStick stick) {
    g_padStick = stick;
}

PadStick PadStickUsed() {
    return g_padStick.load();
}

// The version is bumped under the same lock as the change, so a reader that sees the new version
// and then calls PadMappings gets the new list or a later one.
void SetPadMappings(const std::vector<std::string>& mappings) {
    std::lock_guard lock(g_padMutex);
    g_padMappings = mappings;
    ++g_padMappingsVersion;
}

void AddPadMapping(const std::string& mapping) {
    std::lock_guard lock(g_padMutex);
    g_padMappings.push_back(mapping);
    ++g_padMappingsVersion;
}

std::vector<std::string> PadMappings() {
    std::lock_guard lock(g_padMutex);
    return g_padMappings;
}

uint64_t PadMappingsVersion() {
    return g_padMappingsVersion.load();
}

}  // namespace platform::options

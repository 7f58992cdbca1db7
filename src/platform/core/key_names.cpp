// The table of key names: letters, digits, function keys, keypad, arrows, editing keys
// and the usual punctuation. "+" is the key that carries + on the layout in use (the
// = key of a US keyboard, also still called "=").
#include "platform/core/key_names.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Lowers each byte through unsigned char, because std::tolower on a negative char value is
// undefined; bytes that are not ASCII letters pass unchanged.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const std::vector<std::pair<std::string, WPARAM>>& Names() {
    // Built once, on the first call, as a function-local static. Order matters: NameOfKey returns
    // the first entry for a key, so "Return" wins over "Enter" and "+" over "=".
    static const std::vector<std::pair<std::string, WPARAM>> names = [] {
        std::vector<std::pair<std::string, WPARAM>> list = {
            {"Left", VK_LEFT},        {"Right", VK_RIGHT},       {"Up", VK_UP},
            {"Down", VK_DOWN},        {"Space", VK_SPACE},       {"Return", VK_RETURN},
            {"Enter", VK_RETURN},     {"Escape", VK_ESCAPE},     {"Backspace", VK_BACK},
            {"Tab", VK_TAB},          {"Shift", VK_SHIFT},       {"Ctrl", VK_CONTROL},
            {"Pause", VK_PAUSE},      {"PageUp", VK_PRIOR},      {"PageDown", VK_NEXT},
            {"Home", VK_HOME},        {"End", VK_END},           {"Insert", VK_INSERT},
            {"Delete", VK_DELETE},    {"Keypad *", VK_MULTIPLY}, {"Keypad +", VK_ADD},
            {"Keypad -", VK_SUBTRACT}, {"Keypad .", VK_DECIMAL}, {"Keypad /", VK_DIVIDE},
            {";", VK_OEM_1},          {"+", VK_OEM_PLUS},        {"=", VK_OEM_PLUS},
            {",", VK_OEM_COMMA},      {"-", VK_OEM_MINUS},       {".", VK_OEM_PERIOD},
            {"/", VK_OEM_2},          {"`", VK_OEM_3},           {"[", VK_OEM_4},
            {"\\", VK_OEM_5},         {"]", VK_OEM_6},           {"'", VK_OEM_7},
        };
        // Letters and digits need no table, because their virtual-key codes are their uppercase
        // ASCII codes ('A' is 0x41).
        for (char c = 'A'; c <= 'Z'; ++c) list.emplace_back(std::string(1, c), static_cast<WPARAM>(c));
        for (char c = '0'; c <= '9'; ++c) list.emplace_back(std::string(1, c), static_cast<WPARAM>(c));
        // The keypad digits are consecutive codes: i = 4 gives "Keypad 4" for VK_NUMPAD0 + 4. The
        // F keys below follow the same pattern for F1 to F12.
        for (int i = 0; i < 10; ++i) list.emplace_back(std::string("Keypad ").append(std::to_string(i)), VK_NUMPAD0 + i);
        for (int i = 0; i < 12; ++i) list.emplace_back(std::string("F").append(std::to_string(i + 1)), VK_F1 + i);
        return list;
    }();
    return names;
}

}  // namespace

// Linear search that compares both sides lowercased, so "keypad 4" and "KEYPAD 4" find the "Keypad
// 4" entry. An unknown name ends at names.end() and gives nullopt.
std::optional<WPARAM> KeyForName(const std::string& name) {
    const std::string wanted = Lower(name);
    const auto& names = Names();
    const auto it = std::find_if(names.begin(), names.end(), [&](const auto& entry) { return Lower(entry.first) == wanted; });
    if (it == names.end()) return std::nullopt;
    return it->second;
}

// Matches by code and takes the first entry, so VK_RETURN gives "Return". A code no entry has
// gives the empty string.
std::string NameOfKey(WPARAM vk) {
    const auto& names = Names();
    const auto it = std::find_if(names.begin(), names.end(), [&](const auto& entry) { return entry.second == vk; });
    return it == names.end() ? std::string() : it->first;
}

}  // namespace platform

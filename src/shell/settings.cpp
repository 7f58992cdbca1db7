// Reading the settings from TOML, key by key, and writing them back with a comment on
// every key.
#include "shell/settings.h"

#include <sstream>

#include "platform/core/key_names.h"
#include "shell/program_keys.h"

namespace shell {
namespace {

using platform::options::Filter;

constexpr int kMaxWindowSide = 16384;

const char* FilterName(Filter filter) {
    switch (filter) {
        case Filter::Nearest: return "nearest";
        case Filter::Sharp: return "sharp";
        case Filter::Linear: break;
    }
    return "linear";
}

const char* LanguageName(Language language) {
    switch (language) {
        case Language::Ja: return "ja";
        case Language::En: return "en";
        case Language::Auto: break;
    }
    return "auto";
}

// Reads one key of a table into *value when it is there and good; a bad one adds a
// problem naming it and leaves *value alone.
class Reader {
public:
    Reader(const toml::table& table, std::string prefix, std::vector<std::string>* problems)
        : table_(table), prefix_(std::move(prefix)), problems_(problems) {}

    void Bool(const char* key, bool* value) {
        const toml::node* node = table_.get(key);
        if (node == nullptr) return;
        if (auto b = node->value_exact<bool>()) {
            *value = *b;
        } else {
            Problem(key, "must be true or false");
        }
    }

    void Percent(const char* key, int* value) {
        const toml::node* node = table_.get(key);
        if (node == nullptr) return;
        auto n = node->value_exact<int64_t>();
        if (n && *n >= 0 && *n <= 100) {
            *value = static_cast<int>(*n);
        } else {
            Problem(key, "must be a whole number from 0 to 100");
        }
    }

    void Scale(const char* key, int* value) {
        const toml::node* node = table_.get(key);
        if (node == nullptr) return;
        auto n = node->value_exact<int64_t>();
        auto s = node->value_exact<std::string>();
        if (n && *n >= 1 && *n <= 4) {
            *value = static_cast<int>(*n);
        } else if (s && *s == "fit") {
            *value = platform::options::kFitScale;
        } else {
            Problem(key, "must be a whole number from 1 to 4 or \"fit\"");
        }
    }

    void RenderScale(const char* key, int* value) {
        const toml::node* node = table_.get(key);
        if (node == nullptr) return;
        auto n = node->value_exact<int64_t>();
        auto s = node->value_exact<std::string>();
        if (n && *n >= 1 && *n <= platform::options::kMaxRenderScale) {
            *value = static_cast<int>(*n);
        } else if (s && *s == "auto") {
            *value = platform::options::kAutoRenderScale;
        } else {
            Problem(key, "must be 1, 2, 3 or \"auto\"");
        }
    }

    template <typename T>
    void Named(const char* key, T* value, std::optional<T> (*byName)(const std::string&), const char* choices) {
        const toml::node* node = table_.get(key);
        if (node == nullptr) return;
        auto s = node->value_exact<std::string>();
        std::optional<T> named = s ? byName(*s) : std::nullopt;
        if (named) {
            *value = *named;
        } else {
            Problem(key, std::string("must be one of ") + choices);
        }
    }

    void Size(const char* key, std::optional<WindowSize>* value) {
        const toml::node* node = table_.get(key);
        if (node == nullptr) return;
        const toml::array* pair = node->as_array();
        std::optional<int64_t> w, h;
        if (pair != nullptr && pair->size() == 2) {
            w = (*pair)[0].value_exact<int64_t>();
            h = (*pair)[1].value_exact<int64_t>();
        }
        if (w && h && *w >= 1 && *h >= 1 && *w <= kMaxWindowSide && *h <= kMaxWindowSide) {
            *value = WindowSize{static_cast<int>(*w), static_cast<int>(*h)};
        } else {
            Problem(key, "must be [width, height] in pixels from 1 to 16384");
        }
    }

    void Key(const char* key, WPARAM* value) {
        const toml::node* node = table_.get(key);
        if (node == nullptr) return;
        auto s = node->value_exact<std::string>();
        std::optional<WPARAM> vk = s ? platform::KeyForName(*s) : std::nullopt;
        if (vk && IsProgramKey(*vk)) {
            Problem(key, "cannot be \"" + *s + "\": the program keeps that key for itself");
        } else if (vk) {
            *value = *vk;
        } else {
            Problem(key, "must be the name of a key, such as \"Left\", \"Space\", \"Z\" or \"F5\"");
        }
    }

    void Problem(const std::string& key, const std::string& reason) {
        problems_->push_back("key '" + prefix_ + key + "' " + reason + "; using the default");
    }

private:
    const toml::table& table_;
    std::string prefix_;
    std::vector<std::string>* problems_;
};

// A key name as a TOML basic string (the names are printable ASCII).
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Formatted(const toml::table& table) {
    std::ostringstream out;
    out << toml::toml_formatter(table);
    return out.str();
}

// Sections are written after every plain key, so they never capture one. An inline
// table, or an array of them, is a plain value.
bool IsSection(const toml::node& node) {
    if (const toml::table* table = node.as_table()) return !table->is_inline();
    const toml::array* array = node.as_array();
    return array != nullptr && !array->empty() && array->is_array_of_tables() &&
           !array->front().as_table()->is_inline();
}

bool IsKnown(std::string_view key) {
    static constexpr std::string_view kKnown[] = {
        "fullscreen", "scale", "render_scale", "filter", "music_volume", "effects_volume", "mute", "pause_on_focus_loss",
        "controller", "show_best", "record_replays", "language", "frontend_window", "play_window", "keys"};
    for (std::string_view known : kKnown) {
        if (key == known) return true;
    }
    return false;
}

bool IsAction(std::string_view key) {
    for (const char* name : kActionNames) {
        if (key == name) return true;
    }
    return false;
}

std::string Size(const WindowSize& size) {
    std::ostringstream out;
    out << "[" << size.width << ", " << size.height << "]";
    return out.str();
}

// One key of the settings: whether two settings differ in it, and copying it over.
struct Field {
    bool (*differs)(const Settings&, const Settings&);
    void (*copy)(const Settings&, Settings&);
};

template <auto Member>
constexpr Field FieldOf() {
    return Field{[](const Settings& a, const Settings& b) { return a.*Member != b.*Member; },
                 [](const Settings& from, Settings& into) { into.*Member = from.*Member; }};
}

constexpr Field kFields[] = {
    FieldOf<&Settings::fullscreen>(),       FieldOf<&Settings::scale>(),          FieldOf<&Settings::renderScale>(),
    FieldOf<&Settings::filter>(),           FieldOf<&Settings::musicVolume>(),    FieldOf<&Settings::effectsVolume>(),
    FieldOf<&Settings::mute>(),             FieldOf<&Settings::pauseOnFocusLoss>(), FieldOf<&Settings::controller>(),
    FieldOf<&Settings::showBest>(),         FieldOf<&Settings::language>(),       FieldOf<&Settings::frontEndWindow>(),
    FieldOf<&Settings::playWindow>(),       FieldOf<&Settings::recordReplays>(),
};
constexpr size_t kFieldCount = sizeof kFields / sizeof kFields[0];
static_assert(kFieldCount + kActions == kSettingKeys);

}  // namespace

ChangedKeys KeysThatDiffer(const Settings& a, const Settings& b) {
    ChangedKeys changed;
    for (size_t i = 0; i < kFieldCount; ++i) changed[i] = kFields[i].differs(a, b);
    for (size_t i = 0; i < kActions; ++i) changed[kFieldCount + i] = a.keys[i] != b.keys[i];
    return changed;
}

void CopyKeys(const Settings& from, Settings& into, const ChangedKeys& changed) {
    for (size_t i = 0; i < kFieldCount; ++i) {
        if (changed[i]) kFields[i].copy(from, into);
    }
    for (size_t i = 0; i < kActions; ++i) {
        if (changed[kFieldCount + i]) into.keys[i] = from.keys[i];
    }
}

std::optional<Filter> FilterNamed(const std::string& name) {
    for (Filter filter : {Filter::Linear, Filter::Nearest, Filter::Sharp}) {
        if (name == FilterName(filter)) return filter;
    }
    return std::nullopt;
}

std::optional<Language> LanguageNamed(const std::string& name) {
    for (Language language : {Language::Auto, Language::Ja, Language::En}) {
        if (name == LanguageName(language)) return language;
    }
    return std::nullopt;
}

ParsedSettings ParseSettings(const std::string& text) {
    ParsedSettings parsed;
    try {
        parsed.document = toml::parse(text);
    } catch (const toml::parse_error& error) {
        parsed.notToml = "not a TOML file (line " + std::to_string(error.source().begin.line) + ": " +
                         std::string(error.description()) + ")";
        parsed.problems.push_back(parsed.notToml + "; using the defaults");
        return parsed;
    }
    Settings& s = parsed.settings;
    Reader top(parsed.document, "", &parsed.problems);
    top.Bool("fullscreen", &s.fullscreen);
    top.Scale("scale", &s.scale);
    top.RenderScale("render_scale", &s.renderScale);
    top.Named("filter", &s.filter, &FilterNamed, "\"linear\", \"nearest\", \"sharp\"");
    top.Percent("music_volume", &s.musicVolume);
    top.Percent("effects_volume", &s.effectsVolume);
    top.Bool("mute", &s.mute);
    top.Bool("pause_on_focus_loss", &s.pauseOnFocusLoss);
    top.Bool("controller", &s.controller);
    top.Bool("show_best", &s.showBest);
    top.Bool("record_replays", &s.recordReplays);
    top.Named("language", &s.language, &LanguageNamed, "\"auto\", \"ja\", \"en\"");
    top.Size("frontend_window", &s.frontEndWindow);
    top.Size("play_window", &s.playWindow);
    if (const toml::node* keys = parsed.document.get("keys")) {
        if (const toml::table* table = keys->as_table()) {
            Reader reader(*table, "keys.", &parsed.problems);
            for (size_t i = 0; i < kActions; ++i) reader.Key(kActionNames[i], &s.keys[i]);
        } else {
            top.Problem("keys", "must be a table of key names");
        }
    }
    return parsed;
}

std::string SettingsText(const Settings& s, const toml::table& document) {
    auto yes = [](bool value) { return value ? "true" : "false"; };
    std::ostringstream out;
    out << "# zubarino settings. The game writes this file again when a setting changes in the\n"
           "# game; keys it does not know are kept.\n\n"
        << "# Start in fullscreen: true or false.\n"
        << "fullscreen = " << yes(s.fullscreen) << "\n"
        << "# Window scale: 1 to 4, or \"fit\" for as large as the screen allows.\n"
        << "scale = " << (s.scale == platform::options::kFitScale ? "\"fit\"" : std::to_string(s.scale)) << "\n"
        << "# Pixels drawn for each of the game's pixels: 1, 2, 3, or \"auto\" for the most that\n"
           "# fit the screen. 2 and 3 are sharper on large screens.\n"
        << "render_scale = "
        << (s.renderScale == platform::options::kAutoRenderScale ? "\"auto\"" : std::to_string(s.renderScale)) << "\n"
        << "# Scaling filter: \"linear\", \"nearest\", or \"sharp\" (the largest whole scale, then linear).\n"
        << "filter = \"" << FilterName(s.filter) << "\"\n"
        << "# Music volume, 0 to 100.\n"
        << "music_volume = " << s.musicVolume << "\n"
        << "# Sound effects volume, 0 to 100.\n"
        << "effects_volume = " << s.effectsVolume << "\n"
        << "# No sound at all: true or false.\n"
        << "mute = " << yes(s.mute) << "\n"
        << "# Pause when the window loses focus: true or false.\n"
        << "pause_on_focus_loss = " << yes(s.pauseOnFocusLoss) << "\n"
        << "# Game controllers: true (on) or false (off).\n"
        << "controller = " << yes(s.controller) << "\n"
        << "# Show the best score on the game-over screen: true or false.\n"
        << "show_best = " << yes(s.showBest) << "\n"
        << "# Keep each game as a replay to watch again (zubarino --replay last): true or false.\n"
        << "record_replays = " << yes(s.recordReplays) << "\n"
        << "# Language of the game's texts: \"auto\", \"ja\" or \"en\".\n"
        << "language = \"" << LanguageName(s.language) << "\"\n";
    if (s.frontEndWindow || s.playWindow) out << "# Window sizes the game remembers, [width, height] in pixels.\n";
    if (s.frontEndWindow) out << "frontend_window = " << Size(*s.frontEndWindow) << "\n";
    if (s.playWindow) out << "play_window = " << Size(*s.playWindow) << "\n";

    toml::table otherValues, otherSections, otherKeys;
    for (const auto& [key, node] : document) {
        if (IsKnown(key.str())) continue;
        (IsSection(node) ? otherSections : otherValues).insert(key, node);
    }
    if (const toml::table* keys = document["keys"].as_table()) {
        for (const auto& [key, node] : *keys) {
            if (IsAction(key.str())) continue;
            if (IsSection(node)) {
                if (!otherSections.contains("keys")) otherSections.insert("keys", toml::table{});
                otherSections["keys"].as_table()->insert(key, node);
            } else {
                otherKeys.insert(key, node);
            }
        }
    }
    if (!otherValues.empty()) out << Formatted(otherValues) << "\n";

    out << "\n# One key for each of the game's actions, by name: \"Left\", \"Space\", \"Return\", \"Z\", \"7\",\n"
           "# \"F5\", \"Keypad 4\", \"PageUp\", … The key an action had before still works unless it is\n"
           "# bound to another action.\n"
           "[keys]\n";
    for (size_t i = 0; i < kActions; ++i) {
        out << kActionNames[i] << " = " << Quoted(platform::NameOfKey(s.keys[i])) << "\n";
    }
    if (!otherKeys.empty()) out << Formatted(otherKeys) << "\n";
    if (!otherSections.empty()) out << "\n" << Formatted(otherSections) << "\n";
    return out.str();
}

}  // namespace shell

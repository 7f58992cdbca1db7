// Reading the settings from TOML, key by key, and writing them back with a comment on
// every key.
#include "shell/settings.h"

#include <cctype>
#include <sstream>

#include "platform/core/key_names.h"
#include "platform/core/pad_names.h"
#include "shell/program_buttons.h"
#include "shell/program_keys.h"

namespace shell {
namespace {

using platform::options::Filter;
using platform::options::PadButton;
using platform::options::PadStick;

// The largest width or height, in pixels, that Size accepts for a remembered window; Size's
// problem text repeats the 16384.
constexpr int kMaxWindowSide = 16384;

// Each named case returns its own text. Linear breaks to the shared return, so Linear, and any
// value outside the listed cases, gives "linear". FilterNamed finds a filter by comparing names
// against these strings.
const char* FilterName(Filter filter) {
    switch (filter) {
        case Filter::Nearest: return "nearest";
        case Filter::Sharp: return "sharp";
        case Filter::Linear: break;
    }
    return "linear";
}

// Built like FilterName: Left, or any unlisted value, falls through to "left". PadStickNamed finds
// a stick by comparing names against these strings.
const char* PadStickName(PadStick stick) {
    switch (stick) {
        case PadStick::Right: return "right";
        case PadStick::Off: return "off";
        case PadStick::Left: break;
    }
    return "left";
}

// Built like FilterName: Auto, or any unlisted value, falls through to "auto". LanguageNamed finds
// a language by comparing names against these strings.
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
    // The table is held by reference, so it must outlive the Reader. The prefix goes before each
    // key in problems, so a bad binding reads as, for example, key 'keys.left'.
    Reader(const toml::table& table, std::string prefix, std::vector<std::string>* problems)
        : table_(table), prefix_(std::move(prefix)), problems_(problems) {}

    // value_exact<bool> takes only a TOML boolean, so "true" in quotes or 1 is a problem.
    void Bool(const char* key, bool* value) {
        const toml::node* node = table_.get(key);
        if (node == nullptr) return;
        if (auto b = node->value_exact<bool>()) {
            *value = *b;
        } else {
            Problem(key, "must be true or false");
        }
    }

    // value_exact<int64_t> takes only a TOML integer, so 50.0 is refused like 101 or -1. On
    // refusal, *value keeps whatever it held before.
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

    // The integer and the string are tried separately. scale = 3 gives 3, scale = "fit" gives the
    // kFitScale value, and scale = 5 or "big" adds a problem.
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

    // Integers from 1 up to kMaxRenderScale are taken as they are. The string "auto" becomes the
    // kAutoRenderScale value.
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

    // A value that is not a string skips byName and yields nullopt. It then gets the same problem
    // as an unknown name, listing choices as given by the caller.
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

    // Exactly two integers are required: [1280, 720] is taken. [1280], [0, 720] and [1280.0, 720]
    // each add a problem and leave the optional as it was.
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

    // A name that resolves to a key for which IsProgramKey is true gets its own refusal. An
    // unknown name, or a value that is not a string, gets the general message. *s is only read in
    // the first branch, where vk can only be set if s was.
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

    // Mirrors Key for controller buttons: a button for which IsProgramButton is true is refused by
    // name, and anything else unresolved gets the general message.
    void Button(const char* key, PadButton* value) {
        const toml::node* node = table_.get(key);
        if (node == nullptr) return;
        auto s = node->value_exact<std::string>();
        std::optional<PadButton> button = s ? platform::PadButtonNamed(*s) : std::nullopt;
        if (button && IsProgramButton(*button)) {
            Problem(key, "cannot be \"" + *s + "\": the program keeps that button for itself");
        } else if (button) {
            *value = *button;
        } else {
            Problem(key, "must be the name of a controller button, such as \"a\", \"x\", \"start\" or \"dpleft\"");
        }
    }

    // A list of mappings: one that is no mapping is dropped, the others are kept.
    void Mappings(const char* key, std::vector<std::string>* value) {
        // A value that is not an array is refused whole and keeps the previous list. Otherwise the
        // list is rebuilt from its good items only.
        const toml::node* node = table_.get(key);
        if (node == nullptr) return;
        const toml::array* list = node->as_array();
        if (list == nullptr) {
            Problem(key, "must be a list of controller mappings in quotes");
            return;
        }
        std::vector<std::string> mappings;
        for (size_t i = 0; i < list->size(); ++i) {
            auto s = (*list)[i].value_exact<std::string>();
            if (s && LooksLikePadMapping(*s)) {
                mappings.push_back(*s);
            } else {
                // Items are counted from 1 in the message. ["x"] leaves an empty list and one
                // problem, because *value is replaced even when every item is dropped.
                problems_->push_back("key '" + prefix_ + key + "' item " + std::to_string(i + 1) +
                                     " is not a controller mapping; it is left out");
            }
        }
        *value = std::move(mappings);
    }

    // Public so that ParseSettings can report a [keys] or [pad] that is not a table, through the
    // top-level reader with its empty prefix.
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
        // A backslash goes before each quote or backslash, so a"b is written as "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Renders any toml++ node through toml_formatter. It is used for single mapping strings and for
// the tables of leftover keys.
std::string Formatted(const toml::node& node) {
    std::ostringstream out;
    out << toml::toml_formatter(node);
    return out.str();
}

// Sections are written after every plain key, so they never capture one. An inline
// table, or an array of them, is a plain value.
bool IsSection(const toml::node& node) {
    // A table that is not inline is written under its own [header], so it must come after the
    // plain keys.
    if (const toml::table* table = node.as_table()) return !table->is_inline();
    const toml::array* array = node.as_array();
    // Only the first element decides whether the array is a section. front().as_table() is
    // non-null here because is_array_of_tables holds. An empty array counts as a plain value.
    return array != nullptr && !array->empty() && array->is_array_of_tables() &&
           !array->front().as_table()->is_inline();
}

// The top-level keys that SettingsText writes itself, including the keys and pad tables. Every
// other top-level key in the document is copied back unchanged.
bool IsKnown(std::string_view key) {
    static constexpr std::string_view kKnown[] = {
        "fullscreen", "scale", "render_scale", "filter", "music_volume", "effects_volume", "mute", "pause_on_focus_loss",
        "controller", "show_best", "record_replays", "language", "frontend_window", "play_window", "keys",
        "pad_stick", "pad_mappings", "pad"};
    for (std::string_view known : kKnown) {
        if (key == known) return true;
    }
    return false;
}

// The keys that SettingsText writes inside [keys] and [pad]; Leftovers skips exactly these.
bool IsAction(std::string_view key) {
    for (const char* name : kActionNames) {
        if (key == name) return true;
    }
    return false;
}

// For example, {1280, 720} becomes [1280, 720].
std::string Size(const WindowSize& size) {
    std::ostringstream out;
    out << "[" << size.width << ", " << size.height << "]";
    return out.str();
}

// One key of the settings: whether two settings differ in it, and copying it over.
struct Field {
    // Both members are plain function pointers, so a whole array of Fields can be constexpr.
    bool (*differs)(const Settings&, const Settings&);
    void (*copy)(const Settings&, Settings&);
};

// Member is a pointer to a Settings member. The lambdas capture nothing, so they convert to the
// Field function pointers.
template <auto Member>
constexpr Field FieldOf() {
    return Field{[](const Settings& a, const Settings& b) { return a.*Member != b.*Member; },
                 [](const Settings& from, Settings& into) { into.*Member = from.*Member; }};
}

// The order here sets the meaning of the first kFieldCount bits of ChangedKeys. The key bindings
// and button bindings come after them.
constexpr Field kFields[] = {
    FieldOf<&Settings::fullscreen>(),       FieldOf<&Settings::scale>(),          FieldOf<&Settings::renderScale>(),
    FieldOf<&Settings::filter>(),           FieldOf<&Settings::musicVolume>(),    FieldOf<&Settings::effectsVolume>(),
    FieldOf<&Settings::mute>(),             FieldOf<&Settings::pauseOnFocusLoss>(), FieldOf<&Settings::controller>(),
    FieldOf<&Settings::showBest>(),         FieldOf<&Settings::language>(),       FieldOf<&Settings::frontEndWindow>(),
    FieldOf<&Settings::playWindow>(),       FieldOf<&Settings::recordReplays>(),  FieldOf<&Settings::padStick>(),
    FieldOf<&Settings::padMappings>(),
};
constexpr size_t kFieldCount = sizeof kFields / sizeof kFields[0];
// Keeps kFields in step with settings.h: 16 fields plus 2 × 7 bindings is 30. An entry added here
// needs kSettingKeys raised too.
static_assert(kFieldCount + 2 * kActions == kSettingKeys);

// The writer's leftovers of a table of bindings: its keys that are no action, plain
// values in *plain, sections under the table's name in *sections.
void Leftovers(const toml::table& document, const char* name, toml::table* plain, toml::table* sections) {
    // document[name] gives an empty view when the key is missing; as_table is then null, as it is
    // for a value that is not a table, and nothing is collected.
    const toml::table* table = document[name].as_table();
    if (table == nullptr) return;
    for (const auto& [key, node] : *table) {
        // Action bindings are written from the settings themselves, so only the other keys are
        // kept.
        if (IsAction(key.str())) continue;
        if (IsSection(node)) {
            // Sections are gathered under the table's name, so Formatted writes a [keys.extra]
            // back as [keys.extra], after every plain key of the file.
            if (!sections->contains(name)) sections->insert(name, toml::table{});
            (*sections)[name].as_table()->insert(key, node);
        } else {
            // A plain leftover is written inside [keys] or [pad], just after that table's
            // bindings.
            plain->insert(key, node);
        }
    }
}

}  // namespace

// Bit layout: 0 to 15 follow kFields, then one bit per action for keys, then one per action for
// pad buttons. If only keys[2] (throw) differs, bit 16 + 2 = 18 is the only one set.
ChangedKeys KeysThatDiffer(const Settings& a, const Settings& b) {
    ChangedKeys changed;
    for (size_t i = 0; i < kFieldCount; ++i) changed[i] = kFields[i].differs(a, b);
    for (size_t i = 0; i < kActions; ++i) {
        changed[kFieldCount + i] = a.keys[i] != b.keys[i];
        changed[kFieldCount + kActions + i] = a.padButtons[i] != b.padButtons[i];
    }
    return changed;
}

// Copies only the flagged keys. Save uses it to lay this run's changes over the values now in the
// file, so keys changed elsewhere survive.
void CopyKeys(const Settings& from, Settings& into, const ChangedKeys& changed) {
    for (size_t i = 0; i < kFieldCount; ++i) {
        if (changed[i]) kFields[i].copy(from, into);
    }
    for (size_t i = 0; i < kActions; ++i) {
        if (changed[kFieldCount + i]) into.keys[i] = from.keys[i];
        if (changed[kFieldCount + kActions + i]) into.padButtons[i] = from.padButtons[i];
    }
}

// Inverts FilterName by trying each filter in turn. The match is exact and case-sensitive, so
// "Linear" gives nullopt.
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

std::optional<PadStick> PadStickNamed(const std::string& name) {
    for (PadStick stick : {PadStick::Left, PadStick::Right, PadStick::Off}) {
        if (name == PadStickName(stick)) return stick;
    }
    return std::nullopt;
}

// A control character anywhere fails the whole text, before it is split at commas.
bool LooksLikePadMapping(const std::string& text) {
    for (char c : text) {
        if (std::iscntrl(static_cast<unsigned char>(c))) return false;
    }
    std::vector<std::string> fields;
    std::istringstream in(text);
    // getline yields no empty field after a trailing comma, so "guid,name,a:b0," gives three
    // fields and passes. ",," inside the text gives an empty field, which then fails the colon
    // test.
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    if (fields.size() < 3 || fields[0].size() != 32 || fields[1].empty()) return false;
    for (char c : fields[0]) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    for (size_t i = 2; i < fields.size(); ++i) {
        const size_t colon = fields[i].find(':');
        // Each field from the third on needs text both before and after its first colon: "a:b0"
        // passes, while ":b0", "a:" and "a" fail.
        if (colon == 0 || colon == std::string::npos || colon + 1 == fields[i].size()) return false;
    }
    return true;
}

// A parse error gives the default settings, an empty document and exactly one problem.
// SettingsFile::Save tests notToml to decide whether to move the file aside.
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
    // Each key is read on its own, so one bad value keeps only its own default. The order of the
    // calls is the order of the problems.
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
    top.Named("pad_stick", &s.padStick, &PadStickNamed, "\"left\", \"right\", \"off\"");
    top.Mappings("pad_mappings", &s.padMappings);
    // A missing [keys] keeps every default binding. Each action is read separately, so one bad
    // name keeps that action's default key while the others are taken.
    if (const toml::node* keys = parsed.document.get("keys")) {
        if (const toml::table* table = keys->as_table()) {
            Reader reader(*table, "keys.", &parsed.problems);
            for (size_t i = 0; i < kActions; ++i) reader.Key(kActionNames[i], &s.keys[i]);
        } else {
            top.Problem("keys", "must be a table of key names");
        }
    }
    // Handled like [keys], with controller button names in place of key names.
    if (const toml::node* pad = parsed.document.get("pad")) {
        if (const toml::table* table = pad->as_table()) {
            Reader reader(*table, "pad.", &parsed.problems);
            for (size_t i = 0; i < kActions; ++i) reader.Button(kActionNames[i], &s.padButtons[i]);
        } else {
            top.Problem("pad", "must be a table of controller button names");
        }
    }
    return parsed;
}

// Every known key is written from s and never copied from document, so a bad value in the file
// comes back as a valid one. Only keys the game does not know are taken from document.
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
        << "language = \"" << LanguageName(s.language) << "\"\n"
        << "# The controller's stick that moves like the arrow keys: \"left\", \"right\" or \"off\".\n"
        << "pad_stick = \"" << PadStickName(s.padStick) << "\"\n"
        << "# Mappings of controllers the game did not know, as the options panel made them\n"
        << "# (SDL's game-controller mapping strings).\n"
        << "pad_mappings = [";
    // Each mapping goes through toml++ so that its quoting and escapes follow TOML. The comma
    // after the last item is allowed in TOML arrays.
    for (const std::string& mapping : s.padMappings) {
        out << "\n    " << Formatted(toml::value<std::string>(mapping)) << ",";
    }
    // An empty list is written as pad_mappings = [] on one line.
    out << (s.padMappings.empty() ? "]\n" : "\n]\n");
    // Sizes are written only when set, so an absent size stays absent on the next read.
    if (s.frontEndWindow || s.playWindow) out << "# Window sizes the game remembers, [width, height] in pixels.\n";
    if (s.frontEndWindow) out << "frontend_window = " << Size(*s.frontEndWindow) << "\n";
    if (s.playWindow) out << "play_window = " << Size(*s.playWindow) << "\n";

    // These hold unknown top-level plain values, every section (top-level ones and those under
    // keys or pad), and the non-action entries of [keys] and [pad].
    toml::table otherValues, otherSections, otherKeys, otherPad;
    for (const auto& [key, node] : document) {
        if (IsKnown(key.str())) continue;
        (IsSection(node) ? otherSections : otherValues).insert(key, node);
    }
    Leftovers(document, "keys", &otherKeys, &otherSections);
    Leftovers(document, "pad", &otherPad, &otherSections);
    // Unknown plain values must come before the first header; written after [keys], they would be
    // read back as part of that table.
    if (!otherValues.empty()) out << Formatted(otherValues) << "\n";

    out << "\n# One key for each of the game's actions, by name: \"Left\", \"Space\", \"Return\", \"Z\", \"7\",\n"
           "# \"F5\", \"Keypad 4\", \"PageUp\", … Only the keys named here play: a key no action\n"
           "# names does nothing in the game.\n"
           "[keys]\n";
    for (size_t i = 0; i < kActions; ++i) {
        // Each binding is written by name, as NameOfKey gives it, quoted for TOML.
        out << kActionNames[i] << " = " << Quoted(platform::NameOfKey(s.keys[i])) << "\n";
    }
    // Non-action leftovers of the file's [keys] table go back inside [keys].
    if (!otherKeys.empty()) out << Formatted(otherKeys) << "\n";

    out << "\n# One controller button for each of the game's actions: \"a\", \"x\", \"y\", \"start\", \"guide\",\n"
           "# \"leftshoulder\", \"rightshoulder\", \"leftstick\", \"rightstick\", \"dpup\", \"dpdown\",\n"
           "# \"dpleft\" or \"dpright\". B (Escape) and Back (F2, the options) are kept by the game.\n"
           "[pad]\n";
    for (size_t i = 0; i < kActions; ++i) {
        out << kActionNames[i] << " = " << Quoted(platform::NameOfPadButton(s.padButtons[i])) << "\n";
    }
    // Non-action leftovers of the file's [pad] table go back inside [pad].
    if (!otherPad.empty()) out << Formatted(otherPad) << "\n";
    // Sections come last of all, so no header ends up above a key that belongs to an earlier
    // table.
    if (!otherSections.empty()) out << "\n" << Formatted(otherSections) << "\n";
    return out.str();
}

}  // namespace shell

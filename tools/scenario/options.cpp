// Parsing and checking the scenario runner's command line.
#include "options.h"

#include <charconv>
#include <map>

namespace scenario {
namespace {

constexpr int kMaxFrames = 10'000'000;
constexpr uint64_t kMaxStartSeconds = 1'000'000'000;

template <typename T>
bool ParseNumber(const std::string& text, T* value, int base = 10) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value, base);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseKeyName(std::string name, WPARAM* vk) {
    static const std::map<std::string, WPARAM> kNames = {
        {"return", VK_RETURN}, {"escape", VK_ESCAPE}, {"space", VK_SPACE}, {"left", VK_LEFT},
        {"up", VK_UP},         {"right", VK_RIGHT},   {"down", VK_DOWN},
    };
    if (auto it = kNames.find(name); it != kNames.end()) {
        *vk = it->second;
        return true;
    }
    if (name.starts_with("0x") || name.starts_with("0X")) name = name.substr(2);
    unsigned code = 0;
    if (name.size() > 2 || !ParseNumber(name, &code, 16) || code == 0) return false;
    *vk = code;
    return true;
}

// "F:REST" with F a frame number.
bool SplitFrame(const std::string& value, int* frame, std::string* rest) {
    const size_t colon = value.find(':');
    if (colon == std::string::npos) return false;
    *rest = value.substr(colon + 1);
    return ParseNumber(value.substr(0, colon), frame) && !rest->empty();
}

}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv, const std::string& defaultAssets, std::string* error) {
    Options options;
    options.assets = defaultAssets;
    bool framesGiven = false;
    auto fail = [&](const std::string& why) {
        *error = why;
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool takesValue = option == "--assets" || option == "--time" || option == "--frames" ||
                                option == "--key" || option == "--keyup" || option == "--dump" ||
                                option == "--shot" || option == "--wav" || option == "--close" ||
                                option == "--quota" || option == "--random-keys" || option == "--rss-every" ||
                                option == "--lang";
        if (option == "--play") {
            options.play = true;
            continue;
        }
        if (option == "--dump-every") {
            options.dumpEvery = true;
            continue;
        }
        if (option == "--mci-log") {
            options.mciLog = true;
            continue;
        }
        if (option == "--no-exit") {
            options.noExit = true;
            continue;
        }
        if (!takesValue) return fail("unknown option '" + option + "'");
        if (i + 1 >= argc) return fail(option + " needs a value");
        const std::string value = argv[++i];
        if (option == "--assets") {
            if (value.empty()) return fail("--assets needs a folder");
            options.assets = value;
        } else if (option == "--time") {
            if (!ParseNumber(value, &options.startSeconds) || options.startSeconds > kMaxStartSeconds)
                return fail("--time '" + value + "' is not a whole number of seconds from 0 to 1000000000");
        } else if (option == "--frames") {
            if (!ParseNumber(value, &options.frames) || options.frames < 1 || options.frames > kMaxFrames)
                return fail("--frames '" + value + "' is not a number from 1 to 10000000");
            framesGiven = true;
        } else if (option == "--key" || option == "--keyup") {
            KeyEvent key{0, 0, option == "--key"};
            std::string name;
            if (!SplitFrame(value, &key.frame, &name) || key.frame < 1)
                return fail(option + " '" + value + "' is not FRAME:KEY with FRAME from 1");
            if (!ParseKeyName(name, &key.vk))
                return fail(option + " '" + value + "': unknown key '" + name +
                            "' (return, escape, space, left, up, right, down or a hex code 01..FF)");
            options.keys.push_back(key);
        } else if (option == "--dump") {
            int frame = 0;
            if (!ParseNumber(value, &frame) || frame < 0) return fail("--dump '" + value + "' is not a frame number");
            options.dumps.insert(frame);
        } else if (option == "--shot") {
            Shot shot;
            if (!SplitFrame(value, &shot.frame, &shot.file) || shot.frame < 1)
                return fail("--shot '" + value + "' is not FRAME:FILE.png with FRAME from 1");
            options.shots.push_back(shot);
        } else if (option == "--wav") {
            if (value.empty()) return fail("--wav needs a file name");
            options.wav = value;
        } else if (option == "--close") {
            int frame = 0;
            if (!ParseNumber(value, &frame) || frame < 1) return fail("--close '" + value + "' is not a frame from 1");
            options.closes.insert(frame);
        } else if (option == "--quota") {
            int32_t quota = 0;
            if (!ParseNumber(value, &quota) || quota < 0) return fail("--quota '" + value + "' is not a number from 0");
            options.quota = quota;
        } else if (option == "--random-keys") {
            uint32_t seed = 0;
            if (!ParseNumber(value, &seed))
                return fail("--random-keys '" + value + "' is not a seed from 0 to 4294967295");
            options.randomKeys = seed;
        } else if (option == "--lang") {
            const std::optional<Language> language = LanguageNamed(value);
            if (!language) return fail("--lang '" + value + "' is not ja or en");
            options.language = *language;
        } else if (option == "--rss-every") {
            if (!ParseNumber(value, &options.rssEvery) || options.rssEvery < 1)
                return fail("--rss-every '" + value + "' is not a number of frames from 1");
        }
    }
    if (!framesGiven) return fail("--frames N is required");
    for (const KeyEvent& key : options.keys) {
        if (key.frame > options.frames)
            return fail("a key at frame " + std::to_string(key.frame) + " lies after the last frame " +
                        std::to_string(options.frames));
    }
    if (!options.dumps.empty() && *options.dumps.rbegin() > options.frames)
        return fail("--dump " + std::to_string(*options.dumps.rbegin()) + " lies after the last frame " +
                    std::to_string(options.frames));
    if (!options.closes.empty() && *options.closes.rbegin() > options.frames)
        return fail("--close " + std::to_string(*options.closes.rbegin()) + " lies after the last frame " +
                    std::to_string(options.frames));
    for (const Shot& shot : options.shots) {
        if (shot.frame > options.frames)
            return fail("--shot at frame " + std::to_string(shot.frame) + " lies after the last frame " +
                        std::to_string(options.frames));
    }
    return options;
}

}  // namespace scenario

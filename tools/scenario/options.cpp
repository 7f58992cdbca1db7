// Parsing (with CLI11) and checking the scenario runner's command line.
#include "options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <map>

#include "platform/core/options.h"

namespace scenario {
namespace {

// Upper bounds for --frames and --time; the error messages below spell the same numbers out.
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
    // A name not in the table is read as a hex key code of one or two digits with an optional 0x:
    // '0x0D' gives 13, while '100', '0' and '00' are refused, which keeps codes in 01..FF.
    if (name.starts_with("0x") || name.starts_with("0X")) name = name.substr(2);
    unsigned code = 0;
    if (name.size() > 2 || !ParseNumber(name, &code, 16) || code == 0) return false;
    *vk = code;
    return true;
}

// "F:REST" with F a frame number.
bool SplitFrame(const std::string& value, int* frame, std::string* rest) {
    // The split is at the first colon, so a file may hold colons of its own: '30:shots/a:b.png' is
    // frame 30 and file 'shots/a:b.png'; an empty rest fails, and a negative frame parses and is
    // left to the callers.
    const size_t colon = value.find(':');
    if (colon == std::string::npos) return false;
    *rest = value.substr(colon + 1);
    return ParseNumber(value.substr(0, colon), frame) && !rest->empty();
}

// Takes the value of one value option into options; the problem in one line otherwise.
std::optional<std::string> TakeValue(const std::string& option, const std::string& value, Options* options) {
    // Called once per value in command-line order, so a later --frames overwrites an earlier one,
    // while --key, --keyup, --dump, --shot and --close add to their lists.
    if (option == "--assets") {
        if (value.empty()) return "--assets needs a folder";
        options->assets = value;
    } else if (option == "--time") {
        if (!ParseNumber(value, &options->startSeconds) || options->startSeconds > kMaxStartSeconds)
            return "--time '" + value + "' is not a whole number of seconds from 0 to 1000000000";
    } else if (option == "--frames") {
        if (!ParseNumber(value, &options->frames) || options->frames < 1 || options->frames > kMaxFrames)
            return "--frames '" + value + "' is not a number from 1 to 10000000";
    } else if (option == "--key" || option == "--keyup") {
        KeyEvent key{0, 0, option == "--key"};
        std::string name;
        if (!SplitFrame(value, &key.frame, &name) || key.frame < 1)
            return option + " '" + value + "' is not FRAME:KEY with FRAME from 1";
        if (!ParseKeyName(name, &key.vk))
            return option + " '" + value + "': unknown key '" + name +
                   "' (return, escape, space, left, up, right, down or a hex code 01..FF)";
        options->keys.push_back(key);
    } else if (option == "--dump") {
        int frame = 0;
        // Frame 0 is allowed here, unlike for --close, --key or --shot: the runner prints the
        // state for frame 0 before any frame shows.
        if (!ParseNumber(value, &frame) || frame < 0) return "--dump '" + value + "' is not a frame number";
        options->dumps.insert(frame);
    } else if (option == "--shot") {
        Shot shot;
        if (!SplitFrame(value, &shot.frame, &shot.file) || shot.frame < 1)
            return "--shot '" + value + "' is not FRAME:FILE.png with FRAME from 1";
        options->shots.push_back(shot);
    } else if (option == "--wav") {
        if (value.empty()) return "--wav needs a file name";
        options->wav = value;
    } else if (option == "--close") {
        int frame = 0;
        if (!ParseNumber(value, &frame) || frame < 1) return "--close '" + value + "' is not a frame from 1";
        options->closes.insert(frame);
    } else if (option == "--quota") {
        int32_t quota = 0;
        if (!ParseNumber(value, &quota) || quota < 0) return "--quota '" + value + "' is not a number from 0";
        options->quota = quota;
    } else if (option == "--random-keys") {
        uint32_t seed = 0;
        if (!ParseNumber(value, &seed)) return "--random-keys '" + value + "' is not a seed from 0 to 4294967295";
        options->randomKeys = seed;
    } else if (option == "--lang") {
        const std::optional<Language> language = LanguageNamed(value);
        if (!language) return "--lang '" + value + "' is not ja or en";
        options->language = *language;
    } else if (option == "--render-scale") {
        if (!ParseNumber(value, &options->renderScale) || options->renderScale < 1 ||
            options->renderScale > platform::options::kMaxRenderScale)
            return "--render-scale '" + value + "' is not 1, 2 or 3";
    } else if (option == "--replay" || option == "--record") {
        if (value.empty()) return option + " needs a file name";
        (option == "--replay" ? options->replay : options->record) = value;
    } else if (option == "--record-each" || option == "--comforts") {
        if (value.empty()) return option + " needs a folder";
        (option == "--record-each" ? options->recordEach : options->comforts) = value;
    } else if (option == "--rss-every") {
        if (!ParseNumber(value, &options->rssEvery) || options->rssEvery < 1)
            return "--rss-every '" + value + "' is not a number of frames from 1";
    }
    return std::nullopt;
}

// Every option that takes a value; each is registered below to keep all its occurrences, and a
// name listed here needs its own branch in TakeValue or its value is parsed and then ignored.
constexpr const char* kValueOptions[] = {"--assets", "--time",  "--frames", "--key",         "--keyup",
                                         "--dump",   "--shot",  "--wav",    "--close",       "--quota",
                                         "--random-keys", "--rss-every", "--lang", "--render-scale",
                                         "--replay", "--record", "--record-each", "--comforts"};

}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv, const std::string& defaultAssets, std::string* error) {
    Options options;
    options.assets = defaultAssets;
    auto fail = [&](const std::string& why) {
        *error = why;
        return std::nullopt;
    };
    CLI::App app;
    // The built-in help flag is removed, so --help is handled only by main as the sole argument;
    // allow_extras puts unknown words into remaining() instead of failing, where they become
    // --verify's files or an unknown-option error.
    app.set_help_flag();
    app.allow_extras();
    for (const char* name : kValueOptions) {
        // TakeAll keeps every occurrence, so repeated --key or --dump values all reach TakeValue.
        app.add_option(name)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    }
    app.add_flag("--play", options.play);
    app.add_flag("--dump-every", options.dumpEvery);
    app.add_flag("--mci-log", options.mciLog);
    app.add_flag("--no-exit", options.noExit);
    app.add_flag("--verify", options.verify);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& problem) {
        // The only error left to the parser is a value option at the end without its value.
        const std::string what = problem.what();
        return fail(what.substr(0, what.find(':')) + " needs a value");
    }
    std::vector<std::string> files = app.remaining();
    // Leftover words become the files of a batch check when --verify comes without --replay and
    // the first leftover is not an option: '--verify a.zubreplay runs/' gives verifyEach
    // {a.zubreplay, runs/}; a later word starting with -- among them fails.
    if (options.verify && app.count("--replay") == 0 && !files.empty() && !files.front().starts_with("--")) {
        for (const std::string& file : files) {
            if (file.starts_with("--")) return fail("--verify FILE... takes no other option: '" + file + "'");
        }
        options.verifyEach = files;
        files.clear();
    }
    if (!files.empty()) return fail("unknown option '" + files.front() + "'");
    // Values in command-line order, so keys keep theirs and the first bad one is named.
    std::map<const CLI::Option*, size_t> taken;
    for (const CLI::Option* option : app.parse_order()) {
        // Flags expect no value and were already set through add_flag.
        if (option->get_expected_min() == 0) continue;
        const std::string& value = option->results().at(taken[option]++);
        if (auto problem = TakeValue(option->get_name(), value, &options)) return fail(*problem);
    }
    const bool framesGiven = app.count("--frames") > 0;
    if (!options.verifyEach.empty()) {
        // --verify itself is one entry of parse_order, so any other option given with the file
        // list makes it longer and fails.
        if (app.parse_order().size() > 1) return fail("--verify FILE... takes no other option");
        return options;
    }
    if (options.verify && options.replay.empty()) return fail("--verify needs --replay FILE, or files");
    if (!options.replay.empty()) {
        // These shape a scripted run and are refused with a replay; RunOptions takes the frame
        // count and quota from the replay file instead.
        for (const char* other : {"--frames", "--play", "--key", "--keyup", "--close", "--quota", "--random-keys",
                                  "--no-exit", "--record", "--record-each", "--comforts", "--time"}) {
            if (app.count(other) > 0) return fail(std::string(other) + " does not go with --replay");
        }
        return options;
    }
    // Only a scripted run must name its frame count; the bounds checks below compare against it.
    if (!framesGiven) return fail("--frames N is required");
    if (!options.record.empty() && !options.recordEach.empty()) return fail("--record does not go with --record-each");
    for (const KeyEvent& key : options.keys) {
        if (key.frame > options.frames)
            return fail("a key at frame " + std::to_string(key.frame) + " lies after the last frame " +
                        std::to_string(options.frames));
    }
    // dumps and closes are ordered sets, so the largest through rbegin stands for all; keys and
    // shots are checked one by one. With --frames 100, '--dump 120' fails as lying after the last
    // frame 100.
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

// The order of the platform's folders, read from the source tree: every file under
// src/platform/ includes headers of its own folder and of folders below it, never of a
// folder above or beside it. Lowest first: core, image, text, backend, present (what
// each window shows); then d3d, gdi and sound side by side; the start-up at the top
// (src/platform/platform.*). And the
// software device stays inside d3d/: the rest of src/ sees only what the game calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each folder's level; the files directly in src/platform/ are the folder "".
const std::map<std::string, int> kLevels = {
    {"core", 0}, {"image", 1}, {"text", 2}, {"backend", 3}, {"present", 4},
    {"d3d", 5},  {"gdi", 5},   {"sound", 5}, {"", 6},
};

// The one include that goes up: core and the backend call each other. Core opens and
// closes windows through the backend, which posts the window system's events into
// core's message queue.
const std::set<std::pair<std::string, std::string>> kKnownUpward = {
    {"core/window.cpp", "backend/backend.h"},
};

// The quoted includes of every .h and .cpp file under `root`, with the file's path
// from root and the line's number.
struct Include {
    std::string file;
    int line;
    std::string header;
};
std::vector<Include> QuotedIncludes(const fs::path& root) {
    const std::regex quoted(R"(^\s*#\s*include\s*"([^"]*)\")");
    std::vector<Include> includes;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            std::smatch m;
            if (std::regex_search(text, m, quoted)) {
                includes.push_back({entry.path().lexically_relative(root).generic_string(), number, m[1].str()});
            }
        }
    }
    return includes;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string Named(const std::string& folder) { return folder.empty() ? "the top" : folder + "/"; }

// Why `file` including `header` (both under src/platform/, e.g. "d3d/d3d_device.cpp"
// and "image/surface.h") breaks the order; empty when it keeps it.
std::string Breach(const std::string& file, const std::string& header) {
    const std::string from = FolderOf(file), to = FolderOf(header);
    const auto fromLevel = kLevels.find(from), toLevel = kLevels.find(to);
    if (fromLevel == kLevels.end()) return "folder " + Named(from) + " has no place in the order";
    if (toLevel == kLevels.end()) return "folder " + Named(to) + " has no place in the order";
    if (from == to || kKnownUpward.count({file, header})) return "";
    if (toLevel->second > fromLevel->second) return "goes up from " + Named(from) + " to " + Named(to);
    if (toLevel->second == fromLevel->second) return "goes across from " + Named(from) + " to " + Named(to);
    return "";
}

TEST(LayerOrder, IncludesGoDownOrStayInTheirFolder) {
    struct Case {
        const char* file;
        const char* header;
        bool keeps;
    };
    const Case cases[] = {
        {"core/clock.cpp", "core/threads.h", true},
        {"image/picture_file.cpp", "core/file_io.h", true},
        {"d3d/d3d_objects.cpp", "backend/backend.h", true},
        {"platform.cpp", "sound/output.h", true},
        {"core/window.cpp", "backend/backend.h", true},      // known
        {"gdi/gdi_paint.cpp", "present/shown_picture.h", true},
        {"present/shown_picture.cpp", "backend/backend.h", true},
        {"core/window.cpp", "present/shown_picture.h", false},  // up
        {"present/shown_picture.cpp", "gdi/gdi.h", false},     // up
        {"core/file_io.cpp", "image/image.h", false},        // up
        {"core/clock.cpp", "backend/backend.h", false},      // up: known only for the window code
        {"backend/backend.h", "d3d/d3d.h", false},           // up
        {"sound/output.h", "platform.h", false},             // up to the top
        {"d3d/d3dx_font.cpp", "gdi/gdi.h", false},           // across
        {"widgets/button.cpp", "core/window.h", false},      // a folder with no place
        {"core/options.cpp", "widgets/button.h", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Breach(c.file, c.header).empty(), c.keeps) << c.file << " including " << c.header;
    }
}

TEST(LayerOrder, EveryIncludeInThePlatformKeepsTheOrder) {
    const fs::path root = fs::path(ZUBARINO_SOURCE_DIR) / "src" / "platform";
    std::map<std::string, int> includesPerFolder;
    for (const Include& i : QuotedIncludes(root)) {
        ++includesPerFolder[FolderOf(i.file)];
        const std::string where = i.file + ":" + std::to_string(i.line) + ": " + i.header;
        if (i.header.rfind("platform/", 0) != 0) {
            ADD_FAILURE() << where << ": not named from src/ as platform/...";
            continue;
        }
        const std::string why = Breach(i.file, i.header.substr(9));
        if (!why.empty()) ADD_FAILURE() << where << ": " << why;
    }
    for (const auto& [folder, level] : kLevels) {
        EXPECT_GT(includesPerFolder[folder], 0) << "no includes read in " << Named(folder);
    }
}

TEST(LayerOrder, OnlyTheDeviceCodeSeesTheSoftwareDevice) {
    const fs::path root = fs::path(ZUBARINO_SOURCE_DIR) / "src";
    const std::set<std::string> whatTheGameCalls = {"platform/d3d/d3d.h", "platform/d3d/d3dx_font.h"};
    int fromOutside = 0;
    for (const Include& i : QuotedIncludes(root)) {
        if (i.file.rfind("platform/d3d/", 0) == 0 || i.header.rfind("platform/d3d/", 0) != 0) continue;
        ++fromOutside;
        EXPECT_TRUE(whatTheGameCalls.count(i.header)) << i.file << ":" << i.line << ": " << i.header;
    }
    EXPECT_GT(fromOutside, 0) << "the game's includes of d3d.h were not read";
}

}  // namespace

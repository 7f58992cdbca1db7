// Scratch folders: mkdtemp under the temporary directory, removed on destruction.
#include "support/scratch_dir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

ScratchDir::ScratchDir(const std::string& label) {
    std::string name = "zubarino-" + label + "-XXXXXX";
    // Slashes in the label become underscores, so the label cannot add path levels.
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    std::string pattern = (std::filesystem::temp_directory_path() / name).string();
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable, NUL-terminated copy
    // of the pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // Throws on failure, so no object exists without a folder.
    if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = buffer.data();
}

ScratchDir::~ScratchDir() {
    if (keep_) {
        std::fprintf(stderr, "kept %s\n", path_.c_str());
        return;
    }
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

void ScratchDir::Keep() { keep_ = true; }

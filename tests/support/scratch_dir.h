// A fresh folder of a test's own under the temporary directory, made with mkdtemp and
// removed with everything in it when the object goes, so that two runs of the suite on
// one machine never share a file.
#pragma once

#include <string>

class ScratchDir {
public:
    // The folder's name starts with "zubarino-" and the label.
    explicit ScratchDir(const std::string& label);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    // The path of a file or folder inside.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // Leaves the folder in place (to look at after a failure); says where on stderr.
    void Keep();

private:
    std::string path_;
    bool keep_ = false;
};

// The output pack: writes each picture as a colour-keyed BMP and each sound file under
// the output directory, checks every picture against the shared list of asset files,
// and lays all pictures out on one contact sheet.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "canvas.h"
#include "game/asset_files.h"
#include "words.h"

namespace assetgen {

class Pack {
public:
    Pack(std::string root, const Words& words) : root_(std::move(root)), words_(words) {}

    // The language of the pack's pictures and voices.
    const Words& words() const { return words_; }

    // Draws the named picture on a transparent canvas of its listed size and writes it.
    void Picture(const std::string& path, const std::function<void(Canvas&)>& draw);
    void File(const std::string& path, const std::string& bytes);

    // Throws unless every listed picture and sound has been written.
    void CheckComplete() const;
    void WriteContactSheet(const std::string& pngPath) const;

private:
    struct Drawn {
        std::string path;
        int width, height;
        std::vector<uint32_t> rgb;
    };
    std::string root_;
    const Words& words_;
    std::vector<Drawn> pictures_;
    std::set<std::string> written_;
};

// The listed picture with this path; throws when it is not listed.
const assets::Picture& ListedPicture(const std::string& path);

}  // namespace assetgen

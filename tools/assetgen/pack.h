// The output pack: writes each picture as a colour-keyed BMP, the same drawing at 2x
// and 3x the pixels as colour-keyed PNGs beside it, and each sound file under the
// output directory, checks every picture against the shared list of asset files, and
// lays all 1x pictures out on one contact sheet.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "background_jobs.h"
#include "canvas.h"
#include "content/asset_files.h"
#include "words.h"

namespace assetgen {

class Pack {
public:
    Pack(std::string root, const Words& words);

    // The language of the pack's pictures and voices.
    const Words& words() const { return words_; }

    // Draws the named picture on transparent canvases of its listed size at each scale
    // from 1 to platform::options::kMaxRenderScale and writes them: "x.bmp" at 1,
    // platform::ScaledPictureName ("x@2x.png", ...) above.
    void Picture(const std::string& path, const std::function<void(Canvas&)>& draw);
    void File(const std::string& path, const std::string& bytes);

    // Waits for the pictures still being written; throws when one could not be, or
    // unless every listed picture and sound has been written.
    void CheckComplete();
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
    // Encodes and writes the larger drawings (destroyed before the members above).
    BackgroundJobs writers_;
};

// The listed picture with this path; throws when it is not listed.
const assets::Picture& ListedPicture(const std::string& path);

}  // namespace assetgen

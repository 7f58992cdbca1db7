// Writing the pack's files and its contact sheet.
#include "pack.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "file_writers.h"
#include "platform/core/options.h"
#include "platform/image/image.h"

namespace assetgen {

namespace {

// Lists every picture in one fixed order: play textures, the thrower, then the opening and title
// pictures. ListedPicture keeps one copy for lookups, and CheckComplete builds the list afresh.
std::vector<assets::Picture> AllPictures() {
    std::vector<assets::Picture> all(assets::kPlayTextures.begin(), assets::kPlayTextures.end());
    all.push_back(assets::kThrower);
    all.insert(all.end(), assets::kOpeningPictures.begin(), assets::kOpeningPictures.end());
    all.insert(all.end(), assets::kTitlePictures.begin(), assets::kTitlePictures.end());
    return all;
}

}  // namespace

// Linear search of a list built on the first call. The returned reference stays valid for the
// whole run, and a path listed twice resolves to its first entry.
const assets::Picture& ListedPicture(const std::string& path) {
    static const std::vector<assets::Picture> all = AllPictures();
    for (const assets::Picture& p : all)
        if (path == p.path) return p;
    throw std::runtime_error("picture not in the asset list: " + path);
}

Pack::Pack(std::string root, const Words& words)
    : root_(std::move(root)), words_(words), writers_(std::thread::hardware_concurrency()) {}

// draw runs once per scale on a fresh canvas, so it must draw the same scene each time. The 1x
// picture is written at once and kept for the contact sheet, while larger scales go to writers_.
// Only the 1x path enters written_.
void Pack::Picture(const std::string& path, const std::function<void(Canvas&)>& draw) {
    const assets::Picture& listed = ListedPicture(path);
    Canvas canvas(listed.width, listed.height);
    draw(canvas);
    Drawn drawn{path, listed.width, listed.height, canvas.KeyedPixels()};
    File(path, EncodeBmp(drawn.width, drawn.height, drawn.rgb));
    pictures_.push_back(std::move(drawn));
    for (int scale = 2; scale <= platform::options::kMaxRenderScale; ++scale) {
        Canvas scaled(listed.width, listed.height, scale);
        draw(scaled);
        // The job holds its own file name, size and keyed pixels, so the scaled canvas can be
        // dropped at the end of this iteration.
        writers_.Run([file = root_ + "/" + platform::ScaledPictureName(path, scale), width = scaled.pixelWidth(),
                      height = scaled.pixelHeight(), rgb = scaled.KeyedPixels()] {
            WriteFileBytes(file, EncodePng(width, height, rgb));
        });
    }
}

// The path is recorded only after the write returns, so a throwing write leaves it missing for
// CheckComplete.
void Pack::File(const std::string& path, const std::string& bytes) {
    WriteFileBytes(root_ + "/" + path, bytes);
    written_.insert(path);
}

void Pack::CheckComplete() {
    // Waiting first lets a failed background write surface before the list is checked.
    writers_.Wait();
    std::vector<std::string> missing;
    for (const assets::Picture& p : AllPictures())
        if (!written_.count(p.path)) missing.push_back(p.path);
    for (const assets::Sound& s : assets::kSounds)
        if (!written_.count(s.path)) missing.push_back(s.path);
    if (!missing.empty()) {
        std::string list;
        for (const std::string& m : missing) list += " " + m;
        // Missing paths come in list order, pictures before sounds, as in "pack incomplete: a.bmp
        // sound/oi.wav".
        throw std::runtime_error("pack incomplete:" + list);
    }
}

void Pack::WriteContactSheet(const std::string& pngPath) const {
    // Grid layout: pictures scaled to fit 320 x 250 (small ones enlarged up to four
    // times), six columns, labels below.
    constexpr int kCellW = 330, kCellH = 290, kColumns = 6;
    // Rounds up: 13 pictures give (13 + 5) / 6 = 3 rows.
    const int rows = static_cast<int>((pictures_.size() + kColumns - 1) / kColumns);
    Canvas sheet(kCellW * kColumns + 10, kCellH * rows + 10);
    cairo_t* cr = sheet.cr();
    SetColor(cr, Hex(0x30343C));
    cairo_paint(cr);
    UseFont(cr, 13);
    for (size_t i = 0; i < pictures_.size(); ++i) {
        const Drawn& d = pictures_[i];
        // A 640 x 480 picture gets min(4, 0.5, 0.52) = 0.5, and a 32 x 32 one is capped at 4.
        const double scale = std::min({4.0, 320.0 / d.width, 250.0 / d.height});
        const double x0 = 10 + static_cast<double>(i % kColumns) * kCellW;
        const double y0 = 10 + static_cast<double>(i / kColumns) * kCellH;
        // Checkerboard shows the transparent (magenta) pixels.
        for (int cy = 0; cy * 8 < d.height * scale; ++cy)
            for (int cx = 0; cx * 8 < d.width * scale; ++cx) {
                // 8-pixel squares; the last row and column are cut to the picture's scaled edge.
                SetColor(cr, ((cx + cy) & 1) ? Hex(0x9A9A9A) : Hex(0xC8C8C8));
                cairo_rectangle(cr, x0 + cx * 8, y0 + cy * 8, std::min(8.0, d.width * scale - cx * 8),
                                std::min(8.0, d.height * scale - cy * 8));
                cairo_fill(cr);
            }
        std::vector<uint32_t> argb(d.rgb.size());
        for (size_t k = 0; k < d.rgb.size(); ++k)
            argb[k] = d.rgb[k] == kKeyColor ? 0 : 0xFF000000u | d.rgb[k];
        // The surface borrows argb's memory, so it is destroyed within this iteration, before argb
        // is.
        cairo_surface_t* img = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(argb.data()), CAIRO_FORMAT_ARGB32, d.width, d.height,
            d.width * 4);
        cairo_save(cr);
        cairo_translate(cr, x0, y0);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, img, 0, 0);
        // Smooth when shrinking, and nearest when enlarging so each pixel stays a crisp block.
        cairo_pattern_set_filter(cairo_get_source(cr), scale < 1 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        // Restoring drops the translate and scale, so the label and the next cell use sheet
        // coordinates.
        cairo_restore(cr);
        cairo_surface_destroy(img);
        SetColor(cr, Hex(0xFFFFFF));
        // The label's baseline sits below the 250-pixel picture area, inside the 290-pixel cell.
        cairo_move_to(cr, x0, y0 + 268);
        cairo_show_text(cr, (d.path + "  " + std::to_string(d.width) + "x" + std::to_string(d.height)).c_str());
    }
    cairo_surface_flush(sheet.surface());
    if (cairo_surface_write_to_png(sheet.surface(), pngPath.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + pngPath);
}

}  // namespace assetgen

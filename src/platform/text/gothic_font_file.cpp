// Finding the IPA Gothic font file through fontconfig, with the font package's usual
// place as the fallback.
#include "platform/text/gothic_font_file.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// Compared with each family of the match, since fontconfig returns its closest font even when it
// is another family.
constexpr const char* kFamily = "IPAGothic";
constexpr const char* kFallbackPath = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

}  // namespace

const std::string& GothicFontFile() {
    // The lambda runs once, on the first call, so the lookup and any stderr message happen only
    // once.
    static const std::string file = [] {
        std::string found;
        if (FcInit()) {
            FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
            // Substitution and defaults fill in the pattern before matching, as fontconfig
            // expects.
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result;
            FcPattern* match = FcFontMatch(nullptr, pattern, &result);
            FcChar8* family = nullptr;
            FcChar8* path = nullptr;
            // A font may list several family names; each index is tried until the exact name turns
            // up or none is left.
            for (int i = 0; match && FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
                if (std::strcmp(reinterpret_cast<const char*>(family), kFamily) == 0 &&
                    FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
                    found = reinterpret_cast<const char*>(path);
                    break;
                }
            }
            // FcFontMatch can return null when nothing matches.
            if (match) FcPatternDestroy(match);
            FcPatternDestroy(pattern);
        }
        if (found.empty()) {
            // Opened only to check that the fallback file can be read, then closed at once.
            if (std::FILE* f = std::fopen(kFallbackPath, "rb")) {
                std::fclose(f);
                found = kFallbackPath;
            }
        }
        if (found.empty()) {
            std::fprintf(stderr,
                         "zubarino: no %s font found through fontconfig or at %s; texts are not drawn "
                         "(install fonts-ipafont-gothic)\n",
                         kFamily, kFallbackPath);
        }
        // Empty when neither fontconfig nor the fallback yields the file.
        return found;
    }();
    return file;
}

}  // namespace platform

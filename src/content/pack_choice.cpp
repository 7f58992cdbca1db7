// Choosing the asset pack of a run.
#include "content/pack_choice.h"

const char* PackFolderName(Language language) { return language == Language::English ? "assets-en" : "assets"; }

bool HoldsPack(const std::filesystem::path& folder) {
    // With the error code, an error in is_directory gives false rather than throwing, so a folder
    // that cannot be read counts as not a pack.
    std::error_code ec;
    for (const char* part : {"gra", "BMP", "b", "sound"}) {
        if (!std::filesystem::is_directory(folder / part, ec)) return false;
    }
    return true;
}

std::filesystem::path ChoosePack(Language language, const std::string& assetsOption,
                                 const std::filesystem::path& workingDirectory, const std::filesystem::path& packs) {
    // The folder given by the option is used as it stands, without checking whether it holds a
    // pack.
    if (!assetsOption.empty()) return assetsOption;
    if (HoldsPack(workingDirectory)) return workingDirectory;
    // This last choice is returned without checking that the folder exists or holds a pack.
    return packs / PackFolderName(language);
}

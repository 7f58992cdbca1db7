// Choosing the run's language and where its packs lie.
#include "shell/run_pack.h"

#include <cstdlib>

#include "content/pack_choice.h"

namespace shell {

::Language RunLanguage(Language setting) {
    switch (setting) {
        case Language::Ja: return ::Language::Japanese;
        case Language::En: return ::Language::English;
        case Language::Auto: break;
    }
    // Auto falls through to the locale, with the variables passed in precedence order. Unset ones
    // arrive as null.
    return LanguageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::filesystem::path PacksFolder(const std::filesystem::path& programFolder, const std::string& packsFromProgram) {
    const std::filesystem::path installed = (programFolder / packsFromProgram).lexically_normal();
    // The installed folder is used when it holds either language's pack. Otherwise the parent of
    // the program's folder is used.
    if (HoldsPack(installed / PackFolderName(::Language::Japanese)) ||
        HoldsPack(installed / PackFolderName(::Language::English)))
        return installed;
    return programFolder.parent_path();
}

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    // On Linux this link names the running executable. When it cannot be read, the working folder
    // is used, and an empty path when that fails too.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return program.parent_path();
    const std::filesystem::path here = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path() : here;
}

}  // namespace shell

// Choosing the language from its name, a setting or the locale.
#include "content/language.h"

#include <cstdlib>

std::optional<Language> LanguageNamed(std::string_view name) {
    // The match is exact and case-sensitive: "JA" and "ja_JP" both give nothing.
    if (name == "ja") return Language::Japanese;
    if (name == "en") return Language::English;
    return std::nullopt;
}

Language LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    // The first variable that is set decides, whatever its value: LC_ALL=C with LANG=ja_JP.UTF-8
    // gives English.
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value && *value) return std::string_view(value).starts_with("ja") ? Language::Japanese : Language::English;
    }
    return Language::English;
}

std::optional<Language> LanguageOfSetting(std::string_view setting) {
    if (setting == "auto")
        return LanguageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    return LanguageNamed(setting);
}

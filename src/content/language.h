// The language of the words the player sees: Japanese (the default) or English. Only
// texts and the asset pack depend on it, never the rules.
#pragma once

#include <optional>
#include <string_view>

enum class Language { Japanese, English };

// "ja" or "en"; nothing for any other name.
std::optional<Language> LanguageNamed(std::string_view name);

// The language of the locale: Japanese when the first of LC_ALL, LC_MESSAGES and LANG
// that is set (not null, not empty) starts with "ja", English otherwise.
Language LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);

// The language of a setting: "ja", "en", or "auto" for the locale of the environment;
// nothing for any other value.
std::optional<Language> LanguageOfSetting(std::string_view setting);

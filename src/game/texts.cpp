// The Japanese and English tables of the game's texts.
#include "game/texts.h"

#include <array>

namespace {

using Table = std::array<const char*, kTextCount>;

// Entries follow the order of Text, one per value; both tables have kTextCount entries.
constexpr Table kJapanese = {
    "a\x81\x45\x83\x59\x83\x6F\x83\x8A\x81\x5B\x83\x6D",  // a・ズバリーノ
    "\x83\x58\x83\x52\x83\x41",                          // スコア
    "\x8E\x63\x82\xE8",                                  // 残り
    "combo",
    "RETURN",
    "TITLE",
    "EXIT",
    "score",
    "Level ",
    " Clear!",
    "\x8C\x76\x91\xAA\x92\x86\x82\xC5\x82\xB7",  // 計測中です
    "FPS=%03d",
    "count=%03d",
    "F1:\x83\x4C\x81\x5B\x91\x80\x8D\xEC",  // F1:キー操作
    "\x83\x78\x83\x58\x83\x67 %u",          // ベスト %u
    "\x90\x56\x8B\x4C\x98\x5E\x81\x49",     // 新記録！
};

constexpr Table kEnglish = {
    "zubarino",
    "SCORE",
    "LEFT",
    "combo",
    "RETURN",
    "TITLE",
    "EXIT",
    "score",
    "Level ",
    " Clear!",
    "measuring",
    "FPS=%03d",
    "count=%03d",
    "F1: keys",
    "best %u",
    "new best!",
};

// Set by UseLanguage and read on every Say.
Language gLanguage = Language::Japanese;

}  // namespace

const char* TextIn(Language language, Text text) {
    // Any language other than English gets the Japanese table. The enum's value is the index:
    // Text::Count is 12, which selects "count=%03d".
    const Table& table = language == Language::English ? kEnglish : kJapanese;
    return table[static_cast<size_t>(text)];
}

// Reads the language on each call, so a change shows from the next text drawn.
const char* Say(Text text) { return TextIn(gLanguage, text); }

void UseLanguage(Language language) { gLanguage = language; }

Language LanguageInUse() { return gLanguage; }

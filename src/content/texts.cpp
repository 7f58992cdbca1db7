// The Japanese and English tables of the game's texts.
#include "content/texts.h"

#include <array>

namespace {

using Table = std::array<const char*, kTextCount>;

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
    "\x89\xB9\x97\xCA %d",  // 音量 %d
    "\x8F\xC1\x89\xB9",  // 消音
    "Enter / A: \x83\x5E\x83\x43\x83\x67\x83\x8B\x82\xD6",  // Enter / A: タイトルへ
    "Left, Right / \x8F\x5C\x8E\x9A\x83\x4C\x81\x5B: \x83\x58\x83\x5E\x81\x5B\x83\x67\x82\xA9\x8F\x49\x97\xB9\nEnter / A: \x8C\x88\x92\xE8",  // Left, Right / 十字キー: スタートか終了 / Enter / A: 決定
    "Left, Right / \x8F\x5C\x8E\x9A\x83\x4C\x81\x5B: \x82\xCB\x82\xE7\x82\xA2\nSpace / A: \x93\x8A\x82\xB0\x82\xE9\nEscape / Start, B: \x83\x7C\x81\x5B\x83\x59",  // Left, Right / 十字キー: ねらい / Space / A: 投げる / Escape / Start, B: ポーズ
    "Up, Down / \x8F\x5C\x8E\x9A\x83\x4C\x81\x5B: \x91\x49\x82\xD4\nEnter / A: \x8C\x88\x92\xE8",  // Up, Down / 十字キー: 選ぶ / Enter / A: 決定
    "Escape / Start, B: \x83\x51\x81\x5B\x83\x80\x82\xD6\x96\xDF\x82\xE9",  // Escape / Start, B: ゲームへ戻る
    "\x82\xC7\x82\xCC\x83\x4C\x81\x5B\x82\xC5\x82\xE0: \x8E\x9F\x82\xD6",  // どのキーでも: 次へ
    "F5: \x82\xB1\x82\xCC\x83Q\x81[\x83\x80\x82\xF0\x82\xE0\x82\xA4\x88\xEA\x93x\x8C\xA9\x82\xE9",  // F5: このゲームをもう一度見る
    "\x83\x8A\x83v\x83\x8C\x83\x43 %s  \x83t\x83\x8C\x81[\x83\x80 %u",  // リプレイ %s  フレーム %u
    "\x83\x8A\x83v\x83\x8C\x83\x43 \x88\xEA\x8E\x9E\x92\xE2\x8E~  \x83t\x83\x8C\x81[\x83\x80 %u",  // リプレイ 一時停止  フレーム %u
    "\x83\x8A\x83v\x83\x8C\x83\x43 \x8FI\x82\xED\x82\xE8  \x83t\x83\x8C\x81[\x83\x80 %u",  // リプレイ 終わり  フレーム %u
    "Space: \x88\xEA\x8E\x9E\x92\xE2\x8E~  Left, Right: \x91\xAC\x82\xB3  Escape: \x82\xE2\x82\xDF\x82\xE9",  // Space: 一時停止  Left, Right: 速さ  Escape: やめる
    "\x82\xB1\x82\xCC\x83Q\x81[\x83\x80\x82\xCC\x83\x8A\x83v\x83\x8C\x83\x43\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",  // このゲームのリプレイはありません
    "F11, Alt+Enter: \x91\x53\x89\xE6\x96\xCA\nF12: \x89\xE6\x96\xCA\x8E\xCA\x90\x5E\nM: \x8F\xC1\x89\xB9  +, -: \x89\xB9\x97\xCA\nF1: \x82\xB1\x82\xCC\x95\x5C\x8E\xA6\x82\xF0\x95\xC2\x82\xB6\x82\xE9",  // F11, Alt+Enter: 全画面 / F12: 画面写真 / M: 消音  +, -: 音量 / F1: この表示を閉じる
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
    "Volume %d",
    "Muted",
    "Enter / A: skip to the title",
    "Left, Right / d-pad: start or quit\nEnter / A: confirm",
    "Left, Right / d-pad: aim\nSpace / A: throw\nEscape / Start, B: pause",
    "Up, Down / d-pad: choose\nEnter / A: confirm",
    "Escape / Start, B: back to play",
    "any key or button: go on",
    "F5: watch this game again",
    "Replay %s  frame %u",
    "Replay paused  frame %u",
    "Replay ended  frame %u",
    "Space: pause  Left, Right: speed  Escape: leave",
    "No replay of this game",
    "F11, Alt+Enter: fullscreen\nF12: screenshot\nM: mute  +, -: volume\nF1: close this help",
};

Language gLanguage = Language::Japanese;

}  // namespace

const char* TextIn(Language language, Text text) {
    const Table& table = language == Language::English ? kEnglish : kJapanese;
    return table[static_cast<size_t>(text)];
}

const char* Say(Text text) { return TextIn(gLanguage, text); }

void UseLanguage(Language language) { gLanguage = language; }

Language LanguageInUse() { return gLanguage; }

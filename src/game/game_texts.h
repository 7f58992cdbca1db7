// The texts, file names and aliases of play, as code page 932 byte strings.
#pragma once

namespace game_texts {

inline constexpr const char* kCaption = "a\x81\x45\x83\x59\x83\x6F\x83\x8A\x81\x5B\x83\x6D";  // a・ズバリーノ
inline constexpr const char* kFontFace = "MS\x83\x53\x83\x56\x83\x62\x83\x4E";                 // MSゴシック
inline constexpr const char* kScoreLabel = "\x83\x58\x83\x52\x83\x41";                         // スコア
inline constexpr const char* kRemainingLabel = "\x8E\x63\x82\xE8";                             // 残り

// The best-score line under the score on the game-over screen.
inline constexpr const char* kBestLabel = "best ";
inline constexpr const char* kNewBest = "new best!";

// The game-over music (the WAV is opened first, so it wins over the MP3).
inline constexpr const char* kGameOverMusic = "ketya";

}  // namespace game_texts

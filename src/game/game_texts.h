// The names play uses that the player never reads, as code page 932 byte strings: the
// font face and the game-over music's alias. The texts it draws are in texts.h.
#pragma once

namespace game_texts {

inline constexpr const char* kFontFace = "MS\x83\x53\x83\x56\x83\x62\x83\x4E";                 // MSゴシック

// The game-over music (the WAV is opened first, so it wins over the MP3).
inline constexpr const char* kGameOverMusic = "ketya";

}  // namespace game_texts

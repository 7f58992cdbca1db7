// The Japanese and English words of the packs.
#include "words.h"

namespace assetgen {

namespace {

// The opening's cue frames and the ends of their moments: a line is over before the
// next line (or the picture it belongs to) takes over.
constexpr int kSighFrames = 50;      // 0: the tea break, until the hero hears something
constexpr int kHmFrames = 30;        // 50: the startled hero
constexpr int kGotItFrames = 140;    // 380: until the scream
constexpr int kScreamFrames = 160;   // 520 and 1685: the second time, until the enemies' run
constexpr int kHelpFrames = 70;      // 1310: the princess's scene
constexpr int kDangerFrames = 85;    // 1450: the gang's scene
constexpr int kHeyFrames = 150;      // 1535: the chase, until the next scream
constexpr int kGetHimFrames = 170;   // 1845: the enemies' run
constexpr int kRightFrames = 160;    // 2015: the hero's run, until the pose
constexpr int kWaahFrames = 60;      // 2210: the kick, until the logo comes in

}  // namespace

const Words kJapaneseWords = {
    "ja",
    "ほっ…",
    "！",
    "キャー！",
    {"のどかな昼下がり…", "姫がさらわれた！", "急げ！悲鳴が聞こえる", "「たすけてー！」", "工事現場は敵だらけ",
     "「こらー！待てー！」", "追っ手が迫る！", "反撃のキックだ！"},
    "ENTERキーでタイトルへ",
    "姫…！",
    "いくぞ！",
    "ケケケ…",
    "危険！",
    "ズバッ！",
    "ギャッ！",
    "ズバリーノ",
    "a・ズバリーノ",
    "〜 工事現場の大決戦 〜",
    "スタート",
    "おわる",
    "安全第一",
    "ビルは敵に占領された…",
    "おめでとう！",
    {{
        {"sound/kyou.wav", "きょうも、へいわだなあ。", {"ja", 45, 60, 165}, kSighFrames},
        {"sound/n.wav", "ん？", {"ja", 45, 60, 165}, kHmFrames},
        {"sound/wakai.wav", "わかった！いくぞ！", {"ja", 55, 90, 180}, kGotItFrames},
        {"sound/sakebi.wav", "きゃあああー！", {"ja+f4", 99, 99, 140}, kScreamFrames},
        {"sound/help.wav", "たすけてー！", {"ja+f4", 85, 90, 150}, kHelpFrames},
        {"sound/kikenn.wav", "きけんだ！", {"ja", 55, 90, 180}, kDangerFrames},
        {"sound/kora.wav", "こらー！まてー！", {"ja+m3", 15, 70, 170}, kHeyFrames},
        {"sound/kuruudosi.wav", "ぐおおー！にがすなー！", {"ja+m3", 15, 70, 170}, kGetHimFrames},
        {"sound/ou.wav", "おう！", {"ja", 55, 90, 180}, kRightFrames},
        {"sound/wa.wav", "わあーっ！", {"ja+m3", 70, 99, 170}, kWaahFrames},
    }},
    false,
};

const Words kEnglishWords = {
    "en",
    "Ahh...",
    "!",
    "Eek!",
    {"A lazy afternoon...", "Princess kidnapped!", "Hurry! A scream!", "\"Help me!\"", "Enemies everywhere!",
     "\"Hey! Come back!\"", "They're closing in!", "Time for a kick!"},
    "Press ENTER for the title",
    "Princess!",
    "Let's go!",
    "Heh heh...",
    "Danger!",
    "WHAM!",
    "YEOW!",
    "ZUBARINO",
    "ZUBARINO",
    "~ Showdown at the Site ~",
    "START",
    "QUIT",
    "SAFETY FIRST",
    "The building is theirs...",
    "Well done!",
    {{
        {"sound/kyou.wav", "Ahh, peace.", {"en", 45, 60, 220}, kSighFrames},
        {"sound/n.wav", "Huh?", {"en", 45, 60, 200}, kHmFrames},
        {"sound/wakai.wav", "Got it! Let's go!", {"en", 55, 90, 180}, kGotItFrames},
        {"sound/sakebi.wav", "Eeeeek!", {"en+f4", 99, 99, 140}, kScreamFrames},
        {"sound/help.wav", "Help me!", {"en+f4", 85, 90, 150}, kHelpFrames},
        {"sound/kikenn.wav", "Look out!", {"en", 55, 90, 180}, kDangerFrames},
        {"sound/kora.wav", "Hey! Come back here!", {"en+m3", 15, 70, 170}, kHeyFrames},
        {"sound/kuruudosi.wav", "Grr! Don't let him get away!", {"en+m3", 15, 70, 170}, kGetHimFrames},
        {"sound/ou.wav", "Yeah!", {"en", 55, 90, 180}, kRightFrames},
        {"sound/wa.wav", "Waaah!", {"en+m3", 70, 99, 170}, kWaahFrames},
    }},
    true,
};

const Words* WordsOf(const std::string& language) {
    if (language == kJapaneseWords.language) return &kJapaneseWords;
    if (language == kEnglishWords.language) return &kEnglishWords;
    return nullptr;
}

}  // namespace assetgen

// The choice of the language (by name, setting and locale), the two tables of texts,
// and the choice of the asset pack.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/language.h"
#include "content/pack_choice.h"
#include "content/texts.h"
#include "support/scratch_dir.h"

namespace {

// The three variables as LanguageOfLocale receives them, null standing for unset, and the language
// they must give.
struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language expected;
};

TEST(Language, OfTheLocaleFollowsTheFirstVariableThatIsSet) {
    // The first of LC_ALL, LC_MESSAGES and LANG that is set and non-empty decides alone: "fr_FR"
    // in LC_MESSAGES gives English although LANG says ja_JP. Only values beginning with lower-case
    // "ja" give Japanese; "j", "JA_JP", "C" and nothing at all give English.
    const LocaleCase cases[] = {
        {nullptr, nullptr, nullptr, Language::English},
        {nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
        {nullptr, nullptr, "ja", Language::Japanese},
        {nullptr, nullptr, "en_US.UTF-8", Language::English},
        {nullptr, nullptr, "C", Language::English},
        {nullptr, nullptr, "j", Language::English},
        {nullptr, nullptr, "JA_JP", Language::English},
        {"C", nullptr, "ja_JP.UTF-8", Language::English},       // LC_ALL wins
        {"ja_JP.eucJP", "en_GB", "en_US", Language::Japanese},  // LC_ALL wins
        {nullptr, "ja_JP", "en_US", Language::Japanese},        // then LC_MESSAGES
        {nullptr, "fr_FR", "ja_JP", Language::English},
        {"", "", "ja_JP", Language::Japanese},                  // empty counts as not set
        {"", "en_US", "ja_JP", Language::English},
        {"", "", "", Language::English},
    };
    for (const LocaleCase& c : cases) {
        // Each variable is streamed as "(unset)" when null, because a null char pointer cannot be
        // written to the stream.
        EXPECT_EQ(LanguageOfLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "(unset)") << " / " << (c.lcMessages ? c.lcMessages : "(unset)") << " / "
            << (c.lang ? c.lang : "(unset)");
    }
}

TEST(Language, NamedOnlyJaOrEn) {
    EXPECT_EQ(LanguageNamed("ja"), Language::Japanese);
    EXPECT_EQ(LanguageNamed("en"), Language::English);
    // Only the exact names are known; case, a region suffix or a trailing space each make
    // LanguageNamed come back empty.
    for (const char* other : {"", "auto", "JA", "EN", "jp", "en_US", "ja "}) EXPECT_FALSE(LanguageNamed(other)) << other;
}

TEST(Language, SettingAutoReadsTheEnvironment) {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The three variables are saved and unset first, so that only what this test sets counts, and
    // they are put back at the end for the tests that follow in the same process.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : names) {
        if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
        unsetenv(name);
    }
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(LanguageOfSetting("auto"), Language::Japanese);
    // LC_MESSAGES outranks LANG, so "auto" now gives English.
    setenv("LC_MESSAGES", "en_US.UTF-8", 1);
    EXPECT_EQ(LanguageOfSetting("auto"), Language::English);
    // Named settings ignore the environment.
    EXPECT_EQ(LanguageOfSetting("ja"), Language::Japanese);
    EXPECT_EQ(LanguageOfSetting("en"), Language::English);
    // An unknown or empty setting gives no language rather than a fallback.
    EXPECT_FALSE(LanguageOfSetting("fr"));
    EXPECT_FALSE(LanguageOfSetting(""));
    // Unsetting all three first keeps a variable that was absent before the test absent
    // afterwards.
    for (const char* name : names) unsetenv(name);
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
}

// The printf conversions of a text, in order.
std::string Conversions(const std::string& text) {
    // Each '%' starts a conversion: width digits are skipped and the next character ends it, so
    // "%3d of %s" gives "%3d %s ". For "%%" the second '%' is taken as the conversion character,
    // so an escaped percent counts once.
    std::string out;
    for (size_t i = text.find('%'); i != std::string::npos; i = text.find('%', i + 1)) {
        size_t end = i + 1;
        while (end < text.size() && std::string("0123456789").find(text[end]) != std::string::npos) ++end;
        out += text.substr(i, end + 1 - i) + " ";
        // Jumping to the conversion character keeps its '%' from being found again when the text
        // holds "%%".
        i = end;
    }
    return out;
}

TEST(Texts, EveryKeyHasATextInBothTablesAndEnglishIsPlainAscii) {
    // The keys are taken to run from 0 up to kTextCount, each cast to Text.
    for (size_t key = 0; key < kTextCount; ++key) {
        const Text text = static_cast<Text>(key);
        const char* japanese = TextIn(Language::Japanese, text);
        const char* english = TextIn(Language::English, text);
        ASSERT_NE(japanese, nullptr) << "Japanese text " << key;
        ASSERT_NE(english, nullptr) << "English text " << key;
        EXPECT_STRNE(japanese, "") << "Japanese text " << key;
        EXPECT_STRNE(english, "") << "English text " << key;
        // Printable ASCII, and line breaks between the lines of the keys help.
        for (const char* c = english; *c; ++c)
            EXPECT_TRUE((*c >= 0x20 && *c < 0x7F) || *c == '\n')
                << "English text " << key << " holds byte " << int(*c & 0xFF);
        // Both tables must hold the same conversions in the same order, so one call with the same
        // arguments fits either language.
        EXPECT_EQ(Conversions(japanese), Conversions(english)) << "text " << key << " formats differently";
    }
}

TEST(Texts, JapaneseKeepsTheGameBytesAndIsTheDefault) {
    // Japanese is in use before any UseLanguage call.
    EXPECT_EQ(LanguageInUse(), Language::Japanese);
    EXPECT_STREQ(Say(Text::Caption), "a\x81\x45\x83\x59\x83\x6F\x83\x8A\x81\x5B\x83\x6D");  // a・ズバリーノ
    EXPECT_STREQ(Say(Text::ScoreLabel), "\x83\x58\x83\x52\x83\x41");                         // スコア
    EXPECT_STREQ(Say(Text::RemainingLabel), "\x8E\x63\x82\xE8");                             // 残り
    EXPECT_STREQ(Say(Text::Measuring), "\x8C\x76\x91\xAA\x92\x86\x82\xC5\x82\xB7");          // 計測中です
    // This key holds the same ASCII text in the Japanese table.
    EXPECT_STREQ(Say(Text::MenuReturn), "RETURN");
    UseLanguage(Language::English);
    EXPECT_STREQ(Say(Text::ScoreLabel), "SCORE");
    EXPECT_EQ(LanguageInUse(), Language::English);
    // Japanese is put back so that later tests start from the default.
    UseLanguage(Language::Japanese);
    EXPECT_STREQ(Say(Text::ScoreLabel), "\x83\x58\x83\x52\x83\x41");
}

TEST(Texts, EnglishHudLabelsFitThePanelLikeTheJapanese) {
    // The labels end at the panel's right edge and start 15 pixels a byte further left:
    // none may start left of the panel (x 440).
    for (Text label : {Text::ScoreLabel, Text::RemainingLabel}) {
        // A label of n bytes starts at x 562 − 15n − 5, so at most 7 bytes fit: 7 gives 452, 8
        // gives 437, left of 440; "SCORE" starts at 482.
        EXPECT_GE(562 - 15 * static_cast<int>(std::string(TextIn(Language::English, label)).size()) - 5, 440);
        // No English label may be longer than its Japanese one, so English never reaches further
        // left than the Japanese does.
        EXPECT_LE(std::string(TextIn(Language::English, label)).size(),
                  std::string(TextIn(Language::Japanese, label)).size());
    }
}

// Creates the four subfolders whose presence HoldsPack checks.
void MakePack(const std::filesystem::path& folder) {
    for (const char* part : {"gra", "BMP", "b", "sound"}) std::filesystem::create_directories(folder / part);
}

TEST(PackChoice, AFolderHoldsAPackWhenItHasAllFourFolders) {
    const ScratchDir dir("pack-choice");
    const std::filesystem::path root = dir.path();
    // An empty folder and a path that does not exist both hold no pack.
    EXPECT_FALSE(HoldsPack(root));
    EXPECT_FALSE(HoldsPack(root / "missing"));
    MakePack(root / "full");
    EXPECT_TRUE(HoldsPack(root / "full"));
    for (const char* part : {"gra", "BMP", "b", "sound"}) {
        const std::filesystem::path partial = root / (std::string("without-") + part);
        MakePack(partial);
        // Each folder in turn is removed and then replaced by a plain file of the same name; both
        // must fail, so a file named like the folder does not count.
        std::filesystem::remove(partial / part);
        EXPECT_FALSE(HoldsPack(partial)) << part;
        std::ofstream(partial / part) << "a file, not a folder";
        EXPECT_FALSE(HoldsPack(partial)) << part;
    }
}

TEST(PackChoice, AssetsOptionThenAWorkingDirectoryWithAPackThenTheLanguagesPack) {
    const ScratchDir dir("pack-choice");
    const std::filesystem::path root = dir.path();
    const std::filesystem::path packs = root / "share";
    const std::filesystem::path plain = root / "home";
    const std::filesystem::path withPack = root / "mypack";
    std::filesystem::create_directories(plain);
    MakePack(withPack);
    EXPECT_EQ(PackFolderName(Language::Japanese), std::string("assets"));
    EXPECT_EQ(PackFolderName(Language::English), std::string("assets-en"));
    // Order: a non-empty assets option is returned as given and unchecked ("other" is no pack);
    // otherwise the working directory if it holds a pack; otherwise packs /
    // PackFolderName(language).
    EXPECT_EQ(ChoosePack(Language::Japanese, "", plain, packs), packs / "assets");
    EXPECT_EQ(ChoosePack(Language::English, "", plain, packs), packs / "assets-en");
    EXPECT_EQ(ChoosePack(Language::English, "", withPack, packs), withPack);
    EXPECT_EQ(ChoosePack(Language::English, "other", withPack, packs), "other");
    EXPECT_EQ(ChoosePack(Language::Japanese, "other", plain, packs), "other");
}

}  // namespace

// The sounds of play, heard through the platform layer: the "oi" sound loops from the
// start of play, a hit starts one voice of the hit sound, the game over stops both
// and plays the music, and the music's end notifications restart what is playing.
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "audio/sound_fixtures.h"
#include "field/map.h"
#include "game_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/crt.h"
#include "platform/sound/mci.h"

namespace {

constexpr DWORD kLooping = DSBSTATUS_PLAYING | DSBSTATUS_LOOPING;
const std::vector<std::string> kReplay = {"seek ketya to start", "Play ketya notify"};

DWORD Status(IDirectSoundBuffer8* voice) {
    DWORD status = 0;
    voice->GetStatus(&status);
    return status;
}

class PlaySoundTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        WriteFile("sound/oi.wav", fixtures::ToneWav(1, 16, 22050, 1.0, 440));
        WriteFile("sound/owa.wav", fixtures::ToneWav(1, 16, 22050, 0.5, 880));
        WriteFile("sound/kecha.wav", fixtures::ToneWav(1, 16, 22050, 0.2, 660));
        platform::sound::SetMciCommandObserver([this](const std::string& command, MCIERROR) {
            std::lock_guard<std::mutex> lock(logMutex);
            log.push_back(command);
        });
        StartGame();
        frame->frameCount = 1;  // no spawn in the steps of a case
        crt::srand(1);
        ASSERT_EQ(frame->oiSound->bufferSize, 1u);
        ASSERT_NE(frame->oiSound->buffers[0], nullptr) << "oi.wav did not load";
        ASSERT_EQ(frame->owaSound->bufferSize, 20u);
        for (uint32_t i = 0; i < 20; ++i) ASSERT_NE(frame->owaSound->buffers[i], nullptr) << "voice " << i;
        TakeLog();
    }
    void TearDown() override {
        platform::sound::SetMciCommandObserver(nullptr);
        GameTest::TearDown();
    }
    DWORD OiStatus() { return Status(frame->oiSound->buffers[0]); }
    // How many hit voices report exactly this status.
    int HitVoices(DWORD status) {
        int n = 0;
        for (uint32_t i = 0; i < frame->owaSound->bufferSize; ++i) n += Status(frame->owaSound->buffers[i]) == status;
        return n;
    }
    std::vector<std::string> TakeLog() {
        std::lock_guard<std::mutex> lock(logMutex);
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }
    void Notify(WPARAM code) { frame->MsgProc(frame->control.hWnd(), MM_MCINOTIFY, code, 0); }
    // Runs the first step of the game-over sequence.
    void LoseTheGame() {
        frame->playing = false;
        frame->gameOver = true;
        frame->Idle();
    }

    std::mutex logMutex;
    std::vector<std::string> log;
};

TEST_F(PlaySoundTest, ThePlaySoundLoopsFromTheStartOfPlayAndNoHitSoundPlays) {
    EXPECT_EQ(OiStatus(), kLooping);
    EXPECT_EQ(HitVoices(0), 20);
    // Well past the sound's one second it still plays.
    Sleep(2500);
    EXPECT_EQ(OiStatus(), kLooping);
}

TEST_F(PlaySoundTest, EachHitStartsOneHitVoiceOnceAndLeavesThePlaySoundLooping) {
    for (int i = 0; i < 2; ++i) frame->enemies.push_back(EnemyAt(6, 12, kEnemyStand));
    BLOCK block = B_Creat(6, 5);
    map->In(6, 0, kCellEmpty);
    block.y = frame->enemies.front().y - 4.0f;
    block.row = 11;
    frame->blocks.push_back(block);

    frame->gamemain();
    EXPECT_EQ(frame->combo, 2u);
    EXPECT_EQ(HitVoices(DSBSTATUS_PLAYING), 2);
    EXPECT_EQ(HitVoices(0), 18);
    EXPECT_EQ(OiStatus(), kLooping);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(PlaySoundTest, TheGameOverStopsBothSoundsAndPlaysTheMusicOnce) {
    frame->owaSound->Pray(0);
    LoseTheGame();
    EXPECT_EQ(OiStatus(), 0u);
    EXPECT_EQ(HitVoices(0), 20);
    EXPECT_EQ(TakeLog(), kReplay);
    frame->Idle();
    EXPECT_TRUE(TakeLog().empty()) << "the music starts in the first fade step only";
}

struct NoticeCase {
    bool gameOver;  // the game-over music plays instead of the play sound
    WPARAM code;
};

void PrintTo(const NoticeCase& c, std::ostream* os) {
    *os << (c.gameOver ? "after the game over" : "during play") << ", code " << c.code;
}

class MusicNotice : public PlaySoundTest, public ::testing::WithParamInterface<NoticeCase> {};

// Only a play that ran to its end (code 1) restarts: the play sound looped during
// play, the game-over music after the game over. Other codes change nothing.
TEST_P(MusicNotice, OnlyAPlayToTheEndRestartsWhatIsPlaying) {
    const NoticeCase c = GetParam();
    const bool successful = c.code == MCI_NOTIFY_SUCCESSFUL;
    if (c.gameOver) LoseTheGame();
    frame->oiSound->Stop();
    TakeLog();

    Notify(c.code);

    const std::vector<std::string> commands = TakeLog();
    if (c.gameOver) {
        EXPECT_EQ(OiStatus(), 0u) << "the play sound stays silent after the game over";
        EXPECT_EQ(commands, successful ? kReplay : std::vector<std::string>{});
    } else {
        EXPECT_EQ(OiStatus(), successful ? kLooping : 0u);
        EXPECT_TRUE(commands.empty());
    }
    EXPECT_EQ(HitVoices(0), 20);
}

INSTANTIATE_TEST_SUITE_P(Codes, MusicNotice,
                         ::testing::Values(NoticeCase{false, 1}, NoticeCase{false, 2}, NoticeCase{false, 4},
                                           NoticeCase{false, 8}, NoticeCase{true, 1}, NoticeCase{true, 2},
                                           NoticeCase{true, 4}, NoticeCase{true, 8}),
                         [](const auto& info) {
                             return std::string(info.param.gameOver ? "GameOver" : "Play") + "Code" +
                                    std::to_string(info.param.code);
                         });

// The restarted music tells the frame's window again when it ends, so it repeats.
TEST_F(PlaySoundTest, TheGameOverMusicKeepsRepeatingThroughItsNotifications) {
    LoseTheGame();
    const HWND window = frame->control.hWnd();
    int plays = 0;
    const uint64_t end = platform::clock::NowMs() + 1000;
    while (platform::clock::NowMs() < end) {
        MSG msg;
        while (PeekMessageA(&msg, window, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE)) {
            frame->MsgProc(window, msg.message, msg.wParam, msg.lParam);
        }
        for (const std::string& command : TakeLog()) plays += command == kReplay[1];
        platform::clock::SleepUntilMs(platform::clock::NowMs() + 1);
    }
    // A 0.2 s tune: the first play and then about four more within the second.
    EXPECT_GE(plays, 4);
    EXPECT_LE(plays, 6);
}

}  // namespace

// Closing the window while the opening or the title runs: the screen thread is stopped
// and waited for, and the front end's picture released, before the main loop returns
// and the frame is deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/controller.h"
#include "game/my_frame.h"
#include "platform/core/clock.h"
#include "platform/backend/headless.h"
#include "platform/sound/mci.h"
#include "platform/core/threads.h"
#include "support/headless_fixture.h"

namespace {

struct Script {
    DWORD enterAfterMs;  // 0: no Enter
    DWORD closeAfterMs;
};

// Plays the user: Enter (to leave the opening) and then the window's close box.
DWORD User(void* parameter) {
    const auto* script = static_cast<const Script*>(parameter);
    if (script->enterAfterMs != 0) {
        Sleep(script->enterAfterMs);
        platform::headless::KeyDown(VK_RETURN);
    }
    Sleep(script->closeAfterMs);
    platform::headless::CloseWindow(platform::headless::MainWindow());
    return 0;
}

class Closing : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        EnterScratch();
        platform::sound::SetMciCommandObserver([this](const std::string& command, MCIERROR) {
            if (command.rfind("close ", 0) == 0) closed.push_back(command.substr(6));
        });
    }
    // Runs the program's main loop with the user's script until the window is closed.
    void RunUntilClosed(Script script) {
        auto* frame = new MyFrame();
        HANDLE user = CreateThread(nullptr, 0, User, &script, 0, nullptr);
        frame->RUN();
        const _GameWindow& record = FrontEndRecord();
        phaseAtEnd = record.phase;
        released = record.memDC == nullptr && record.wnd.load() == nullptr;
        closedBeforeDelete = closed;
        delete frame;
        DWORD code = STILL_ACTIVE;
        while (GetExitCodeThread(user, &code) && code == STILL_ACTIVE) Sleep(1);
        CloseHandle(user);
    }

    std::vector<std::string> closed;
    std::vector<std::string> closedBeforeDelete;
    int32_t phaseAtEnd = -1;
    bool released = false;

private:
};

TEST_F(Closing, DuringTheOpening) {
    RunUntilClosed({0, 300});
    EXPECT_EQ(phaseAtEnd, 0);
    EXPECT_TRUE(released);
    // The opening ended (it closes its twelve sounds last) before the loop returned,
    // and the click sound of the visit is closed too.
    ASSERT_GE(closedBeforeDelete.size(), 13u);
    EXPECT_EQ(closedBeforeDelete[11], "wa");
    EXPECT_EQ(closedBeforeDelete[12], "kachi");
}

TEST_F(Closing, DuringTheTitle) {
    RunUntilClosed({700, 1500});
    EXPECT_EQ(phaseAtEnd, 2);
    EXPECT_TRUE(released);
    ASSERT_FALSE(closedBeforeDelete.empty());
    EXPECT_EQ(closedBeforeDelete.back(), "kachi");
}

}  // namespace

// The controller's hand-over between the screens, with the real program: a user's
// thread presses keys and, every millisecond, checks what the platform shows of the
// front end: never two screen threads at once, the off-screen DC and its bitmap still
// alive while a screen thread runs, and Left and Right silent and without effect during
// the opening.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "frontend/controller.h"
#include "game/my_frame.h"
#include "platform/backend/headless.h"
#include "platform/core/clock.h"
#include "platform/core/threads.h"
#include "platform/gdi/gdi.h"
#include "platform/sound/mci.h"
#include "support/headless_fixture.h"

namespace {

class HandOver : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        EnterScratch();
        platform::sound::SetMciCommandObserver([this](const std::string& command, MCIERROR) {
            if (command.rfind("Play kachi", 0) != 0) return;
            std::lock_guard lock(mutex);
            ++clicks;
        });
    }

    // Runs the program with the user's script on a thread of its own; the script ends
    // with the program (or closes the window when it did not end it).
    void Run(std::function<void()> script) {
        user = std::move(script);
        auto* frame = new MyFrame();
        HANDLE thread = CreateThread(nullptr, 0, [](void* self) -> DWORD {
            static_cast<HandOver*>(self)->user();
            // A script that went wrong must not leave the program running.
            platform::headless::CloseWindow(platform::headless::MainWindow());
            return 0;
        }, this, 0, nullptr);
        frame->RUN();
        CloseFrontEnd();
        delete frame;
        DWORD code = STILL_ACTIVE;
        while (GetExitCodeThread(thread, &code) && code == STILL_ACTIVE) Sleep(1);
        CloseHandle(thread);
    }

    // Lets ms milliseconds pass, checking the front end after each one.
    void Watch(int ms) {
        const _GameWindow& record = FrontEndRecord();
        for (int i = 0; i < ms; ++i) {
            Sleep(1);
            const int screens = static_cast<int>(platform::RunningThreadCount()) - 1;  // not this thread
            if (screens > 1) ++together;
            if (record.memDC != nullptr && record.memDC != dc) {
                dc = record.memDC;
                bitmap = GetCurrentObject(dc, OBJ_BITMAP);
            }
            const bool released = dc != nullptr && (GetCurrentObject(dc, OBJ_BITMAP) == nullptr ||
                                                    GetObjectA(bitmap, 0, nullptr) == 0);
            if (released && screens > 0) ++releasedWhileDrawing;
        }
    }
    // A key pressed and let go, as a user does: the release is a second message.
    static void Press(WPARAM key) {
        platform::headless::KeyDown(key);
        platform::headless::KeyUp(key);
    }
    int Clicks() {
        std::lock_guard lock(mutex);
        return clicks;
    }
    // Left and Right while the opening runs, then Enter to reach the title.
    void ThroughTheOpening() {
        const _GameWindow& record = FrontEndRecord();
        Watch(600);  // past frame 30, from where Enter would end the opening
        const int32_t choice = record.choice;
        for (WPARAM key : {VK_RIGHT, VK_LEFT, VK_RIGHT}) {
            Press(key);
            Watch(50);
            EXPECT_EQ(record.phase, 0);
            EXPECT_EQ(record.choice, choice) << "key " << key;
        }
        EXPECT_EQ(Clicks(), 0);
        Press(VK_RETURN);
        Watch(1200);
        EXPECT_EQ(record.phase, 2);
    }

    std::function<void()> user;
    std::mutex mutex;
    int clicks = 0;
    HDC dc = nullptr;
    HGDIOBJ bitmap = nullptr;
    int together = 0;
    int releasedWhileDrawing = 0;

private:
};

// Through the opening to the title, Right, and Enter on the right item ends the program.
TEST_F(HandOver, OpeningTitleAndEnd) {
    Run([this] {
        ThroughTheOpening();
        Press(VK_RIGHT);
        Watch(50);
        EXPECT_EQ(FrontEndRecord().choice, 1);
        EXPECT_EQ(Clicks(), 1);  // the keys work once the title runs
        Press(VK_RETURN);
        Watch(1500);
    });
    EXPECT_NE(dc, nullptr);
    EXPECT_EQ(together, 0);
    EXPECT_EQ(releasedWhileDrawing, 0);
}

// Enter on the left item starts play; then the window is closed.
TEST_F(HandOver, OpeningTitleAndPlay) {
    Run([this] {
        ThroughTheOpening();
        Press(VK_LEFT);
        Watch(50);
        EXPECT_EQ(FrontEndRecord().choice, 0);
        Press(VK_RETURN);
        Watch(1500);
        platform::headless::CloseWindow(platform::headless::MainWindow());
        Watch(500);
    });
    EXPECT_EQ(together, 0);
    EXPECT_EQ(releasedWhileDrawing, 0);
}

// The close box during the title and during the opening.
TEST_F(HandOver, ClosingTheWindow) {
    for (bool inTitle : {true, false}) {
        Run([this, inTitle] {
            if (inTitle) {
                ThroughTheOpening();
            } else {
                Watch(300);
            }
            platform::headless::CloseWindow(platform::headless::MainWindow());
            Watch(1000);
        });
        EXPECT_EQ(together, 0) << inTitle;
        EXPECT_EQ(releasedWhileDrawing, 0) << inTitle;
        dc = nullptr;
    }
}

}  // namespace

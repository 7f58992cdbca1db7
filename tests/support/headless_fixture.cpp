// The headless fixture: starts and ends the platform layer around each case.
#include "support/headless_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/core/platform.h"

void HeadlessTest::SetUp() {
    ASSERT_TRUE(platform::Init(platform::BackendKind::Headless));
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    // A fresh folder per case, so two runs of the suite at the same time never share one.
    const std::filesystem::path base = std::filesystem::temp_directory_path() / "zubarino-tests";
    std::filesystem::create_directories(base);
    std::string pattern = (base / (name + "-XXXXXX")).string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch = pattern;
}

void HeadlessTest::TearDown() {
    platform::Shutdown();
    std::filesystem::remove_all(scratch);
}

std::string HeadlessTest::WriteFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = std::filesystem::path(scratch) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

HWND HeadlessTest::OpenWindow(int clientWidth, int clientHeight) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "HeadlessTest";
    RegisterClassExA(&wc);  // fails harmlessly once the class exists
    return CreateWindowExA(0, "HeadlessTest", "", WS_OVERLAPPED, 0, 0, clientWidth + kFrameExtraWidth,
                           clientHeight + kFrameExtraHeight, nullptr, nullptr, nullptr, nullptr);
}

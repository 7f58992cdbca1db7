// The headless fixture: starts and ends the platform layer around each case.
#include "support/headless_fixture.h"

#include <filesystem>
#include <fstream>

#include "platform/backend/headless.h"
#include "platform/core/options.h"
#include "platform/platform.h"
#include "platform/gdi/gdi.h"

// If the platform does not start, the case stops here and no scratch folder is made.
void HeadlessTest::SetUp() {
    ASSERT_TRUE(platform::Init(platform::BackendKind::Headless));
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder label joins the suite and case names with a dot, so each case gets its own named
    // folder.
    scratchDir_ = std::make_unique<ScratchDir>(std::string(info->test_suite_name()) + "." + info->name());
    scratch = scratchDir_->path();
}

void HeadlessTest::TearDown() {
    // The order matters here. The platform goes down first, the render scale returns to 1 for the
    // next case, and the old working directory is restored before the scratch folder, which may be
    // the current directory, is removed.
    platform::Shutdown();
    platform::options::SetRenderScale(1);
    if (!startDirectory_.empty()) std::filesystem::current_path(startDirectory_);
    startDirectory_.clear();
    scratchDir_.reset();
}

void HeadlessTest::EnterFolder(const std::string& folder) {
    // Only the first call in a case records where it started, so later calls still lead back to
    // that first folder.
    if (startDirectory_.empty()) startDirectory_ = std::filesystem::current_path().string();
    std::filesystem::current_path(folder);
}

std::string HeadlessTest::WriteFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = std::filesystem::path(scratch) / name;
    // The name may contain subfolders; they are made first.
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

HWND HeadlessTest::OpenWindow(int clientWidth, int clientHeight) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "HeadlessTest";
    RegisterClassExA(&wc);  // fails harmlessly once the class exists
    // The frame allowances are added to the outer size so that the client area comes out at the
    // requested size.
    return CreateWindowExA(0, "HeadlessTest", "", WS_OVERLAPPED, 0, 0, clientWidth + kFrameExtraWidth,
                           clientHeight + kFrameExtraHeight, nullptr, nullptr, nullptr, nullptr);
}

Surface HeadlessTest::PaintAndRead(HWND hwnd, HDC dc, int width, int height) {
    PAINTSTRUCT ps;
    HDC paint = BeginPaint(hwnd, &ps);
    // The copy goes through a real paint so that the headless backend records what the window
    // shows, which is then read back.
    BitBlt(paint, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    EndPaint(hwnd, &ps);
    Surface out = *platform::headless::Shown(hwnd);
    // Clears the top byte so that pixels compare as plain 0xRRGGBB.
    for (uint32_t& p : out.pixels) p &= 0x00FFFFFFu;
    return out;
}

platform::Frame FirstFrame(const Surface& picture) {
    platform::Frame frame;
    // The frame points into picture's pixel vector without copying it, so picture must outlive the
    // frame and must not be resized.
    frame.pixels = picture.pixels.data();
    // The pitch equals the width, so rows are packed with no padding.
    frame.pitch = static_cast<size_t>(picture.width);
    frame.width = picture.width;
    frame.height = picture.height;
    // Each call gets a fresh producer, and the frame is numbered 1 as that producer's first
    // picture.
    frame.producer = platform::NewProducer();
    frame.number = 1;
    return frame;
}

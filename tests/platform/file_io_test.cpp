// Reading the pack's files: regular files are read whole; a missing path, a directory,
// a named pipe and a file over the size limit are refused at once with their reason.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/core/file_io.h"
#include "support/headless_fixture.h"

namespace {

class FileIoTest : public HeadlessTest {};

TEST_F(FileIoTest, OnlyRegularFilesAreReadAndEveryRefusalSaysWhatThePathIs) {
    const std::string regular = WriteFile("regular.bin", "abc");
    const std::string directory = scratch + "/folder.bmp";
    std::filesystem::create_directory(directory);
    const std::string pipe = scratch + "/pipe.wav";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    struct Case {
        std::string path;
        size_t limit;
        const char* reason;  // null: read
    };
    const Case cases[] = {
        {regular, 3, nullptr},
        {regular, 2, "file too large"},
        {scratch + "/missing.bmp", 100, "cannot open"},
        {directory, 100, "is a directory"},
        {pipe, 100, "not a regular file"},
        {"/dev/zero", 100, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto start = std::chrono::steady_clock::now();
        std::string why;
        const auto bytes = platform::ReadFileBytes(c.path, c.limit, &why);
        std::FILE* file = platform::OpenRegularFile(c.path, &why);
        // Refusals never wait for a writer or read a device.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        if (c.reason == nullptr) {
            ASSERT_TRUE(bytes.has_value());
            EXPECT_EQ(*bytes, "abc");
            ASSERT_NE(file, nullptr);
            EXPECT_EQ(std::fgetc(file), 'a');
            std::fclose(file);
            continue;
        }
        EXPECT_FALSE(bytes.has_value());
        if (std::string(c.reason) == "file too large") {
            ASSERT_NE(file, nullptr);
            std::fclose(file);
        } else {
            EXPECT_EQ(file, nullptr);
            EXPECT_EQ(why, c.reason);
        }
        std::string readWhy;
        platform::ReadFileBytes(c.path, c.limit, &readWhy);
        EXPECT_EQ(readWhy, c.reason);
    }
}

}  // namespace

// Copies into the window surface past the cache: every pixel arrives, at any alignment
// and length, and nothing around the row is touched.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/image/copy_out.h"

namespace {

TEST(CopyOut, CopiesEveryPixelAndNothingElseAtAnyAlignmentAndLength) {
    constexpr uint32_t kGuard = 0xDEADBEEFu;
    for (size_t offset = 0; offset < 4; ++offset) {
        for (size_t count : {0, 1, 15, 63, 64, 65, 79, 200, 1001}) {
            SCOPED_TRACE("offset " + std::to_string(offset) + ", " + std::to_string(count) + " pixels");
            std::vector<uint32_t> source(count + 1);
            for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint32_t>(i * 2654435761u);
            // 16-byte aligned storage, so that offset picks the row's alignment.
            std::vector<uint64_t> storage((count + 16) / 2 + 4, uint64_t{kGuard} << 32 | kGuard);
            uint32_t* dest = reinterpret_cast<uint32_t*>(storage.data()) + 4 + offset;
            platform::CopyOut(dest, source.data(), count);
            platform::FinishCopyOut();
            for (size_t i = 0; i < count; ++i) ASSERT_EQ(dest[i], source[i]) << i;
            EXPECT_EQ(dest[-1], kGuard);
            EXPECT_EQ(dest[count], kGuard);
        }
    }
}

}  // namespace

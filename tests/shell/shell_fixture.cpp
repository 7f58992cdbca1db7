// The shell fixture: the scratch folder as the home of the case.
#include "shell_fixture.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

// An unset variable is saved as an empty string, so TearDown unsets it; one set to the empty
// string also comes back unset.
void ShellTest::SetUp() {
    scratchDir_ = std::make_unique<ScratchDir>("shell");
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_PICTURES_DIR"}) {
        const char* was = std::getenv(name);
        saved_.emplace_back(name, was ? was : "");
    }
    unsetenv("XDG_PICTURES_DIR");
    setenv("HOME", scratchDir_->path().c_str(), 1);
    // Path reads scratchDir_, so it is called only after the folder exists.
    setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
    setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
}

void ShellTest::TearDown() {
    for (const auto& [name, value] : saved_) {
        if (value.empty()) {
            unsetenv(name.c_str());
        } else {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    // The scratch folder goes last, once no variable points into it.
    scratchDir_.reset();
}

void ShellTest::Write(const std::string& path, const std::string& bytes) const {
    // The temporary stream truncates an existing file and writes the bytes unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ShellTest::Read(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void ShellTest::DropFileCapabilities() {
    // Pid 0 means the calling thread; version 3 uses two 32-bit words, so the array holds
    // _LINUX_CAPABILITY_U32S_3 items.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    ASSERT_EQ(syscall(SYS_capget, &header, data), 0);
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        // Only the effective set is cleared; the permitted set is kept.
        data[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
    }
    ASSERT_EQ(syscall(SYS_capset, &header, data), 0);
}

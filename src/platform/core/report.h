// One line on stderr for each file the layer cannot open or decode, once per name.
#pragma once

#include <string>

namespace platform {

void ReportFileOnce(const std::string& path, const std::string& why);

}  // namespace platform

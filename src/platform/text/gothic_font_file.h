// Where the IPA Gothic font file is: the one face every text of the game is drawn with.
#pragma once

#include <string>

namespace platform {

// fontconfig's match when it really is that family, else the font package's usual
// place; empty (and said once on stderr) when neither has it.
const std::string& GothicFontFile();

}  // namespace platform

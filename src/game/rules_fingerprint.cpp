// The rules fingerprint, computed by the build (ZUBARINO_RULES_FINGERPRINT), and the
// earlier builds that play the same.
#include "game/rules_fingerprint.h"

#include <algorithm>
#include <array>

namespace {

// Fingerprints of earlier builds whose rules' source changed without changing play (the
// counts kept between calls became reachable for replays). A replay of such a build is
// played and verified here; tests/game/fixtures holds one.
constexpr std::array<std::string_view, 1> kPlaysTheSame = {"ba55ccb5187a3d30"};

bool OfThisPlay(std::string_view fingerprint) {
    return fingerprint == RulesFingerprint() ||
           std::find(kPlaysTheSame.begin(), kPlaysTheSame.end(), fingerprint) != kPlaysTheSame.end();
}

}  // namespace

const char* RulesFingerprint() { return ZUBARINO_RULES_FINGERPRINT; }

bool SameRules(std::string_view recorded, std::string_view rules) {
    return recorded == rules || (OfThisPlay(recorded) && OfThisPlay(rules));
}

// The fingerprint of the rules this program was built with: a hash over the source of
// every file whose code decides what happens in play (the frame and its main loop, the
// field, the rules step, the keys of play, the set-up of a level, rand). It changes when
// a rule may have changed, and not when a picture, a sound or the drawing of a screen
// does. A replay plays back only under the rules it was recorded with, or under rules
// whose source changed without changing play (listed in rules_fingerprint.cpp).
#pragma once

#include <string_view>

const char* RulesFingerprint();

// Whether a game recorded under the fingerprint `recorded` plays the same under `rules`:
// the two are equal, or both are this build's or one of the earlier builds whose play
// is this build's.
bool SameRules(std::string_view recorded, std::string_view rules);

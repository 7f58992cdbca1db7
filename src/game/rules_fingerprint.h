// The fingerprint of the rules this program was built with: a hash over the source of
// every file whose code decides what happens in play (the frame and its main loop, the
// field, the rules step, the keys of play, the set-up of a level, rand). It changes when
// a rule may have changed, and not when a picture, a sound or the drawing of a screen
// does. A replay plays back only under the rules it was recorded with.
#pragma once

const char* RulesFingerprint();

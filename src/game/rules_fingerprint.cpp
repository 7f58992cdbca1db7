// The rules fingerprint, computed by the build (ZUBARINO_RULES_FINGERPRINT).
#include "game/rules_fingerprint.h"

const char* RulesFingerprint() { return ZUBARINO_RULES_FINGERPRINT; }

// Shared words of a tree that breaks the order of the layers: they include audio, past
// the folder of their own.
#pragma once

#include <string>

#include "content/language.h"
#  include "../audio/music.h"

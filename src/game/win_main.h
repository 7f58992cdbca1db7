// The program entry: seeds the random generator, runs the one frame, deletes it.
#pragma once

#include "platform/core/win_types.h"

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, char* lpCmdLine, int nCmdShow);

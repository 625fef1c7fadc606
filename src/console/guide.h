// The key guide (F1): a panel over the picture with the keys that act at the current wait,
// in Japanese and, beneath each line, English.
#pragma once

#include "console/console.h"
#include "console/screen.h"

namespace console {

// Draws the guide for `guide` into `screen` (a copy of the program's screen, which the guide
// never touches).
void drawGuide(Screen& screen, Guide guide);

}  // namespace console

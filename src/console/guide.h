// The key guide (F1): a panel over the picture with the keys that act at the current wait, in
// the texts the program gave.
#pragma once

#include "console/console.h"
#include "console/screen.h"

namespace console {

// Draws the guide for `guide` into `screen` (a copy of the program's screen, which the guide
// never touches): the title, that wait's lines from `texts`, each with its line under it where
// it has one, and the closing line.
void drawGuide(Screen& screen, const GuideTexts& texts, Guide guide);

}  // namespace console

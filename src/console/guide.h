// The panels over the picture, each a page the program gave: the key guide (F1), with the keys
// that act at the current wait, and the hint (F2).
#pragma once

#include "console/console.h"
#include "console/screen.h"

namespace console {

// Each draws into `screen`, a copy of the program's screen, which the panels never touch: the
// title, the lines, each with its line under it where it has one, and the closing line.
// The guide: a panel of fixed size over the middle of the picture.
void drawGuide(Screen& screen, const Panel& page);
// The hint: a smaller panel above the pegs, as high as its lines need.
void drawHint(Screen& screen, const Panel& panel);

}  // namespace console

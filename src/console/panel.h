// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// A panel over the picture, a page the program gave: with its wait (F1), or when asked (F2).
#pragma once

#include "console/console.h"
#include "console/screen.h"

namespace console {

// Draws `panel` into `screen`, a copy of the program's screen, which the panels never touch:
// a box in its place, the title, the lines, each with its line under it where it has one,
// and the closing line; lines that find no room above the closing line are left out.
void drawPanel(Screen& screen, const Panel& panel);

}  // namespace console

// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// What terminfo (Debian's ncurses) says of the terminal on standard output, as the terminal
// backend uses it.
#pragma once

#include <string>

#include "frontends/terminal/terminal_frame.h"

namespace console {

struct TerminalCapabilities {
  ColourMode mode = ColourMode::Cube256;
  std::string enter;  // alternate screen, cursor hidden, screen cleared
  std::string leave;  // and back
  // The visual bell: the terminal's own (terminfo's flash), split where it pauses; where
  // terminfo has none, the whole screen in reverse video and back.
  std::string flashOn = "\x1b[?5h", flashOff = "\x1b[?5l";
};

// Reads the terminal named by TERM (and COLORTERM for 24-bit colour, which a direct-colour
// entry also gives). An empty result: the terminal will do; else one clause saying why not
// (TERM unset, empty or too long, unknown, a damaged entry, no cursor addressing, no colours).
// Nothing is written meanwhile: ncurses' own warnings become that clause.
std::string readTerminfo(TerminalCapabilities& out);

}  // namespace console

// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The command line of the native game.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "texts/texts.h"

namespace shell {

struct Options {
  enum class FrontEnd { Automatic, Window, Terminal, ScreenReader };
  FrontEnd frontEnd = FrontEnd::Automatic;  // automatic: the window, else the terminal;
                                            // ScreenReader: the terminal, as lines of text
  bool fullScreen = false;
  bool mute = false;         // no sound device is opened, no bell rung
  bool resume = false;       // play on with the kept game instead of asking for a disc count
  bool previous = false;     // --resume=previous: with the game set aside last instead
  bool visualBell = false;   // every beep also flashes the border; a paused replay is marked
  bool fullReplies = false;  // --verbosity=full: the whole board in words after every change

  std::optional<std::string> open;  // --open: a share text, or an address holding one, to play
  bool share = false;               // --share: print the saved game's share text instead
  texts::Language language = texts::Language::Japanese;  // of the game's texts, whatever the
                                                         // locale
};

// Exit statuses of the program.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitCannotStart = 1;
inline constexpr int kExitUsage = 2;

// Reads the command line with getopt_long. --help and --version print to `out` and give
// kExitNormal; a wrong command line prints one line to `err` and gives kExitUsage. Otherwise
// the options to play with.
std::variant<Options, int> parseOptions(int argc, char** argv, std::ostream& out,
                                        std::ostream& err);

}  // namespace shell

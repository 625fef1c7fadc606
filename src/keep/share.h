// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// A game in a short text, to hand to someone else: on a command line (--open, --share) and in
// the page's address (#game=TEXT). Only characters that need no quoting in either.
//
// Form 1: the disc count, '-', then each move as two digits, its source and destination peg:
//   4-121213132323      4 discs, moves 1 to 2, 1 to 2, 1 to 3, 1 to 3, 2 to 3, 2 to 3 (solved)
//   4-                  4 discs, no move yet
// Every form is written in ASCII letters, digits, '-' and '_' alone. Form 1 starts with a digit;
// a later form will start with a letter, so this version tells it apart from a damaged text and
// refuses it as a later form. Any other text (a web address without "#game=", a file name) is
// no shared game.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "keep/kept_game.h"
#include "texts/texts.h"

namespace keep {

// The text of a game, form 1. At most kMaxMoves moves are read back, so a longer game gives a
// text that is refused.
std::string shareText(const KeptGame& game);

// Why a shared text is refused.
enum class ShareFault {
  None,          // read: the game is there
  Empty,         // nothing, or nothing after "#game="
  NotAShare,     // an address without "#game=", or a text of characters no form uses
  LaterForm,     // starts with a letter: a later form, which this version does not read
  BadCount,      // does not start with 2, 4, 6 or 8 and '-'
  BadCharacter,  // a character in the moves that is no peg: not 1, 2 or 3
  OddDigits,     // the last move has a source and no destination
  TooManyMoves,  // more than kMaxMoves moves
  EmptySource,   // a move from a peg with no disc
  DoesNotFit,    // a move of a disc onto a smaller one
  SamePeg,       // a move onto the peg it comes from
};

// What reading a shared text gave. `place` says where the fault is: for BadCount, BadCharacter
// and OddDigits the character, counted from 1 at the start of the shared text (after "#game="
// in an address); for TooManyMoves, EmptySource, DoesNotFit and SamePeg the move, counted from
// 1; 0 for the others and when the game was read.
struct ShareRead {
  std::optional<KeptGame> game;
  ShareFault fault = ShareFault::None;
  std::size_t place = 0;
};

// Reads a shared text, or a whole address holding "#game=TEXT" (blanks and line ends around it
// are ignored), and replays its moves by the rules from the starting tower: the first fault in
// reading order is the one told. Reads at most kMaxMoves + 1 moves of any text.
ShareRead readShare(std::string_view textOrAddress);

// The one line that tells a player why a shared text was refused, in `language`: the same
// words on the command line and on the page. Empty when the game was read.
std::string shareFaultLine(texts::Language language, const ShareRead& read);

}  // namespace keep

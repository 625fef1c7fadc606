// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The prompt panel beside the board (columns 66 to 79 of rows 3 to 17): the cells where ASK_MOVE
// prints and reads, named once for the turn and the tests that read the panel back.
#pragma once

#include <array>

namespace play {

// A text cell: column 0-79, row 0-23.
struct PromptCell {
  int column, row;
};

// The first prompt and the destination prompt are printed a line a row from their first line;
// each field is cleared with blanks to the end of its row and at the start of the next.
struct PromptLayout {
  PromptCell turn;                       // the turn number, and the replay's step counter
  PromptCell firstLine;                  // the first prompt's first line
  PromptCell input;                      // where the first key of a turn is read
  PromptCell destinationLine;            // the destination prompt's first line
  PromptCell destinationField;           // where the destination key is read
  std::array<int, 4> destinationWidths;  // the widths of the destination lines' clearing blanks
  int fieldWidth;                        // a field's blanks on its own row
  int fieldSpill;                        // and at the start of the next row
};

inline constexpr PromptLayout kPrompt{
    .turn = {66, 3},
    .firstLine = {66, 5},
    .input = {75, 10},
    .destinationLine = {66, 12},
    .destinationField = {75, 16},
    .destinationWidths = {8, 10, 14, 14},
    .fieldWidth = 5,
    .fieldSpill = 10,
};

// The cell of line `line` (from 0) of a prompt whose first line is at `first`.
constexpr PromptCell lineOf(PromptCell first, int line) {
  return {first.column, first.row + line};
}

}  // namespace play

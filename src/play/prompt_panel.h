// The prompt panel beside the board (columns 66 to 79 of rows 3 to 17): the cells where ASK_MOVE
// prints and reads, named once for the turn and the tests that read the panel back.
#pragma once

#include <array>

namespace play {

// A text cell: column 0-79, row 0-23.
struct PromptCell {
  int column, row;
};

struct PromptLayout {
  PromptCell turn;                // the turn number, and the replay's step counter
  PromptCell firstLine;           // the first prompt's first line; its lines follow one a row
  PromptCell input;               // the input field, where the first key of a turn is read
  PromptCell destLine;            // the destination prompt's first line; its lines follow one a row
  PromptCell destField;           // the destination field, where the destination key is read
  std::array<int, 4> destWidths;  // the blanks that clear each destination line: their widths
  int fieldWidth;                 // the blanks that clear a field to the end of its row
  int fieldSpill;                 // and then those at the start of the next row
};

inline constexpr PromptLayout kPrompt{
    .turn = {66, 3},
    .firstLine = {66, 5},
    .input = {75, 10},
    .destLine = {66, 12},
    .destField = {75, 16},
    .destWidths = {8, 10, 14, 14},
    .fieldWidth = 5,
    .fieldSpill = 10,
};

// The cell of line `line` (from 0) of a prompt whose first line is at `first`.
constexpr PromptCell lineOf(PromptCell first, int line) {
  return {first.column, first.row + line};
}

}  // namespace play

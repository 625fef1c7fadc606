// What the screen says, as text: the texts on the text plane that changed between two looks,
// grouped and ordered as a sighted reader reads them. It knows nothing of the program drawn on
// the screen, only of cells, blanks and colours.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "console/screen.h"

namespace console {

// The characters of the text plane (a full-width character in both its cells).
using TextPlane = std::array<std::array<char32_t, kColumns>, kRows>;

TextPlane textPlane(const Screen& screen);
// Brings `plane`, what was told of `screen` up to its text version `since`, up to the screen's
// text plane now: only the rows changed since are read. Blanked cells keep what they held, so
// text erased and printed again unchanged reads as unchanged.
void updateTextPlane(TextPlane& plane, const Screen& screen, std::uint64_t since);

// What is never told: phrases of the picture's own (a title, labels under a drawing), and any
// phrase that starts in one of `areas` (a counter the program's own words already give).
struct Unspoken {
  struct Area {
    int row, first, last;  // columns first to last of the row
  };
  std::vector<std::string> phrases;
  std::vector<Area> areas;
};

// The texts of `after` that differ from `before`, one entry a block, in reading order (top to
// bottom, then left to right). A phrase is a run of characters with single blanks inside; a
// phrase is told whole when any of its cells changed. Phrases of one colour on successive rows
// that overlap or nearly (within two columns: the lines of one panel), or two blanks apart on
// one row, make one block, joined by blanks. Text that was erased and phrases of punctuation
// alone (rules such as "====") are not told, nor words of decoration alone ("**", "＊＊"; an
// ideographic space parts words too), nor what `unspoken` names. `before` is the text plane of
// `after` at its text version `since`: only the rows changed since are looked at.
std::vector<std::string> changedTexts(const TextPlane& before, const Screen& after,
                                      std::uint64_t since, const Unspoken& unspoken = {});

}  // namespace console

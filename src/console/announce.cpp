/*
 * Turns changes on the text plane into lines for a listener. Each changed row is cut into phrases;
 * those with a changed cell are filtered, stripped of decoration and gathered into blocks by
 * colour and position. The caller keeps the plane of what was told: it compares against that plane
 * first and only then brings it up to date, as updating first would hide the changes.
 */
#include "console/announce.h"

#include <algorithm>
#include <cctype>

#include "console/utf8.h"

namespace console {

namespace {

bool blank(const Screen& screen, int column, int row) {
  return screen.cell(column, row).ch == U' ';
}

// Rules and frames drawn with characters say nothing to a listener.
bool punctuationOnly(const std::string& text) {
  // A byte from 0x80 up fails the test, so text with any non-ASCII character is kept here.
  return std::all_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x80 && (u == ' ' || (u > ' ' && u < 0x7F && !std::isalnum(u)));
  });
}

// Stars, rules and the like set words off for the eye only.
bool decoration(char32_t c) {
  return c == U'*' || c == U'=' || c == U'#' || c == U'~' || c == U'_' || c == U'-' || c == U'＊' ||
         c == U'＝' || c == U'＃' || c == U'～' || c == U'＿' || c == U'－';
}

// `text` without its words of decoration alone, the words joined by single blanks.
std::string withoutDecoration(std::string_view text) {
  std::string out, word;
  bool onlyDecoration = true;
  const auto endWord = [&] {
    // A word goes only if every character is decoration: "** PEG -1 **" becomes "PEG -1".
    if (!word.empty() && !onlyDecoration) out += (out.empty() ? "" : " ") + word;
    word.clear();
    onlyDecoration = true;
  };
  while (!text.empty()) {
    const char32_t c = popCodePoint(text);
    if (c == U' ' || c == U'\u3000') {
      endWord();
      continue;
    }
    word += encodeUtf8(c);
    onlyDecoration = onlyDecoration && decoration(c);
  }
  // The last word has no blank after it to end it.
  endWord();
  return out;
}

// Lines of one panel start a little indented from each other.
constexpr int kNear = 2;

struct Block {
  std::string text;
  PaletteIndex colour;
  int row;          // the last row a phrase was added from
  int first, last;  // that row's columns covered so far
};

}  // namespace

TextPlane textPlane(const Screen& screen) {
  TextPlane plane;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column)
      plane[row][column] = screen.cell(column, row).ch;
  }
  return plane;
}

void updateTextPlane(TextPlane& plane, const Screen& screen, std::uint64_t since) {
  for (int row = 0; row < kRows; ++row) {
    if (screen.rowTextVersion(row) <= since) continue;
    for (int column = 0; column < kColumns; ++column) {
      if (screen.cell(column, row).ch != U' ') plane[row][column] = screen.cell(column, row).ch;
    }
  }
}

std::vector<std::string> changedTexts(const TextPlane& before, const Screen& after,
                                      std::uint64_t since, const Unspoken& unspoken) {
  std::vector<Block> blocks;
  for (int row = 0; row < kRows; ++row) {
    // A phrase lies within its row: a row whose characters have not changed tells nothing.
    if (after.rowTextVersion(row) <= since) continue;
    int column = 0;
    while (column < kColumns) {
      if (blank(after, column, row)) {
        ++column;
        continue;
      }
      const int first = column;
      int last = column;
      // Looking two cells ahead lets a single blank stay inside a phrase while two end it: "A B
      // C" gives "A B" and "C".
      while (last + 1 < kColumns && (!blank(after, last + 1, row) ||
                                     (last + 2 < kColumns && !blank(after, last + 2, row)))) {
        ++last;
      }
      column = last + 1;
      bool changed = false;
      for (int c = first; c <= last; ++c)
        changed = changed || before[row][c] != after.cell(c, row).ch;
      if (!changed) continue;
      const std::string shown = after.text(first, row, last - first + 1);
      const auto inArea = [&](const Unspoken::Area& a) {
        return a.row == row && first >= a.first && first <= a.last;
      };
      // These tests see the phrase as shown, before decoration is stripped, so an entry in
      // `phrases` must include any stars around it.
      if (punctuationOnly(shown) ||
          std::find(unspoken.phrases.begin(), unspoken.phrases.end(), shown) !=
              unspoken.phrases.end() ||
          std::any_of(unspoken.areas.begin(), unspoken.areas.end(), inArea))
        continue;
      std::string text = withoutDecoration(shown);
      if (text.empty()) continue;

      const PaletteIndex colour = after.cell(first, row).colour;
      const auto joins = [&](const Block& b) {
        if (b.colour != colour) return false;
        // Counts the blanks between: a block ending in column 10 takes a phrase starting in column
        // 13, but not one in 14.
        if (b.row == row) return first - b.last - 1 <= 2;
        // With a block over columns 10 to 20 on the row above, a phrase starting in column 22
        // joins and one starting in 23 does not.
        return b.row == row - 1 && first <= b.last + kNear && last >= b.first - kNear;
      };
      const auto block = std::find_if(blocks.begin(), blocks.end(), joins);
      if (block == blocks.end()) {
        blocks.push_back({std::move(text), colour, row, first, last});
      } else {
        block->text += ' ' + text;
        // On a new row the extent starts afresh; on the same row `first` stays, so the next row is
        // compared with everything joined on this one.
        if (block->row != row) block->first = first;
        block->row = row;
        block->last = last;
      }
    }
  }
  // Blocks stand in the order their first phrases were met, which gives the reading order.
  std::vector<std::string> texts;
  texts.reserve(blocks.size());
  for (Block& block : blocks)
    texts.push_back(std::move(block.text));
  return texts;
}

}  // namespace console

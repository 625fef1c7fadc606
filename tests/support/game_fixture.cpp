// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/game_fixture.h"

#include <sstream>

#include "console/font.h"
#include "console/palette.h"
#include "console/utf8.h"
#include "game/game.h"

namespace testing_support {

// Runs the game for tests and compares what it leaves behind with a position worked out
// separately. The game's end arrives as a ProgramEnd exception, whose reason is handed back; other
// exceptions pass through. A Position holds each peg as a list, bottom disc first, and the state
// check replays the recorded history on one from the starting tower, then compares it with the
// game's tables. The picture check samples pixels where those tables say discs and bare pegs must
// be.
console::ProgramEnd::Reason GameRun::run() {
  try {
    game::RUN_GAME(g, keeping);
  } catch (const console::ProgramEnd& end) {
    return end.reason;
  }
}

std::vector<std::uint32_t> composedFrame(const console::Screen& screen) {
  std::vector<console::PaletteIndex> scratch(console::kPlaneWidth * console::kPlaneHeight);
  std::vector<std::uint32_t> pixels(scratch.size());
  console::composePixels(
      screen, console::Damage::whole(),
      std::span<console::PaletteIndex, console::kPlaneWidth * console::kPlaneHeight>(
          scratch.data(), scratch.size()),
      console::rgbaByteColours(), pixels.data(), console::kPlaneWidth);
  return pixels;
}

// Each missing character is listed once, in the order it is met row by row; blanks need no glyph.
std::string missingGlyphs(const console::Screen& screen) {
  std::u32string missing;
  for (int row = 0; row < console::kRows; ++row) {
    for (int column = 0; column < console::kColumns; ++column) {
      const char32_t ch = screen.cell(column, row).ch;
      if (ch != U' ' && console::findGlyph(ch) == nullptr &&
          missing.find(ch) == std::u32string::npos)
        missing += ch;
    }
  }
  std::string out;
  for (const char32_t ch : missing)
    out += console::encodeUtf8(ch);
  return out;
}

// Table levels count from 1 and list entries from 0, so level k becomes entry k - 1; four discs
// give 7, 7, 6, 6.
Position Position::start(int discs) {
  const state::Pegs tower = state::startingTower(discs);
  Position p;
  for (int level = 1; level <= tower.BES[1]; ++level)
    p.pegs[1].push_back(tower.BJO[1][level]);
  return p;
}

bool Position::legal(int from, int to) const {
  return state::judge(tables(), from, to).ok();
}

state::Pegs Position::tables() const {
  state::Pegs tables;
  for (int p = 1; p <= 3; ++p) {
    tables.BES[p] = static_cast<int>(pegs[p].size());
    // Level 0 is what an empty peg shows as its top, and its value is larger than any disc, so
    // every disc fits there.
    tables.BJO[p][0] = state::kUnderEveryDisc;
    for (int k = 1; k <= 8; ++k)
      tables.BJO[p][k] = k <= tables.BES[p] ? pegs[p][k - 1] : 0;
  }
  return tables;
}

// Nothing is checked here: the source list must not be empty, so a doubtful move has to pass legal
// first.
void Position::move(int from, int to) {
  pegs[to].push_back(pegs[from].back());
  pegs[from].pop_back();
}

namespace {

// Appends the keys that move the top `pairs` pairs from peg `from` to peg `to`: the pairs
// above the bottom one to the spare peg, the bottom pair one disc after the other, then the
// pairs above onto it.
void appendPairMoves(int pairs, int from, int to, std::string& keys) {
  if (pairs == 0) return;
  // The peg numbers add up to 6, so from 1 to 3 the spare peg is 2.
  const int via = 6 - from - to;
  appendPairMoves(pairs - 1, from, via, keys);
  // Both discs of a pair have the same size, so the second may follow straight onto the first.
  for (int twice = 0; twice < 2; ++twice) {
    keys += static_cast<char>('0' + from);
    keys += static_cast<char>('0' + to);
  }
  appendPairMoves(pairs - 1, via, to, keys);
}

int colourAt(const state::Puzzle& g, int x, int y) {
  return g.con.screen().pixel(x, y);
}

}  // namespace

// The moves come to 2 * (2^pairs - 1), with two keys each: two pairs from 1 to 3 give the 6 moves
// 121213132323.
std::string solutionKeys(int pairs, int from, int to) {
  std::string keys;
  appendPairMoves(pairs, from, to, keys);
  return keys;
}

std::string checkState(const state::Puzzle& g) {
  return checkState(g, g.IDS);
}

// Faults are gathered rather than stopping at the first; moves says how many history rows the
// tables must already reflect.
std::string checkState(const state::Puzzle& g, int moves) {
  std::ostringstream fault;
  const int total = g.BES[1] + g.BES[2] + g.BES[3];
  if (total != g.EN) fault << "discs add up to " << total << ", not " << g.EN << "; ";
  for (int p = 1; p <= 3; ++p) {
    if (g.BJO[p][0] != state::kUnderEveryDisc)
      fault << "peg " << p << " level 0 holds " << g.BJO[p][0] << "; ";
    // A count out of range would send the level loops below past the levels a peg has, so this peg
    // is skipped.
    if (g.BES[p] < 0 || g.BES[p] > 8) {
      fault << "peg " << p << " holds " << g.BES[p] << " discs; ";
      continue;
    }
    for (int k = 1; k <= g.BES[p]; ++k) {
      const int size = g.BJO[p][k];
      // Sizes shrink as pairs are added, so the bounds run from the last pair to the first: 6 to 7
      // for four discs.
      if (size < state::towerSize(g.EN / 2) || size > state::towerSize(1))
        fault << "peg " << p << " level " << k << " size " << size << "; ";
      if (k >= 2 && size > g.BJO[p][k - 1])
        fault << "peg " << p << " level " << k << " on a smaller disc; ";
    }
    for (int k = g.BES[p] + 1; k <= 7; ++k) {
      if (g.BJO[p][k] != 0)
        fault << "peg " << p << " free level " << k << " holds " << g.BJO[p][k] << "; ";
    }
  }
  if (moves < 0) fault << "IDS " << moves << "; ";
  Position replayed = Position::start(g.EN);
  for (int n = 1; n <= moves; ++n) {
    const int from = g.IDO.at(n, 0), to = g.IDO.at(n, 1);
    // Later rows depend on this one, so the replay stops here; the range test also keeps bad peg
    // numbers out of the lists.
    if (from < 1 || from > 3 || to < 1 || to > 3 || !replayed.legal(from, to)) {
      fault << "history row " << n << " (" << from << "," << to << ") is not a legal move; ";
      return fault.str();
    }
    replayed.move(from, to);
  }
  for (int p = 1; p <= 3; ++p) {
    const auto& discs = replayed.pegs[p];
    bool same = static_cast<int>(discs.size()) == g.BES[p];
    for (std::size_t k = 0; same && k < discs.size(); ++k)
      same = discs[k] == g.BJO[p][k + 1];
    if (!same) fault << "history does not replay to peg " << p << "; ";
  }
  return fault.str();
}

std::string checkPicture(const state::Puzzle& g, int liftedPeg) {
  std::ostringstream fault;
  for (int p = 1; p <= 3; ++p) {
    // The centres are 88, 248 and 408. Level 1 has its top at 284, and each level above starts 16
    // pixels higher.
    const int centre = (2 * p - 1) * 80 + 8;
    for (int k = 1; k <= 8; ++k) {
      const int top = 300 - 16 * k, middle = top + 8;
      if (k <= g.BES[p]) {
        // A disc of size 7 reaches 70 pixels to each side, so on peg 1 its outline stands at 18
        // and 158.
        const int half = 10 * g.BJO[p][k];
        // Only the top disc of the lifted peg may have colour 7; the discs under it keep the
        // resting colour 15.
        const int fill = p == liftedPeg && k == g.BES[p] ? 7 : 15;
        const bool ok = colourAt(g, centre - half, middle) == 5 &&
                        colourAt(g, centre + half, middle) == 5 && colourAt(g, centre, top) == 5 &&
                        colourAt(g, centre, top + 15) == 5 &&
                        colourAt(g, centre - half + 1, middle) == fill &&
                        colourAt(g, centre + half - 1, top + 1) == fill &&
                        colourAt(g, centre - half - 1, middle) == 9 &&
                        colourAt(g, centre + half + 1, middle) == 9;
        if (!ok)
          fault << "disc at peg " << p << " level " << k << " not drawn in colour " << fill << "; ";
      } else {
        // The bare peg reaches 8 pixels to each side. A disc left behind would cover the points 9
        // out, and one of size 7 would also put its outline on those 70 out.
        const bool ok =
            colourAt(g, centre - 8, middle) == 3 && colourAt(g, centre + 8, top) == 3 &&
            colourAt(g, centre - 9, middle) == 9 && colourAt(g, centre + 9, top + 15) == 9 &&
            colourAt(g, centre - 70, middle) == 9 && colourAt(g, centre + 70, middle) == 9;
        if (!ok) fault << "empty level " << k << " of peg " << p << " not field and peg; ";
      }
    }
  }
  return fault.str();
}

void setPosition(state::Puzzle& g, const Position& position, int discs) {
  g.EN = discs;
  // Only the peg tables are replaced: the history and the screen stay as they were, and discs must
  // equal the number in the position for checkState to accept the total.
  static_cast<state::Pegs&>(g) = position.tables();
}

}  // namespace testing_support

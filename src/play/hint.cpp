// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "play/hint.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace play {

namespace {

using texts::Text;

// A position as a number: one base-9 digit a pair, the largest pair (size 7) lowest, the
// digit being 3 x (its discs on peg 1) + (its discs on peg 2); the rest stand on peg 3. The
// order of the discs on a peg follows from the sizes, so this is the whole position.
constexpr int kBase = 9;
constexpr int kDigitOfPeg[4] = {0, 3, 1, 0};   // what one disc on peg p adds to its pair's digit
constexpr int kLargest = state::towerSize(1);  // the size of pair 0

int power(int exponent) {
  int value = 1;
  for (int i = 0; i < exponent; ++i)
    value *= kBase;
  return value;
}

int discsOn(int digit, int peg) {
  if (peg == 1) return digit / 3;
  if (peg == 2) return digit % 3;
  return 2 - digit / 3 - digit % 3;
}

// The peg tables of a position: each pair's discs, the largest pair first, so that every peg
// is built up from its bottom.
state::Pegs pegsOf(int code, int pairs) {
  state::Pegs pegs = state::startingTower(0);  // three empty pegs
  for (int pair = 0; pair < pairs; ++pair) {
    const int digit = code / power(pair) % kBase;
    for (int peg = 1; peg <= 3; ++peg) {
      for (int disc = 0; disc < discsOn(digit, peg); ++disc)
        pegs.BJO[peg][++pegs.BES[peg]] = kLargest - pair;
    }
  }
  return pegs;
}

// The position of the tables, or -1 when they hold no position of `discs` discs in pairs.
int positionCode(const state::Pegs& pegs, int discs) {
  if (!state::isDiscCount(discs)) return -1;
  const int pairs = discs / 2;
  std::array<int, 4> perPair{};  // discs seen of each pair
  int code = 0;
  for (int peg = 1; peg <= 3; ++peg) {
    if (pegs.BES[peg] < 0 || pegs.BES[peg] > discs) return -1;
    for (int level = 1; level <= pegs.BES[peg]; ++level) {
      const int size = pegs.BJO[peg][level];
      const int pair = kLargest - size;
      if (pair < 0 || pair >= pairs || size > pegs.BJO[peg][level - 1]) return -1;
      if (++perPair[pair] > 2) return -1;
      code += kDigitOfPeg[peg] * power(pair);
    }
  }
  for (int pair = 0; pair < pairs; ++pair) {
    if (perPair[pair] != 2) return -1;
  }
  return code;
}

// The position after moving peg `from`'s top disc to peg `to`, or -1 when the rules refuse it.
int moved(int code, int pairs, int from, int to) {
  state::Pegs pegs = pegsOf(code, pairs);
  if (!state::judge(pegs, from, to).ok()) return -1;
  state::moveTop(pegs, from, to);
  return positionCode(pegs, 2 * pairs);
}

// Moves left from every position of `pairs` pairs, -1 for numbers that are no position: a
// search outwards from both finished towers (every move can be undone, so the distance from
// a tower is the distance to it).
std::vector<int> distancesFor(int pairs) {
  std::vector<int> left(static_cast<std::size_t>(power(pairs)), -1);
  int allOnPeg2 = 0;
  for (int pair = 0; pair < pairs; ++pair)
    allOnPeg2 += 2 * kDigitOfPeg[2] * power(pair);
  std::deque<int> next{0, allOnPeg2};  // 0: all on peg 3
  left[0] = 0;
  left[static_cast<std::size_t>(allOnPeg2)] = 0;
  while (!next.empty()) {
    const int code = next.front();
    next.pop_front();
    for (int from = 1; from <= 3; ++from) {
      for (int to = 1; to <= 3; ++to) {
        const int after = moved(code, pairs, from, to);
        if (after < 0 || left[static_cast<std::size_t>(after)] >= 0) continue;
        left[static_cast<std::size_t>(after)] = left[static_cast<std::size_t>(code)] + 1;
        next.push_back(after);
      }
    }
  }
  return left;
}

int distance(int code, int pairs) {
  static const std::array<std::vector<int>, 5> kLeft = {
      std::vector<int>{}, distancesFor(1), distancesFor(2), distancesFor(3), distancesFor(4)};
  return kLeft[static_cast<std::size_t>(pairs)][static_cast<std::size_t>(code)];
}

// The first move, in the order of the pegs (sources fromFirst to fromLast, then destinations),
// that leaves one move fewer to go.
std::optional<Move> firstMoveDown(const state::Puzzle& g, int fromFirst, int fromLast) {
  const int code = positionCode(g, g.EN);
  if (code < 0) return std::nullopt;
  const int pairs = g.EN / 2;
  const int left = distance(code, pairs);
  if (left <= 0) return std::nullopt;
  for (int from = fromFirst; from <= fromLast; ++from) {
    for (int to = 1; to <= 3; ++to) {
      const int after = moved(code, pairs, from, to);
      if (after >= 0 && distance(after, pairs) == left - 1) return Move{from, to};
    }
  }
  return std::nullopt;
}

std::string filled(std::string text, texts::Language language, Move move, int left) {
  text = texts::filled(text, "{from}", texts::number(language, move.from));
  text = texts::filled(text, "{to}", texts::number(language, move.to));
  text = texts::filled(text, "{left}", texts::number(language, left));
  return texts::filled(text, "{s}", left == 1 ? "" : "s");
}

// A line of the hint and the line under it, in the game's language, and the line a listener is
// told (a move in words, not an arrow); a move's filled in.
struct HintLine {
  console::PanelLine shown;
  std::string said;
};
HintLine line(const state::Puzzle& g, Text text, Text under, Move move = {}, int left = 0) {
  // The line under is the English one, under the Japanese.
  HintLine out{{filled(std::string(g.text(text)), g.language, move, left),
                filled(std::string(g.text(under)), texts::Language::English, move, left)},
               {}};
  if (text != Text::HintNext && text != Text::HintThen) {
    out.said = out.shown.text;
    return out;
  }
  out.said =
      filled(std::string(g.text(text == Text::HintNext ? Text::SaidHintNext : Text::SaidHintThen)),
             g.language, move, left);
  return out;
}

std::vector<HintLine> hintLines(const state::Puzzle& g, std::optional<Wait> wait) {
  if (wait == Wait::DiscCount)
    return {line(g, Text::HintAfterDiscCount, Text::HintAfterDiscCountUnder)};
  if (wait == Wait::Replay || wait == Wait::Paused)
    return {line(g, Text::HintNotInReplay, Text::HintNotInReplayUnder)};
  const std::optional<int> left = movesToGo(g);
  if (!left) return {line(g, Text::HintNotNow, Text::HintNotNowUnder)};
  // A disc is lifted while it is drawn in the lifted colour at the destination prompt.
  const bool lifted = wait == Wait::Destination && g.C == 7 && g.B >= 1 && g.B <= 3;
  if (lifted) {
    if (const auto move = bestMoveFrom(g, g.B))
      return {line(g, Text::HintNext, Text::HintNextUnder, *move, *left)};
    const HintLine putBack = line(g, Text::HintPutBack, Text::HintPutBackUnder);
    if (*left == 0)
      return {putBack, line(g, Text::HintStaysFinished, Text::HintStaysFinishedUnder)};
    return {putBack, line(g, Text::HintThen, Text::HintThenUnder, *bestMove(g), *left)};
  }
  if (*left == 0) return {line(g, Text::HintFinished, Text::HintFinishedUnder)};
  return {line(g, Text::HintNext, Text::HintNextUnder, *bestMove(g), *left)};
}

}  // namespace

std::optional<int> movesToGo(const state::Puzzle& g) {
  const int code = positionCode(g, g.EN);
  if (code < 0) return std::nullopt;
  return distance(code, g.EN / 2);
}

std::optional<Move> bestMove(const state::Puzzle& g) {
  return firstMoveDown(g, 1, 3);
}

std::optional<Move> bestMoveFrom(const state::Puzzle& g, int from) {
  return firstMoveDown(g, from, from);
}

console::Panel hintPanel(const state::Puzzle& g, std::optional<Wait> wait) {
  console::Panel panel{
      std::string(g.text(Text::HintTitle)), {}, std::string(g.text(Text::HintClosing)), kHintPlace};
  // A listener hears the game's language only.
  panel.said.emplace_back(g.text(Text::SaidHintTitle));
  for (HintLine& hint : hintLines(g, wait)) {
    panel.lines.push_back(std::move(hint.shown));
    panel.said.push_back(std::move(hint.said));
  }
  panel.said.emplace_back(g.text(Text::SaidHintClosing));
  panel.closed = g.text(Text::SaidHintClosed);
  return panel;
}

}  // namespace play

// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "keep/kept_game.h"

#include <algorithm>
#include <utility>

namespace keep {

namespace {

// Turns a game into its line-based text and back, and decides when a changed position is handed on
// to be stored. parse() takes the text apart through Lines, checks header, disc count and move
// count, then replays the moves on a starting tower, so the position it returns was reached by
// moves the rules accept. The first fault ends it, with no partial game. Keeper::positionKept()
// goes the other way, from the live puzzle through keptGame() and format() to the store callback.
constexpr std::string_view kHeader = "netta game ";
constexpr int kVersion = 1;

// Splits the text into lines, each ended by a line feed.
class Lines {
 public:
  // Keeps a view, not a copy: the text must outlive this object and the lines it hands out.
  explicit Lines(std::string_view text) : rest_(text) {}
  // The next line without its line feed; nullopt at the end or when the last line has none.
  std::optional<std::string_view> next() {
    const std::size_t end = rest_.find('\n');
    // Leaving an unended line unread makes a move cut off in its middle, or just before its line
    // feed, count as "cut short".
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    ++number_;
    return line;
  }
  // Looks at the raw remainder, so a tail without a line feed, which next() would not hand out,
  // still counts as text left over.
  bool atEnd() const { return rest_.empty(); }
  int number() const { return number_; }

 private:
  std::string_view rest_;
  int number_ = 0;
};

// A whole number in plain digits as format() writes it (no sign, no blanks, no leading zero);
// any number past every limit reads as kTooLarge.
constexpr long long kTooLarge = 10'000'000'000;
std::optional<long long> number(std::string_view text) {
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Capping at each digit keeps the product at most 100000000009, so no length of input
    // overflows. Eleven nines end as 10000000000.
    value = std::min(value * 10 + (c - '0'), kTooLarge);
  }
  return value;
}

// The number after `name` and one blank on a line of its own.
std::optional<long long> field(std::string_view line, std::string_view name) {
  // The length is tested first, so the index of the blank is in range. A second blank is refused
  // by number().
  if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ' ')
    return std::nullopt;
  return number(line.substr(name.size() + 1));
}

// Counts the lines already handed out, so call it after next() has given the line at fault.
std::string at(const Lines& lines, std::string_view what) {
  return "line " + std::to_string(lines.number()) + ": " + std::string(what);
}

constexpr std::string_view kNotTwoPegs = "a move must be two different pegs, 1 to 3";

// The fault of a move line the rules refuse.
std::string_view moveFault(state::Reason reason) {
  switch (reason) {
    case state::Reason::EmptySource:
      return "a move from an empty peg";
    case state::Reason::DoesNotFit:
      return "a larger disc onto a smaller one";
    case state::Reason::Ok:
    case state::Reason::NotAPeg:
    case state::Reason::SamePeg:
      break;
  }
  return kNotTwoPegs;
}

ReadResult faulty(std::string fault) {
  return {std::nullopt, std::move(fault)};
}

}  // namespace

KeptGame keptGame(const state::Puzzle& g) {
  KeptGame game{g.EN, {}, static_cast<const state::Pegs&>(g)};
  game.moves.reserve(static_cast<std::size_t>(g.IDS));
  for (int move = 1; move <= g.IDS; ++move)
    game.moves.push_back({g.IDO.at(move, 0), g.IDO.at(move, 1)});
  return game;
}

// The position is left out, since parse() rebuilds it. Each move takes four bytes, which
// kMaxTextSize relies on, and a peg must be a single digit.
std::string format(const KeptGame& game) {
  std::string text = std::string(kHeader) + std::to_string(kVersion) + "\ndiscs " +
                     std::to_string(game.discs) + "\nmoves " + std::to_string(game.moves.size()) +
                     "\n";
  for (const auto& [from, to] : game.moves) {
    text += static_cast<char>('0' + from);
    text += ' ';
    text += static_cast<char>('0' + to);
    text += '\n';
  }
  return text;
}

ReadResult parse(std::string_view text) {
  if (text.size() > kMaxTextSize) return faulty("too large to be a kept game");
  Lines lines(text);
  const auto header = lines.next();
  if (!header || header->substr(0, kHeader.size()) != kHeader) return faulty("not a kept game");
  const auto version = number(header->substr(kHeader.size()));
  if (!version) return faulty("not a kept game");
  // Tested before the other lines are read, so a text of another version is reported as that and
  // not as a layout fault.
  if (*version != kVersion)
    return faulty("format version " + std::to_string(*version) + ", this game reads version " +
                  std::to_string(kVersion));

  const auto discsLine = lines.next();
  if (!discsLine) return faulty("cut short");
  const auto discs = field(*discsLine, "discs");
  if (!discs) return faulty(at(lines, "expected the disc count"));
  if (!state::isDiscCount(*discs)) return faulty(at(lines, "the disc count must be 2, 4, 6 or 8"));

  const auto countLine = lines.next();
  if (!countLine) return faulty("cut short");
  const auto count = field(*countLine, "moves");
  if (!count) return faulty(at(lines, "expected the number of moves"));
  // Bounds the reserve() below, so a count alone cannot ask for a huge allocation. Exactly 100000
  // passes.
  if (*count > kMaxMoves)
    return faulty(at(lines, "more than " + std::to_string(kMaxMoves) + " moves"));

  KeptGame game{static_cast<int>(*discs), {}, state::startingTower(static_cast<int>(*discs))};
  game.moves.reserve(static_cast<std::size_t>(*count));
  for (long long move = 1; move <= *count; ++move) {
    const auto line = lines.next();
    if (!line)
      return faulty("cut short: " + std::to_string(move - 1) + " of " + std::to_string(*count) +
                    " moves");
    // The length test guards the three indexes. A line ending in a carriage return has four
    // characters and is refused.
    if (line->size() != 3 || (*line)[1] != ' ') return faulty(at(lines, kNotTwoPegs));
    // Any other character than a digit from 1 to 3 is no peg.
    const int from = (*line)[0] - '0', to = (*line)[2] - '0';
    if (const state::Verdict verdict = state::judge(game.position, from, to); !verdict.ok())
      return faulty(at(lines, moveFault(verdict.reason)));
    state::moveTop(game.position, from, to);
    game.moves.push_back({from, to});
  }
  // Without this, a move count lower than the lines that follow would silently drop moves.
  if (!lines.atEnd()) return faulty("text after the last move");
  return {std::move(game), {}};
}

bool solved(const KeptGame& game) {
  return state::solved(game.position, game.discs);
}

Keeper::Keeper(Store store, const std::optional<KeptGame>& resumed, std::function<void()> tooLong)
    : store_(std::move(store)), tooLong_(std::move(tooLong)) {
  // With the resumed game's mark in place, a first call on the unchanged position stores nothing,
  // while taking back to zero moves is stored.
  if (resumed) {
    kept_ = Mark{resumed->discs, resumed->moves.size(),
                 resumed->moves.empty() ? std::array<int, 2>{} : resumed->moves.back()};
  }
}

Keeper::Mark Keeper::markOf(const state::Puzzle& g) {
  // A negative IDS counts as no moves, so the cast cannot wrap and no history row is read.
  const int moves = std::max(g.IDS, 0);
  return {g.EN, static_cast<std::size_t>(moves),
          moves == 0 ? std::array<int, 2>{} : std::array{g.IDO.at(moves, 0), g.IDO.at(moves, 1)}};
}

void Keeper::positionKept(const state::Puzzle& g) {
  if (!kept_ && g.IDS == 0) return;
  // kept_ is left alone here: going to 100001 moves and back to 100000 finds the same mark and
  // stores nothing, while one more take back stores again.
  if (g.IDS > kMaxMoves) {
    if (!toldTooLong_ && tooLong_) tooLong_();
    toldTooLong_ = true;
    return;
  }
  const Mark mark = markOf(g);
  if (mark == kept_) return;
  kept_ = mark;
  store_(format(keptGame(g)));
}

}  // namespace keep

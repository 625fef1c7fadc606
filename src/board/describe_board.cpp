#include <algorithm>
#include <string>
#include <string_view>

#include "board/board.h"

namespace board {

namespace {

// The phrases of the board's description, in each language; {peg}, {discs}, {size} and
// {moves} are filled in.
struct BoardWords {
  std::string_view peg;      // one peg and its discs
  std::string_view empty;    // the discs of an empty peg
  std::string_view between;  // between the parts
  std::string_view lifted;   // the lifted disc
  std::string_view moves;    // the moves made
};
constexpr BoardWords kJapanese{"棒{peg}：{discs}", "なし", "　", "持ち上げ中：棒{peg}の{size}",
                               "手数：{moves}"};
constexpr BoardWords kEnglish{"peg {peg}: {discs}", "empty", ", ",
                              "lifted: size {size} on peg {peg}", "moves: {moves}"};

std::string fill(std::string_view phrase, std::string_view name, const std::string& value) {
  std::string out(phrase);
  const std::string mark = "{" + std::string(name) + "}";
  for (auto at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size()))
    out.replace(at, mark.size(), value);
  return out;
}

}  // namespace

std::string describeBoard(const state::Puzzle& g, int moves, int liftedPeg, Words words) {
  const BoardWords& w = words == Words::Japanese ? kJapanese : kEnglish;
  // Sizes run from 8 - EN/2 (the smallest) to 7: told from 1.
  const int smallest = 8 - g.EN / 2;
  const auto size = [&](int peg, int level) {
    return std::to_string(g.BJO[peg][level] - smallest + 1);
  };
  std::string out;
  for (int peg = 1; peg <= 3; ++peg) {
    std::string discs;
    for (int level = 1; level <= g.BES[peg] && level <= 8; ++level)
      discs += (discs.empty() ? "" : " ") + size(peg, level);
    if (peg > 1) out += w.between;
    out += fill(fill(w.peg, "peg", std::to_string(peg)), "discs",
                discs.empty() ? std::string(w.empty) : discs);
  }
  if (liftedPeg >= 1 && liftedPeg <= 3 && g.BES[liftedPeg] >= 1) {
    out += w.between;
    out += fill(fill(w.lifted, "peg", std::to_string(liftedPeg)), "size",
                size(liftedPeg, std::min(g.BES[liftedPeg], 8)));
  }
  out += w.between;
  out += fill(w.moves, "moves", std::to_string(moves));
  return out;
}

void tellBoard(state::Puzzle& g, int moves, int liftedPeg) {
  g.con.describePicture(describeBoard(g, moves, liftedPeg));
}

}  // namespace board

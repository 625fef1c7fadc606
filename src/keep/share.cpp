// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "keep/share.h"

#include <algorithm>
#include <utility>

#include "state/rules.h"

namespace keep {

namespace {

// Writes a game as one compact string and reads such a string, alone or in an address, back into a
// game. readShare() strips blanks and any address part, then passes text starting with a digit or
// '-' to readForm1(), which replays the moves on a starting tower. A refusal travels as a
// ShareFault with a place, and shareFaultLine() turns the two into a sentence for the player.
constexpr std::string_view kFragment = "game=";

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isPeg(char c) {
  return c >= '1' && c <= '3';
}

// The text without the blanks and line ends a paste or a file brings around it.
std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // A character that is not blank exists by now, so the second search cannot fail.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

ShareRead refused(ShareFault fault, std::size_t place = 0) {
  return {std::nullopt, fault, place};
}

ShareFault moveFault(state::Reason reason) {
  switch (reason) {
    case state::Reason::EmptySource:
      return ShareFault::EmptySource;
    case state::Reason::DoesNotFit:
      return ShareFault::DoesNotFit;
    case state::Reason::SamePeg:
      return ShareFault::SamePeg;
    case state::Reason::Ok:
    case state::Reason::NotAPeg:  // the characters were read as pegs already
      break;
  }
  return ShareFault::BadCharacter;
}

// Form 1: `text` starts with a digit or '-'.
ShareRead readForm1(std::string_view text) {
  // The size test must come first to guard both indexes. "12-" fails on its second character, but
  // the place told is still 1.
  if (text.size() < 2 || text[1] != '-' || !state::isDiscCount(text[0] - '0'))
    return refused(ShareFault::BadCount, 1);
  KeptGame game{text[0] - '0', {}, state::startingTower(text[0] - '0')};
  constexpr std::size_t kFirst = 2;  // where the moves start
  // `at` is the zero-based index of a source digit: in "4-1213" the moves start at 2 and 4.
  // Character places add 1 to it.
  for (std::size_t at = kFirst; at < text.size(); at += 2) {
    const std::size_t move = (at - kFirst) / 2 + 1;
    if (!isPeg(text[at])) return refused(ShareFault::BadCharacter, at + 1);
    // Must precede the read of text[at + 1]. "4-121" stops here with place 5, while "4-124" has
    // already been refused as a bad character at 5.
    if (at + 1 == text.size()) return refused(ShareFault::OddDigits, at + 1);
    if (!isPeg(text[at + 1])) return refused(ShareFault::BadCharacter, at + 2);
    // Ends the loop at move 100001 however long the text is, before that move is judged or stored.
    if (move > static_cast<std::size_t>(kMaxMoves)) return refused(ShareFault::TooManyMoves, move);
    const int from = text[at] - '0', to = text[at + 1] - '0';
    // Judging comes before moveTop(), which changes the position the next move is judged on.
    // "4-21" is refused as EmptySource at move 1.
    if (const state::Verdict verdict = state::judge(game.position, from, to); !verdict.ok())
      return refused(moveFault(verdict.reason), move);
    state::moveTop(game.position, from, to);
    game.moves.push_back({from, to});
  }
  return {std::move(game), ShareFault::None, 0};
}

}  // namespace

// Pegs must be single digits, as nothing separates them. Six moves on 4 discs give 14 characters.
std::string shareText(const KeptGame& game) {
  std::string text = std::to_string(game.discs) + "-";
  text.reserve(text.size() + 2 * game.moves.size());
  for (const auto& [from, to] : game.moves) {
    text += static_cast<char>('0' + from);
    text += static_cast<char>('0' + to);
  }
  return text;
}

ShareRead readShare(std::string_view textOrAddress) {
  std::string_view text = trimmed(textOrAddress);
  // What stands before the first '#' is not examined, so an address of any site will do.
  if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) {
    // An address: its fragment must be the game.
    text.remove_prefix(hash + 1);
    if (text.substr(0, kFragment.size()) != kFragment) return refused(ShareFault::NotAShare);
    text.remove_prefix(kFragment.size());
  }
  // Catches both blank input and a bare "#game=", and guards the text[0] reads below.
  if (text.empty()) return refused(ShareFault::Empty);
  if ((text[0] >= '0' && text[0] <= '9') || text[0] == '-') return readForm1(text);
  // "Ab-3" is told as a later form, but "game.txt" is not a share because of its dot, nor is
  // "game=4-" without the '#', because of '='.
  const bool inEveryForm = std::all_of(text.begin(), text.end(), [](char c) {
    return isLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
  return refused(isLetter(text[0]) && inEveryForm ? ShareFault::LaterForm : ShareFault::NotAShare);
}

std::string shareFaultLine(texts::Language language, const ShareRead& read) {
  using texts::Text;
  Text line = Text::ShareEmptyLine;
  switch (read.fault) {
    case ShareFault::None:
      return {};
    case ShareFault::Empty:
      line = Text::ShareEmptyLine;
      break;
    case ShareFault::NotAShare:
      line = Text::ShareNotAShareLine;
      break;
    case ShareFault::LaterForm:
      line = Text::ShareLaterFormLine;
      break;
    case ShareFault::BadCount:
      line = Text::ShareBadCountLine;
      break;
    case ShareFault::BadCharacter:
      line = Text::ShareBadCharacterLine;
      break;
    case ShareFault::OddDigits:
      line = Text::ShareOddDigitsLine;
      break;
    case ShareFault::TooManyMoves:
      line = Text::ShareTooManyMovesLine;
      break;
    case ShareFault::EmptySource:
      line = Text::ShareEmptySourceLine;
      break;
    case ShareFault::DoesNotFit:
      line = Text::ShareDoesNotFitLine;
      break;
    case ShareFault::SamePeg:
      line = Text::ShareSamePegLine;
      break;
  }
  // The cast fits: the largest place readShare() gives is 200004, the destination digit of move
  // 100001.
  const std::string place = texts::number(language, static_cast<int>(read.place));
  return texts::filled(texts::filled(texts::text(language, line), "{place}", place), "{moves}",
                       texts::number(language, kMaxMoves));
}

}  // namespace keep

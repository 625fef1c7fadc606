// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// libFuzzer target: each input is a shared text or an address. What is read as a game must
// come back the same from its own text, and playing it must keep the puzzle's rules and
// picture; everything else must be refused with a line in both languages and a place inside
// the text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "keep/share.h"
#include "support/game_fixture.h"

namespace {

// Where a fault's place may be: a character of the text, a move of it, or none.
bool placeFits(const keep::ShareRead& read, std::size_t size) {
  switch (read.fault) {
    case keep::ShareFault::BadCount:
    case keep::ShareFault::BadCharacter:
    case keep::ShareFault::OddDigits:
      return read.place >= 1 && read.place <= size;
    case keep::ShareFault::TooManyMoves:
    case keep::ShareFault::EmptySource:
    case keep::ShareFault::DoesNotFit:
    case keep::ShareFault::SamePeg:
      return read.place >= 1 && read.place <= size / 2;
    case keep::ShareFault::None:
    case keep::ShareFault::Empty:
    case keep::ShareFault::NotAShare:
    case keep::ShareFault::LaterForm:
      break;
  }
  return read.place == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const keep::ShareRead read = keep::readShare(text);
  const char* fault = nullptr;
  if (read.game.has_value() != (read.fault == keep::ShareFault::None)) {
    fault = "a game with a fault, or neither";
  } else if (!read.game) {
    if (keep::shareFaultLine(texts::Language::English, read).empty() ||
        keep::shareFaultLine(texts::Language::Japanese, read).empty())
      fault = "refused without a line";
    else if (!placeFits(read, size))
      fault = "a place outside the text";
  } else if (keep::readShare(keep::shareText(*read.game)).game != read.game) {
    fault = "read other than its own text";
  } else {
    testing_support::GameRun run;
    run.keeping.resume = read.game;
    run.run();
    if (!testing_support::checkState(run.g).empty() ||
        !testing_support::checkPicture(run.g).empty() || keep::keptGame(run.g) != *read.game)
      fault = "the game opened breaks the rules";
  }
  if (fault) {
    std::fprintf(stderr, "fault: %s\n", fault);
    std::abort();
  }
  return 0;
}

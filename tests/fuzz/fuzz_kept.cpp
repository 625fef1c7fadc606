// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// libFuzzer target: each input is the text of a kept game. What is read as a game must be
// exactly the text the game writes for it, and playing on from it must keep the puzzle's rules
// and picture; everything else must be refused with a reason.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "keep/kept_game.h"
#include "support/game_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const keep::ReadResult read = keep::parse(text);
  const char* fault = nullptr;
  if (!read.game && read.fault.empty()) fault = "refused without a reason";
  if (read.game && keep::format(*read.game) != text) fault = "read other than written";
  if (read.game && !fault) {
    testing_support::GameRun run;
    run.keeping.resume = read.game;
    run.run();
    if (!testing_support::checkState(run.g).empty() ||
        !testing_support::checkPicture(run.g).empty() || keep::keptGame(run.g) != *read.game)
      fault = "the game played on breaks the rules";
  }
  if (fault) {
    std::fprintf(stderr, "fault: %s\n", fault);
    std::abort();
  }
  return 0;
}

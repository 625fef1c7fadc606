// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Escape, BackSpace, Tab and Delete have key texts of their own, and every wait treats them
// as the non-digits they are: exactly as a letter there, which the other tests pin down.
#include <gtest/gtest.h>

#include <vector>

#include "support/game_fixture.h"

namespace {

using testing_support::GameRun;

std::vector<console::PaletteIndex> picture(const GameRun& run) {
  std::vector<console::PaletteIndex> out(console::kPlaneWidth * console::kPlaneHeight);
  run.screen().compose(
      std::span<console::PaletteIndex, console::kPlaneWidth * console::kPlaneHeight>(out));
  return out;
}

struct Wait {
  const char* name;
  const char* before;  // keys that reach the wait
  const char* after;   // keys typed after the control key
  std::size_t beeps;   // when the script runs out
  int moves;           // IDS then
};

TEST(ControlKeys, ActAsAnyNonDigitAtEveryWait) {
  const Wait waits[] = {
      // Refused: the question is shown again with a beep.
      {"disc-count question", "", "", 2, 0},
      // Ignored silently.
      {"first prompt", "4", "", 2, 0},
      // The disc goes back; the next prompt beeps.
      {"destination prompt", "41", "", 4, 0},
      // Taken at a step's end and discarded: the replay plays on to its end.
      {"replay", "4125", "", 5, 1},
      // Discarded while paused; Space still resumes.
      {"paused replay",
       "41213"
       "5 ",
       " ", 8, 2},
  };
  const char* const keys[] = {"\x1b", "\b", "\t", "\x7f"};
  for (const Wait& wait : waits) {
    GameRun letter(std::string(wait.before) + "x" + wait.after);
    letter.run();
    EXPECT_EQ(letter.beeps(), wait.beeps) << wait.name << " with a letter";
    EXPECT_EQ(letter.g.IDS, wait.moves) << wait.name << " with a letter";
    for (const char* key : keys) {
      GameRun run(std::string(wait.before) + key + wait.after);
      run.run();
      const std::string what = std::string(wait.name) + ", key " + std::to_string(key[0]);
      EXPECT_EQ(run.beeps(), wait.beeps) << what;
      EXPECT_EQ(run.g.IDS, wait.moves) << what;
      EXPECT_EQ(run.g.BES, letter.g.BES) << what;
      EXPECT_TRUE(picture(run) == picture(letter)) << what;
    }
  }
}

}  // namespace

// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Golden games: each key script drives the whole program, in Japanese and in English; its final
// screen text, a hash of the graphics plane and the beep log must match the committed file in
// tests/golden/ (NAME.txt, and NAME_en.txt for English). After an intended change, accept new
// goldens with:
//   NETTA_ACCEPT_GOLDENS=1 build/release/tests/game_tests --gtest_filter='*Golden*'
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/game_fixture.h"

namespace {

using namespace std::chrono_literals;
using testing_support::GameRun;

struct GoldenCase {
  const char* name;
  const char* keys;
  texts::Language language = texts::Language::Japanese;
};

std::string record(GameRun& run, console::ProgramEnd::Reason reason) {
  std::ostringstream out;
  out << "end: " << (reason == console::ProgramEnd::Reason::Quit ? "quit" : "script done")
      << "\nmoves: " << run.g.IDS << "\ntext colour: " << int{run.screen().textColour()}
      << "\nscreen:\n";
  for (int row = 0; row < console::kRows; ++row)
    out << '|' << run.screen().rowText(row) << "|\n";
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the graphics plane
  for (int y = 0; y < console::kPlaneHeight; ++y) {
    for (int x = 0; x < console::kPlaneWidth; ++x)
      hash = (hash ^ run.pixel(x, y)) * 1099511628211ull;
  }
  out << "graphics hash: " << std::hex << hash << std::dec << "\nbeeps at (us of virtual time):";
  for (const auto& at : run.backend.beeps()) {
    out << ' '
        << std::chrono::duration_cast<std::chrono::microseconds>(at.time_since_epoch()).count();
  }
  out << "\n";
  return out.str();
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, GameMatchesItsGolden) {
  const GoldenCase& c = GetParam();
  GameRun run(c.keys);
  run.g.language = c.language;
  const std::string got = record(run, run.run());
  const bool english = c.language == texts::Language::English;
  const std::string path =
      std::string(NETTA_GOLDEN_DIR) + "/" + c.name + (english ? "_en" : "") + ".txt";
  if (std::getenv("NETTA_ACCEPT_GOLDENS") != nullptr) {
    std::ofstream(path) << got;
    GTEST_SKIP() << "accepted " << path;
  }
  std::ifstream file(path);
  ASSERT_TRUE(file) << "no golden at " << path << " (accept with NETTA_ACCEPT_GOLDENS=1)";
  std::stringstream expected;
  expected << file.rdbuf();
  EXPECT_EQ(got, expected.str()) << "differs from " << path;
}

const GoldenCase kGames[] = {
    // Refused counts, a cancelled lift, 8 discs solved in 30 moves on peg 3, then 4.
    GoldenCase{"eight_discs_least_moves",
               "x0\r8"
               "10"
               "121213132323121231313232121213132323212131312323121213132323"
               "4"},
    // Two discs: a refused destination, a detour, solved on peg 2 in 4, take back, replay.
    GoldenCase{"two_discs_take_back_and_replay",
               "2"
               "1312"
               "1332"
               "12"
               "3212"
               "6"
               "5"},
    // Six discs part played, restarted, a new count, then quit.
    GoldenCase{"restart_new_count_quit",
               "6"
               "1213"
               "7"
               "1312"
               "8"
               "4"
               "12"
               "9"},
    // Two discs solved in 3 moves: the rating for more moves than needed.
    GoldenCase{"two_discs_more_moves",
               "2"
               "131232"},
    // The same game replayed and paused after its first step.
    GoldenCase{"paused_replay",
               "2"
               "131232"
               "5 "},
};

std::vector<GoldenCase> inEnglish() {
  std::vector<GoldenCase> games(std::begin(kGames), std::end(kGames));
  for (GoldenCase& game : games)
    game.language = texts::Language::English;
  return games;
}

INSTANTIATE_TEST_SUITE_P(Games, Golden, ::testing::ValuesIn(kGames),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(English, Golden, ::testing::ValuesIn(inEnglish()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

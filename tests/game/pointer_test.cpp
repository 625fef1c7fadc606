// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Pointer play: which key a press at each part of the picture types, and that a game played by
// presses runs exactly as the same game typed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "board/board.h"
#include "support/case_name.h"
#include "support/game_fixture.h"

namespace {

using console::Point;
using testing_support::composedFrame;
using testing_support::GameRun;

struct PressCase {
  const char* what;
  double x, y;
  const char* key;
};

class PressAt : public ::testing::TestWithParam<PressCase> {};

TEST_P(PressAt, TypesTheKeyOfThatPart) {
  const PressCase& c = GetParam();
  EXPECT_EQ(board::pointerKey({c.x, c.y}), c.key) << c.what << " (" << c.x << "," << c.y << ")";
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Picture, PressAt,
    ::testing::Values(
        // Each peg's column of the field: the peg, the discs' reach, the base, the plate.
        PressCase{"peg 1", 88, 200, "1"}, PressCase{"peg 2", 248, 200, "2"},
        PressCase{"peg 3", 408, 200, "3"}, PressCase{"above peg 1 in the field", 88, 50, "1"},
        PressCase{"field's left edge", 4, 200, "1"},
        PressCase{"size-7 disc's left end", 18, 290, "1"},
        PressCase{"peg 1's last column", 167.9, 100, "1"},
        PressCase{"peg 2's first column", 168, 100, "2"},
        PressCase{"peg 2's last column", 327, 100, "2"},
        PressCase{"peg 3's first column", 328, 100, "3"},
        PressCase{"field's right edge", 520.5, 200, "3"},
        PressCase{"base under peg 2", 300, 310, "2"}, PressCase{"plate 1", 88, 340, "1"},
        PressCase{"plate 3", 408, 345, "3"}, PressCase{"field's bottom edge", 248, 395, "2"},
        // The menu's lines with an operation, across the panel.
        PressCase{"menu 5", 560, 320, "5"}, PressCase{"menu 6", 600, 340, "6"},
        PressCase{"menu 7 at the panel's left", 528, 355, "7"}, PressCase{"menu 8", 639, 370, "8"},
        PressCase{"menu 9", 560, 399, "9"}, PressCase{"menu 5's top row", 560, 317, "5"},
        PressCase{"menu 6's top row", 560, 334, "6"},
        // Where no key acts.
        PressCase{"title box", 50, 20, ""}, PressCase{"credit", 200, 40, ""},
        PressCase{"background above the field", 300, 49, ""},
        PressCase{"left of the field", 3, 200, ""}, PressCase{"below the field", 100, 396, ""},
        PressCase{"between field and panel", 524, 300, ""}, PressCase{"menu heading", 560, 305, ""},
        PressCase{"prompt panel", 600, 100, ""},
        PressCase{"menu 5's row left of the panel", 527, 320, ""},
        PressCase{"off the picture, right", 640, 320, ""},
        PressCase{"off the picture, below", 560, 400, ""},
        PressCase{"off the picture, left", -1, 200, ""}, PressCase{"not a number", kNaN, 200, ""},
        PressCase{"no number at all", 88, kNaN, ""}),
    [](const auto& info) { return testing_support::caseName(info.param.what); });

void expectSameGame(const GameRun& pressed, const GameRun& typed) {
  for (int row = 0; row < console::kRows; ++row)
    EXPECT_EQ(pressed.screen().rowText(row), typed.screen().rowText(row)) << "row " << row;
  EXPECT_EQ(composedFrame(pressed.screen()), composedFrame(typed.screen()));
  EXPECT_EQ(pressed.beeps(), typed.beeps());
  EXPECT_EQ(pressed.g.IDS, typed.g.IDS);
  EXPECT_EQ(pressed.g.BES, typed.g.BES);
}

// A 2-disc game with a refused destination, a take back, the solving move and a replay: once
// typed, once pressed on different parts of the pegs and the menu, with presses where no key
// acts in between.
TEST(PointerPlay, AGamePressedRunsAsTheSameGameTyped) {
  GameRun typed("2121136125");
  typed.run();
  ASSERT_EQ(typed.g.BES[2], 2);  // solved on peg 2, then replayed
  ASSERT_NE(typed.screen().rowText(5).find("おめでとう"), std::string::npos);

  GameRun pressed("2");
  for (const Point at : std::vector<Point>{
           {88, 200},   // 1: peg 1
           {50, 20},    // the title: nothing
           {248, 392},  // 2: the field under plate 2
           {100, 310},  // 1: the base under peg 1
           {88, 120},   // 1: the lifted disc's own peg, refused with a beep
           {600, 100},  // the prompt panel: nothing
           {408, 345},  // 3: plate 3
           {600, 340},  // 6: take back, on the menu
           {30, 290},   // 1
           {240, 55},   // 2: the top of peg 2's column
           {560, 320},  // 5: replay, on the menu
       }) {
    pressed.backend.press(at);
  }
  pressed.run();
  expectSameGame(pressed, typed);
}

// Presses join the typed keys in the order they came.
TEST(PointerPlay, PressesAndKeysKeepTheirOrder) {
  GameRun typed("4131");
  typed.run();
  GameRun mixed("4");
  mixed.backend.press({88, 300});  // 1
  mixed.backend.type("3");
  mixed.backend.press({560, 600});  // off the picture: nothing
  mixed.backend.press({100, 340});  // 1
  mixed.run();
  expectSameGame(mixed, typed);
}

// With the key guide open, a press that types a key closes it (that key goes nowhere), and one
// where no key acts leaves it open.
TEST(PointerPlay, APressThatTypesAKeyClosesTheKeyGuide) {
  GameRun typed("412");
  typed.run();
  GameRun guided("4");
  guided.backend.add({console::kGuideKey});
  guided.backend.press({50, 20});   // the title: the guide stays
  guided.backend.press({88, 200});  // 1: closes the guide, and goes nowhere
  guided.backend.type("12");
  guided.run();
  expectSameGame(guided, typed);
}

}  // namespace

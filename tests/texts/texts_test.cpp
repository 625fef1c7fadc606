// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The texts in both languages: every text is there in each, each fits the cells where it is
// printed, and an English game shows its texts in the same places as the Japanese one, cleared
// at the same moments, never over the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "console/font.h"
#include "console/panel.h"
#include "play/prompt_panel.h"
#include "play/wait.h"
#include "support/game_fixture.h"
#include "texts/texts.h"

namespace {

using testing_support::GameRun;
using texts::Language;
using texts::Text;

constexpr Language kLanguages[] = {Language::Japanese, Language::English};

const char* nameOf(Language language) {
  return language == Language::English ? "English" : "Japanese";
}

int width(Language language, Text name) {
  return console::textWidth(texts::text(language, name));
}

// The texts that are empty in one language by design: the English turn line has its word
// before the number, the Japanese after it; the Latin name is for readers of English; the
// English key guide has no second line under each of its lines.
bool mayBeEmpty(Language language, Text name) {
  if (language == Language::Japanese)
    return name == Text::LatinName || name == Text::TurnBefore || name == Text::StepBefore;
  switch (name) {
    case Text::TurnAfter:
    case Text::StepAfter:
    case Text::CountAfter:
    case Text::GuideDiscCountUnder:
    case Text::GuideLiftUnder:
    case Text::GuideOperationsUnder:
    case Text::GuideMoreOperationsUnder:
    case Text::GuidePutUnder:
    case Text::GuidePutBackUnder:
    case Text::GuidePauseUnder:
    case Text::GuideStopUnder:
    case Text::GuideGoOnUnder:
    case Text::GuideHintUnder:
    case Text::HintNextUnder:
    case Text::HintPutBackUnder:
    case Text::HintThenUnder:
    case Text::HintFinishedUnder:
    case Text::HintStaysFinishedUnder:
    case Text::HintAfterDiscCountUnder:
    case Text::HintNotInReplayUnder:
    case Text::HintNotNowUnder:
      return true;
    default:
      return false;
  }
}

TEST(Texts, EveryTextIsThereInBothLanguages) {
  for (int i = 0; i < texts::kTextCount; ++i) {
    const auto name = static_cast<Text>(i);
    bool somewhere = false;
    for (const Language language : kLanguages) {
      const bool empty = texts::text(language, name).empty();
      somewhere = somewhere || !empty;
      EXPECT_TRUE(!empty || mayBeEmpty(language, name)) << nameOf(language) << " text " << i;
    }
    EXPECT_TRUE(somewhere) << "text " << i << " is empty in every language";
  }
  // English is printable ASCII, except the game's name in its Japanese form (the title, and
  // the window's title beside the Latin one), the full-width peg numbers on their plates and
  // the hint's arrow.
  for (int i = 0; i < texts::kTextCount; ++i) {
    const auto name = static_cast<Text>(i);
    if (name == Text::Title || name == Text::WindowTitle || name == Text::Peg1 ||
        name == Text::Peg2 || name == Text::Peg3 || name == Text::HintNext ||
        name == Text::HintThen)
      continue;
    for (const unsigned char ch : texts::text(Language::English, name))
      EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "English text " << i;
  }
}

// Either key closes either panel, as does a typing key: both panels say so alike, and the
// bilingual panels carry the English panels' own words after the Japanese.
TEST(Texts, BothPanelsCloseWithTheSameWordsInEachLanguage) {
  for (const Language language : kLanguages) {
    const std::string_view guide = texts::text(language, Text::GuideClosing);
    EXPECT_EQ(guide, texts::text(language, Text::HintClosing)) << nameOf(language);
    EXPECT_NE(guide.find("F1"), std::string_view::npos) << guide;
    EXPECT_NE(guide.find("F2"), std::string_view::npos) << guide;
  }
  for (const Text name :
       {Text::GuideTitle, Text::GuideClosing, Text::HintTitle, Text::HintClosing}) {
    const std::string_view english = texts::text(Language::English, name);
    const std::string_view bilingual = texts::text(Language::Japanese, name);
    ASSERT_GE(bilingual.size(), english.size());
    EXPECT_EQ(bilingual.substr(bilingual.size() - english.size()), english);
  }
}

// Under each Japanese line of the panels, the English panel's line itself.
TEST(Texts, TheBilingualPanelsEnglishLinesAreTheEnglishPanels) {
  const auto pairs = [](Text first, Text end) {
    std::vector<Text> lines;
    for (int i = static_cast<int>(first); i < static_cast<int>(end); i += 2)
      lines.push_back(static_cast<Text>(i));
    return lines;
  };
  std::vector<Text> lines = pairs(Text::GuideDiscCount, Text::GuideClosing);
  for (const Text name : pairs(Text::HintNext, Text::HintClosing))
    lines.push_back(name);
  for (const Text name : lines) {
    const auto under = static_cast<Text>(static_cast<int>(name) + 1);
    EXPECT_EQ(texts::text(Language::Japanese, under), texts::text(Language::English, name))
        << texts::text(Language::Japanese, name);
  }
}

// Where each text is printed and the last column it may reach there: the end of its area, or
// the last cell that the blanks clearing it reach.
struct Place {
  Text name;
  int column;
  int lastColumn;
};

TEST(Texts, EachTextFitsItsAreaInBothLanguages) {
  using play::kPrompt;
  constexpr int kPromptColumn = kPrompt.firstLine.column;
  // The last column the blanks that clear destination line `line` reach.
  const auto cleared = [](std::size_t line) {
    return kPrompt.destinationLine.column + kPrompt.destinationWidths[line] - 1;
  };
  const Place places[] = {
      // Title box (columns 2 to 19), the background beside it, the credit before the question.
      {Text::TitleRule, 2, 19},
      {Text::Title, 3, 19},
      {Text::LatinName, 22, 79},
      {Text::Credit, 22, 33},
      // The plates: two cells each.
      {Text::Peg1, 10, 11},
      {Text::Peg2, 30, 31},
      {Text::Peg3, 50, 51},
      // The menu and the prompt panel, columns 66 to 79.
      {Text::MenuHeading, 66, 79},
      {Text::Menu5, 68, 79},
      {Text::Menu6, 68, 79},
      {Text::Menu7, 68, 79},
      {Text::Menu8, 68, 79},
      {Text::Menu9, 68, 79},
      {Text::Move1, kPromptColumn, 79},
      {Text::Move2, kPromptColumn, 79},
      {Text::Move3, kPromptColumn, 79},
      {Text::Move4, kPromptColumn, 79},
      {Text::Move5, kPromptColumn, 79},
      // The destination prompt is cleared by blanks as wide as its Japanese lines.
      {Text::Destination1, kPrompt.destinationLine.column, cleared(0)},
      {Text::Destination2, kPrompt.destinationLine.column, cleared(1)},
      {Text::Destination3, kPrompt.destinationLine.column, cleared(2)},
      {Text::Destination4, kPrompt.destinationLine.column, cleared(3)},
      // The replay strip: 44 blanks clear it, on its box (x 50 to 430).
      {Text::ReplayStrip, 8, 51},
      // The key guide's panel: from column 11 to its edge at 71.
      {Text::GuideTitle, 11, 71},
      {Text::GuideClosing, 11, 71},
  };
  for (const Language language : kLanguages) {
    for (const Place& place : places) {
      EXPECT_LE(place.column + width(language, place.name) - 1, place.lastColumn)
          << nameOf(language) << " text " << static_cast<int>(place.name);
    }
    for (int i = static_cast<int>(Text::GuideDiscCount); i < static_cast<int>(Text::GuideClosing);
         ++i)
      EXPECT_LE(11 + width(language, static_cast<Text>(i)) - 1, 71) << nameOf(language) << i;
    // The hint's panel: from column 11 to its edge at 62, a move's marks filled in at their
    // widest (30 moves to go, the most for 8 discs).
    for (int i = static_cast<int>(Text::HintTitle); i <= static_cast<int>(Text::HintClosing); ++i) {
      std::string shown(texts::text(language, static_cast<Text>(i)));
      for (const char* mark : {"{from}", "{to}"})
        shown = texts::filled(shown, mark, texts::number(language, 3));
      shown =
          texts::filled(texts::filled(shown, "{left}", texts::number(language, 30)), "{s}", "s");
      EXPECT_LE(11 + console::textWidth(shown) - 1, 62) << nameOf(language) << i << shown;
    }

    // Texts printed around a number (" 6 ", up to " 300 " for the history's first rows).
    // Count line: on row 2 from column 35, and over the whole question, which it hides.
    const int countLine =
        width(language, Text::CountBefore) + 3 + width(language, Text::CountAfter) + 25;
    EXPECT_LE(35 + countLine - 1, 79) << nameOf(language);
    EXPECT_LE(width(language, Text::DiscCountQuestion), countLine) << nameOf(language);
    // Turn line and the replay's step counter in its place: in the prompt panel.
    EXPECT_LE(kPrompt.turn.column + width(language, Text::TurnBefore) + 5 +
                  width(language, Text::TurnAfter) - 1,
              79)
        << nameOf(language);
    EXPECT_LE(kPrompt.turn.column + width(language, Text::StepBefore) + 5 +
                  width(language, Text::StepAfter) - 1,
              79)
        << nameOf(language);
    // Completion line, with a two-digit count: on the box (x 30 to 500), left of the panel.
    const int rating =
        std::max(width(language, Text::RatingBest), width(language, Text::RatingMore));
    EXPECT_LE(5 + width(language, Text::Congratulation) + 4 + width(language, Text::SolvedIn) +
                  rating - 1,
              61)
        << nameOf(language);
    // The pause mark, on one row under the picture.
    EXPECT_LE(width(language, Text::PauseMark), console::kColumns) << nameOf(language);
  }
}

TEST(Texts, TheKeyGuideShowsEachWaitsLinesInsideItsPanel) {
  for (const Language language : kLanguages) {
    for (const play::Wait wait :
         {play::Wait::DiscCount, play::Wait::FirstPrompt, play::Wait::Destination,
          play::Wait::Replay, play::Wait::Paused}) {
      const console::Panel& guide = play::guidePage(language, wait);
      const auto& lines = guide.lines;
      ASSERT_FALSE(lines.empty()) << nameOf(language) << " guide " << static_cast<int>(wait);
      console::Screen screen;
      console::drawPanel(screen, guide);
      std::string panel;
      for (int row = 5; row <= 18; ++row) {
        panel += screen.rowText(row) + "\n";
        // Nothing outside the panel's columns 8 to 71.
        EXPECT_EQ(screen.text(0, row, 8), std::string(8, ' ')) << row;
        EXPECT_EQ(screen.text(72, row, 8), std::string(8, ' ')) << row;
      }
      for (const console::PanelLine& line : lines) {
        EXPECT_NE(panel.find(line.text), std::string::npos) << panel;
        if (!line.under.empty()) {
          EXPECT_NE(panel.find(line.under), std::string::npos) << panel;
        }
      }
      EXPECT_NE(panel.find(guide.title), std::string::npos) << panel;
      EXPECT_NE(panel.find(guide.closing), std::string::npos) << panel;
    }
  }
}

TEST(Texts, AnEnglishGameShowsTheKeyGuideAndThePauseMarkInEnglish) {
  GameRun run;
  run.g.language = Language::English;
  std::vector<std::string> guides;
  run.backend.setPresentWatcher([&](const console::Screen& screen, const console::Damage&) {
    if (screen.rowText(6).find("Keys") == std::string::npos) return;
    std::string rows;
    for (int row = 5; row <= 18; ++row)
      rows += screen.rowText(row) + "\n";
    guides.push_back(rows);
  });
  run.backend.type("4");
  run.backend.add({console::kGuideKey});
  run.backend.type("x13");  // x closes the guide; a move
  run.backend.add({"5"});
  run.backend.add({" "});  // pauses the replay after its first step
  std::string_view markWhilePaused;
  run.backend.setKeySource([&]() -> std::optional<console::ScriptedKey> {
    if (run.backend.shownPaused() && markWhilePaused.empty()) {
      markWhilePaused = run.backend.pauseMark();
      return console::ScriptedKey{" "};
    }
    return std::nullopt;
  });
  run.run();
  ASSERT_EQ(guides.size(), 1u);
  EXPECT_NE(guides[0].find("1, 2, 3: lift the top disc of that peg"), std::string::npos)
      << guides[0];
  EXPECT_NE(guides[0].find("F1, F2, typing keys: close"), std::string::npos) << guides[0];
  for (const unsigned char ch : guides[0])
    EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7F)) << guides[0];
  EXPECT_EQ(markWhilePaused, "Paused");
}

// One game in each language over the same keys: the screen at every point where the program
// takes (or polls for) a key.
std::vector<console::Screen> screensAtEveryKey(Language language, const std::string& keys) {
  GameRun run;
  run.g.language = language;
  std::vector<console::Screen> screens;
  std::size_t next = 0;
  run.backend.setKeySource([&]() -> std::optional<console::ScriptedKey> {
    screens.push_back(run.screen());
    if (next == keys.size()) return std::nullopt;
    return console::ScriptedKey{std::string(1, keys[next++])};
  });
  run.run();
  screens.push_back(run.screen());
  return screens;
}

// The screen's areas that hold texts: a row's columns first..last.
struct Area {
  int row, first, last;
};
std::vector<Area> areas() {
  std::vector<Area> all;
  for (int row = 0; row < console::kRows; ++row) {
    if (row == 2) {
      all.push_back({row, 0, 34});   // title rule and credit
      all.push_back({row, 35, 79});  // the question, then the count line
    } else {
      all.push_back({row, 0, 65});   // title, completion line, plates, replay strip
      all.push_back({row, 66, 79});  // prompt panel and menu
    }
  }
  return all;
}

bool blank(const console::Screen& screen, const Area& area) {
  const std::string shown = screen.text(area.first, area.row, area.last - area.first + 1);
  return shown.find_first_not_of(' ') == std::string::npos;
}

// Whether any point of the cell shows the playing field, a peg or the base.
bool overTheBoard(const console::Screen& screen, int column, int row) {
  for (int y = console::rowTop(row); y < console::rowTop(row + 1); ++y) {
    for (int x = column * 8; x < column * 8 + 8; ++x) {
      if (screen.pixel(x, y) == 9 || screen.pixel(x, y) == 3) return true;
    }
  }
  return false;
}

// Empty when every text cell of an English screen is off the board and in English: printable
// ASCII, except the game's name in the title box and the peg numbers on their plates.
std::string checkEnglish(const console::Screen& screen) {
  std::string found;
  for (int row = 0; row < console::kRows; ++row) {
    for (int column = 0; column < console::kColumns; ++column) {
      const console::TextCell& cell = screen.cell(column, row);
      if (cell.ch == U' ' && cell.part == console::CellPart::Whole) continue;
      const std::string at = " at (" + std::to_string(column) + ", " + std::to_string(row) + "); ";
      if (overTheBoard(screen, column, row)) found += "text over the board" + at;
      const bool titleOrPlate = (row == 1 && column < 20) || (row == 20 && column < 60);
      if (!titleOrPlate && (cell.ch < 0x20 || cell.ch >= 0x7F)) found += "not English" + at;
    }
  }
  return found;
}

// Keys a player might type, refused ones included, from a seed; never 9, which would end the
// game early.
std::string randomKeys(unsigned seed, std::size_t count) {
  const std::string alphabet = "012345678123123123123 \rx";
  std::mt19937 random(seed);
  std::string keys = std::string(1, "2468"[seed % 4]);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  while (keys.size() < count)
    keys += alphabet[pick(random)];
  return keys;
}

TEST(Texts, AnEnglishGameShowsItsTextsWhereAndWhenTheJapaneseDoes) {
  std::vector<std::string> scripts = {
      // Solved in the least moves, then with more, replayed, paused, stopped, restarted,
      // a new count, quit.
      "x0\r8" + testing_support::solutionKeys(4, 1, 3) + "4",
      "2131232"
      "4"
      "5 "
      " "
      "6"
      "1213"
      "5\r"
      "7"
      "8"
      "6"
      "12"
      "12"
      "9",
      "2131232"
      "66"
      "1312"
      "3212"
      "5"
      "7"
      "1x"
      "13"
      "8"
      "x4"
      "12"
      "9",
  };
  for (unsigned seed = 1; seed <= 6; ++seed)
    scripts.push_back(randomKeys(seed, 400));

  for (const std::string& keys : scripts) {
    const auto japanese = screensAtEveryKey(Language::Japanese, keys);
    const auto english = screensAtEveryKey(Language::English, keys);
    ASSERT_EQ(japanese.size(), english.size()) << keys;
    for (std::size_t at = 0; at < english.size(); ++at) {
      const std::string where = "keys \"" + keys + "\", wait " + std::to_string(at);
      for (const Area& area : areas()) {
        EXPECT_EQ(blank(japanese[at], area), blank(english[at], area))
            << where << ": row " << area.row << " columns " << area.first << "-" << area.last
            << "\nJapanese: " << japanese[at].rowText(area.row)
            << "\nEnglish:  " << english[at].rowText(area.row);
      }
      EXPECT_EQ(checkEnglish(english[at]), "") << where;
      // The pictures are the same: the texts change nothing of the graphics.
      for (int y = 0; y < console::kPlaneHeight; y += 7) {
        for (int x = 0; x < console::kPlaneWidth; x += 3)
          ASSERT_EQ(japanese[at].pixel(x, y), english[at].pixel(x, y)) << where;
      }
    }
  }
}

}  // namespace

// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The glyph table holds only the characters of the game's texts: every text the game can draw
// must still find its glyphs there (a text whose source the table is not made from would show
// as blank cells).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

#include "console/font.h"
#include "console/utf8.h"
#include "play/wait.h"
#include "support/game_fixture.h"
#include "texts/texts.h"

namespace {

using console::kGuideKey;
using testing_support::GameRun;
using testing_support::missingGlyphs;

// The characters of `text` that the glyph table lacks.
std::string missingIn(std::string_view text) {
  std::string missing;
  while (!text.empty()) {
    const char32_t ch = console::popCodePoint(text);
    if (ch != U' ' && console::findGlyph(ch) == nullptr) missing += console::encodeUtf8(ch);
  }
  return missing;
}

constexpr texts::Language kLanguages[] = {texts::Language::Japanese, texts::Language::English};
constexpr play::Wait kWaits[] = {play::Wait::DiscCount, play::Wait::FirstPrompt,
                                 play::Wait::Destination, play::Wait::Replay, play::Wait::Paused};

// Every screen presented while `keys` play, with the key guide and then the hint opened and
// closed again before each key (so that they show at every wait, replays and pauses included).
std::string missingWhilePlaying(texts::Language language, std::string_view keys) {
  GameRun run;
  run.g.language = language;
  for (std::string_view rest = keys; !rest.empty();) {
    const std::string_view before = rest;
    console::popCodePoint(rest);
    run.backend.add({kGuideKey, std::chrono::milliseconds(100)});
    run.backend.add({kGuideKey});
    run.backend.add({console::kHintKey, std::chrono::milliseconds(100)});
    run.backend.add({console::kHintKey});
    run.backend.add({std::string(before.substr(0, before.size() - rest.size()))});
  }
  const std::string title(texts::text(language, texts::Text::GuideTitle));
  const std::string hintTitle(texts::text(language, texts::Text::HintTitle));
  std::string missing;
  bool guideShown = false, hintShown = false;
  run.backend.setPresentWatcher([&](const console::Screen& screen, const console::Damage&) {
    guideShown = guideShown || screen.rowText(6).find(title) != std::string::npos;
    for (int row = 0; row < console::kRows; ++row)
      hintShown = hintShown || screen.rowText(row).find(hintTitle) != std::string::npos;
    const std::string seen = missingGlyphs(screen);
    if (missing.find(seen) == std::string::npos) missing += seen;
  });
  run.run();
  EXPECT_TRUE(guideShown) << keys;
  EXPECT_TRUE(hintShown) << keys;
  return missing;
}

TEST(Glyphs, EveryScreenOfTheGameHasItsGlyphs) {
  struct Case {
    const char* name;
    const char* keys;
  };
  const Case cases[] = {
      // Refused counts, a cancelled lift, 8 discs in the least moves (the special message).
      {"least moves", "x08101212131323231212313132321212131323232121313123231212131323234"},
      // A refused destination, a detour (more than the least moves), take back, replay.
      {"take back and replay",
       "2"
       "1312"
       "1332"
       "12"
       "3212"
       "6"
       "5"},
      // A replay paused and resumed, then stopped; restart, a new count, quit.
      {"replay paused, restart, new count",
       "41312"
       "5  \r7"
       "8"
       "6"
       "1213"
       "4"
       "9"},
  };
  for (const texts::Language language : kLanguages) {
    for (const Case& c : cases) {
      const std::string missing = missingWhilePlaying(language, c.keys);
      EXPECT_TRUE(missing.empty()) << c.name << ": no glyph for " << missing;
    }
  }
}

// Every text of every language's table, and what the console shows for the game (the key
// guide of every wait, the pause mark), whether or not a game above reached it.
TEST(Glyphs, EveryTextOfEveryLanguageHasItsGlyphs) {
  for (const texts::Language language : kLanguages) {
    for (int name = 0; name < texts::kTextCount; ++name) {
      const std::string_view text = texts::text(language, static_cast<texts::Text>(name));
      EXPECT_EQ(missingIn(text), "") << text;
    }
    const std::string_view pauseMark = texts::text(language, texts::Text::PauseMark);
    EXPECT_EQ(missingIn(pauseMark), "") << pauseMark;
    for (const play::Wait wait : kWaits) {
      const console::Panel& page = play::guidePage(language, wait);
      EXPECT_EQ(missingIn(page.title), "");
      EXPECT_EQ(missingIn(page.closing), "");
      for (const console::PanelLine& line : page.lines)
        EXPECT_EQ(missingIn(line.text + line.under), "") << line.text;
    }
  }
}

TEST(Glyphs, PrintableAsciiAndDigitsAreAlwaysThere) {
  for (char32_t ch = 0x21; ch <= 0x7E; ++ch)
    EXPECT_NE(console::findGlyph(ch), nullptr) << static_cast<unsigned>(ch);
  for (char32_t ch = U'０'; ch <= U'９'; ++ch)
    EXPECT_NE(console::findGlyph(ch), nullptr) << static_cast<unsigned>(ch);
}

// The check itself: a character no text of the game uses has no glyph, and is reported.
TEST(Glyphs, ACharacterOutsideTheGamesTextsIsReported) {
  console::Screen screen;
  screen.locate(0, 0);
  screen.print("円盤☃の数", console::LineEnd::No);
  EXPECT_EQ(missingGlyphs(screen), "☃");
  EXPECT_EQ(console::displayWidth(U'☃'), 1);
}

}  // namespace

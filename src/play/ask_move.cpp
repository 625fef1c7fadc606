// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <iterator>

#include "board/board.h"
#include "play/play.h"
#include "play/prompt_panel.h"
#include "play/wait.h"

namespace play {

using console::Console;
using console::LineEnd;
using texts::Text;

namespace {

constexpr Text kFirstPrompt[] = {Text::Move1, Text::Move2, Text::Move3, Text::Move4, Text::Move5};
constexpr Text kDestinationPrompt[] = {Text::Destination1, Text::Destination2, Text::Destination3,
                                       Text::Destination4};
// Clearing goes by the widths and printing by the prompts, so equal counts leave no printed line
// uncleared.
static_assert(std::size(kDestinationPrompt) == kPrompt.destinationWidths.size());

void printAt(Console& con, PromptCell cell, std::string_view text) {
  con.locate(cell.column, cell.row);
  con.print(text, LineEnd::Yes);
}

// Blanks the field to the end of its row and the start of the next one.
void clearField(Console& con, PromptCell field) {
  // From column 75 the five blanks reach column 79; ten more cover columns 0 to 9 of the row
  // below.
  con.locate(field.column, field.row);
  con.print(Console::spaces(kPrompt.fieldWidth), LineEnd::No);
  con.locate(0, field.row + 1);
  con.print(Console::spaces(kPrompt.fieldSpill), LineEnd::Yes);
}

// Waits at the field for a key; returns the key's value.
int readField(Console& con, PromptCell field) {
  con.locate(field.column, field.row);
  return console::keyValue(con.waitKey());
}

// Tells a listener why the move was refused: the reason of its verdict, the disc of `from`
// being the one in hand.
void sayRefused(state::Puzzle& g, const state::Verdict& verdict, int from) {
  switch (verdict.reason) {
    case state::Reason::Ok:
      break;
    case state::Reason::NotAPeg:
      say(g, Text::SaidNotAKey);
      break;
    case state::Reason::SamePeg:
      say(g, Text::SaidSamePeg);
      break;
    case state::Reason::EmptySource:
      say(g, Text::SaidPegEmpty, {{"{peg}", from}});
      break;
    case state::Reason::DoesNotFit:
      say(g, Text::SaidDoesNotFit,
          {{"{size}", board::toldSize(g, verdict.size)},
           {"{under}", board::toldSize(g, verdict.under)}});
      break;
  }
}

}  // namespace

void tellMoved(state::Puzzle& g, int to) {
  std::string line = texts::filled(g.text(Text::SaidMoved), "{to}", texts::number(g.language, to));
  g.con.say(texts::filled(line, "{discs}", board::describePeg(g, to)));
}

void say(state::Puzzle& g, Text text, std::initializer_list<Filled> values) {
  std::string line(g.text(text));
  for (const Filled& value : values) {
    line = texts::filled(line, value.mark, texts::number(g.language, value.value));
    // The English plural's s follows the moves' number.
    if (std::string_view(value.mark) == "{moves}")
      line = texts::filled(line, "{s}", value.value == 1 ? "" : "s");
  }
  g.con.say(line);
}

void printCounter(state::Puzzle& g, int number, Text before, Text after) {
  if (const std::string_view words = g.text(before); !words.empty())
    g.con.print(words, LineEnd::No);
  g.con.printNumber(number, LineEnd::No);
  g.con.print(g.text(after), LineEnd::Yes);
}

void ASK_MOVE(state::Puzzle& g) {
  Console& con = g.con;
  for (std::size_t line = 0; line < kPrompt.destinationWidths.size(); ++line)
    printAt(con, lineOf(kPrompt.destinationLine, static_cast<int>(line)),
            Console::spaces(kPrompt.destinationWidths[line]));
  clearField(con, kPrompt.destinationField);

  con.locate(kPrompt.turn.column, kPrompt.turn.row);
  printCounter(g, g.IDS + 1, Text::TurnBefore, Text::TurnAfter);

  for (std::size_t line = 0; line < std::size(kFirstPrompt); ++line)
    printAt(con, lineOf(kPrompt.firstLine, static_cast<int>(line)), g.text(kFirstPrompt[line]));
  con.beep();

  // The first key: refused keys are ignored, with only a listener told why.
  setWait(g, Wait::FirstPrompt);
  for (;;) {
    clearField(con, kPrompt.input);
    g.IMO = readField(con, kPrompt.input);
    if (g.IMO < 1 || g.IMO > 9) {
      say(g, Text::SaidNotAKey);
      continue;
    }
    if ((g.IMO == 5 || g.IMO == 6) && g.IDS == 0) {
      say(g, Text::SaidNoMovesYet);
      continue;
    }
    if (g.IMO > 3) return;
    const state::Verdict lift = state::judgeLift(g, g.IMO);
    if (lift.ok()) break;
    sayRefused(g, lift, g.IMO);
  }

  g.IDS = g.IDS + 1;
  g.IDO(g.IDS, 0) = g.IMO;
  board::liftDisc(g, g.IMO);
  say(g, Text::SaidLifted, {{"{size}", board::toldSize(g, g.O)}, {"{peg}", g.IMO}});
  board::tellBoard(g, g.IDS - 1, g.B);

  for (std::size_t line = 0; line < std::size(kDestinationPrompt); ++line)
    printAt(con, lineOf(kPrompt.destinationLine, static_cast<int>(line)),
            g.text(kDestinationPrompt[line]));

  // The destination: a beep before every read, one more for a disc onto a smaller one. Any key
  // but a digit reads as 0, which puts the disc back.
  setWait(g, Wait::Destination);
  for (;;) {
    clearField(con, kPrompt.destinationField);
    con.beep();
    g.ISK = readField(con, kPrompt.destinationField);
    if (g.ISK == 0) {
      g.IDS = g.IDS - 1;
      g.C = 15;
      board::DRAW_DISC(g);
      say(g, Text::SaidPutBack, {{"{peg}", g.IMO}});
      board::tellBoard(g, g.IDS, 0);
      return;
    }
    const state::Verdict verdict = state::judge(g, g.IMO, g.ISK);
    if (verdict.ok()) break;
    if (verdict.reason == state::Reason::DoesNotFit) con.beep();
    sayRefused(g, verdict, g.IMO);
  }

  g.IDO(g.IDS, 1) = g.ISK;
  board::moveDisc(g, g.IMO, g.ISK);
  tellMoved(g, g.ISK);
  board::tellBoard(g, g.IDS, 0);
}

}  // namespace play

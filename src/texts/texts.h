// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Every text the game shows, in each of its languages: one table per language, looked up by
// name. The routines print them where they always have; the language is chosen once at start
// and held with the puzzle.
#pragma once

#include <string>
#include <string_view>

namespace texts {

enum class Language { Japanese, English };

// The names of the texts, grouped by who prints them. An entry that is empty in a language is
// not printed there (the English turn line puts its word before the number, the Japanese one
// after it).
enum class Text {
  // The board screen.
  TitleRule,
  Title,      // the game's name, in its Japanese form in every language
  LatinName,  // beside the title box, for readers of Latin letters
  Credit,
  Peg1,
  Peg2,
  Peg3,
  MenuHeading,
  Menu5,
  Menu6,
  Menu7,
  Menu8,
  Menu9,
  // The disc-count question and the count line: CountBefore, the number, CountAfter.
  DiscCountQuestion,
  CountBefore,
  CountAfter,
  // The turn number: TurnBefore, the number, TurnAfter; the replay's step counter in its
  // place: StepBefore, the number, StepAfter.
  TurnBefore,
  TurnAfter,
  StepBefore,
  StepAfter,
  // The first prompt, rows 5 to 9 of the prompt panel, and the destination prompt, rows 12
  // to 15.
  Move1,
  Move2,
  Move3,
  Move4,
  Move5,
  Destination1,
  Destination2,
  Destination3,
  Destination4,
  // The completion line: Congratulation, the move count, SolvedIn, then one rating.
  Congratulation,
  SolvedIn,
  RatingBest,
  RatingMore,
  ReplayStrip,
  // The key guide (F1): its title, each wait's lines (each with a line under it), its end.
  GuideTitle,
  GuideDiscCount,
  GuideDiscCountUnder,
  GuideLift,
  GuideLiftUnder,
  GuideOperations,
  GuideOperationsUnder,
  GuideMoreOperations,
  GuideMoreOperationsUnder,
  GuidePut,
  GuidePutUnder,
  GuidePutBack,
  GuidePutBackUnder,
  GuidePause,
  GuidePauseUnder,
  GuideStop,
  GuideStopUnder,
  GuideGoOn,
  GuideGoOnUnder,
  GuideHint,
  GuideHintUnder,
  GuideClosing,
  // The hint (F2): its title, its lines (each with a line under it), its end. In a move's
  // lines {from}, {to} and {left} stand for the pegs and the moves left, {s} for the English
  // plural's s.
  HintTitle,
  HintNext,
  HintNextUnder,
  HintPutBack,
  HintPutBackUnder,
  HintThen,
  HintThenUnder,
  HintFinished,
  HintFinishedUnder,
  HintStaysFinished,
  HintStaysFinishedUnder,
  HintAfterDiscCount,
  HintAfterDiscCountUnder,
  HintNotInReplay,
  HintNotInReplayUnder,
  HintNotNow,
  HintNotNowUnder,
  HintClosing,
  // Never drawn: the board in words, for screen readers; {peg}, {discs}, {size} and {moves}
  // are filled in.
  BoardPeg,      // one peg and its discs, from the bottom by size
  BoardEmpty,    // the discs of an empty peg
  BoardBetween,  // between the parts
  BoardLifted,   // the lifted disc
  BoardMoves,    // the moves made
  // Never drawn: the replies a listener is told. {peg}, {from}, {to}, {size}, {under},
  // {discs}, {moves} and {step} are filled in, {s} for the English plural's s of {moves}.
  SaidHowToRead,     // once with a game's first board line
  SaidLifted,        // after a lift
  SaidMoved,         // after a put: the destination's discs
  SaidPutBack,       // the lifted disc put back
  SaidNotDiscCount,  // before the question again
  SaidPegEmpty,
  SaidSamePeg,      // the destination is the disc's own peg
  SaidDoesNotFit,   // a disc onto a smaller one
  SaidNotAKey,      // a key that does nothing at this prompt
  SaidNoMovesYet,   // replay or take back before any move
  SaidNotFinished,  // the completion check on an unfinished tower
  SaidResumed,
  SaidReplayStart,
  SaidReplayStep,
  SaidPaused,
  SaidGoOn,
  SaidStopped,
  SaidReplayEnd,
  SaidGuideTitle,  // the key guide's and the hint's titles, closings and closes, in one language
  SaidGuideHear,   // the keys that tell again
  SaidGuideClosing,
  SaidGuideClosed,
  SaidHintTitle,
  SaidHintNext,  // the hint's moves in words, filled as HintNext and HintThen
  SaidHintThen,
  SaidHintClosing,
  SaidHintClosed,
  // Outside the picture: the pause mark (visual bell) and the window's title.
  PauseMark,
  WindowTitle,
  // In the terminal instead of the picture while it is smaller than the grid; {columns} and
  // {rows} are its size.
  TerminalTooSmall,
  // About the saved game: the notices on the front end's row under the picture, then the lines
  // on standard error (at the start for a damaged file, else at the end). {file}, {folder},
  // {bad}, {cause}, {error} and {moves} are filled in.
  SetAsideNotice,
  NotSavedNotice,
  SavedAgainNotice,
  TooLongNotice,
  AnotherGameNotice,
  SetAsideLine,
  NotSavedLine,
  NotSavedOlderKeptLine,
  SavedAgainLine,
  TooLongLine,
  AnotherGameLine,
  SetAsideFailedLine,
  NoPreviousLine,
  DamagedLine,
  DamagedStaysLine,
  NoThreadLine,
  // A shared game (--open, the page's #game=): the notice when it opens, and why a text is
  // refused, {place} its character or move and {moves} the most moves; then --share's lines,
  // {file} and {cause} filled in.
  SharedNotice,
  ShareEmptyLine,
  ShareNotAShareLine,
  ShareLaterFormLine,
  ShareBadCountLine,
  ShareBadCharacterLine,
  ShareOddDigitsLine,
  ShareTooManyMovesLine,
  ShareEmptySourceLine,
  ShareDoesNotFitLine,
  ShareSamePegLine,
  ShareNothingLine,
  ShareDamagedLine,
};
inline constexpr int kTextCount = static_cast<int>(Text::ShareDamagedLine) + 1;

// The text `name` in `language` (UTF-8; possibly empty, see above).
std::string_view text(Language language, Text name);

// The command line's help (--help) in `language`, for standard output. It lives in a library
// of its own (help.cpp), linked by the command line alone, so that the game's glyph table,
// made from the texts the game can draw, does not carry its characters.
std::string_view help(Language language);

// `text` with each `mark` in it (such as "{peg}") replaced by `value`.
std::string filled(std::string_view text, std::string_view mark, std::string_view value);

// A number as the words told to a listener write it: full-width digits in Japanese, as the
// game's own Japanese texts write pegs and counts.
std::string number(Language language, int value);

}  // namespace texts

// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "texts/texts.h"

#include <array>

namespace texts {

namespace {

// One row of a language's table. The lookup goes by the row's place and never reads the name,
// which is there for the compiler to check the order and for a maintainer to find the row. A new
// text therefore needs a name in the enum and a row at the same place in both tables. The tables
// are constants made of views, so they need no set-up at run time and can be read from the
// program's first moment.
struct Entry {
  // Read by inOrder alone, while compiling. Its number must equal the row's index.
  Text name;
  // A view of a string literal, so it stays valid for the whole run. It may hold marks in braces,
  // such as {peg} or {cause}, which are filled in a copy and never here. The marks are part of the
  // agreement with the code that fills them: one misspelt in a translation would be shown as it
  // stands, because no check compares the marks of the two tables.
  std::string_view text;
};
using Table = std::array<Entry, kTextCount>;

// The game's own texts, exactly as it has always shown them.
constexpr Table kJapanese = {{
    {Text::TitleRule, "=================="},
    {Text::Title, " ミルフの ネッタ"},
    {Text::LatinName, ""},
    {Text::Credit, "by j.Orvik"},
    {Text::Peg1, "１"},
    {Text::Peg2, "２"},
    {Text::Peg3, "３"},
    {Text::MenuHeading, "操作番号"},
    {Text::Menu5, "５：復元"},
    {Text::Menu6, "６：１つ前"},
    {Text::Menu7, "７：最初から"},
    {Text::Menu8, "８：枚数変更"},
    {Text::Menu9, "９：終了"},
    {Text::DiscCountQuestion, "円盤の数を入力して！（２・４・６・８枚）?"},
    {Text::CountBefore, "円盤の数は、"},
    {Text::CountAfter, "枚"},
    {Text::TurnBefore, ""},
    {Text::TurnAfter, "回目"},
    {Text::StepBefore, ""},
    {Text::StepAfter, "回目"},
    {Text::Move1, "移動する"},
    {Text::Move2, "  円盤の棒番号"},
    {Text::Move3, "または"},
    {Text::Move4, "  操作番号を"},
    {Text::Move5, "    入力して！"},
    {Text::Destination1, "移動先の"},
    {Text::Destination2, "  棒番号を"},
    {Text::Destination3, "    入力して！"},
    {Text::Destination4, "     (取消：0)"},
    {Text::Congratulation, "おめでとう！"},
    {Text::SolvedIn, "回で完成です！ "},
    {Text::RatingBest, "＊＊　すばらしいい　＊＊"},
    {Text::RatingMore, "もっと少ない回数でできるよ"},
    {Text::ReplayStrip, "リターンキーで中断　スペースキーで停止／再開"},
    {Text::GuideTitle, "キーの案内　Keys"},
    {Text::GuideDiscCount, "２・４・６・８：円盤の数を選ぶ"},
    {Text::GuideDiscCountUnder, "2, 4, 6, 8: choose the number of discs"},
    {Text::GuideLift, "１・２・３：その棒の一番上の円盤を持ち上げる"},
    {Text::GuideLiftUnder, "1, 2, 3: lift the top disc of that peg"},
    {Text::GuideOperations, "４：完成の確認　５：復元　６：１つ前"},
    {Text::GuideOperationsUnder, "4: check if solved  5: replay  6: take back"},
    {Text::GuideMoreOperations, "７：最初から　８：枚数変更　９：終了　F2：ヒント"},
    {Text::GuideMoreOperationsUnder, "7: restart  8: new count  9: quit  F2: hint"},
    {Text::GuidePut, "１・２・３：持ち上げた円盤をその棒に置く"},
    {Text::GuidePutUnder, "1, 2, 3: put the lifted disc on that peg"},
    {Text::GuidePutBack, "０（数字以外のキーでも）：円盤を元に戻す"},
    {Text::GuidePutBackUnder, "0, or any key but a digit: put the disc back"},
    {Text::GuidePause, "スペース：一時停止"},
    {Text::GuidePauseUnder, "Space: pause"},
    {Text::GuideStop, "リターン：中断（その場面から続ける）"},
    {Text::GuideStopUnder, "Return: stop and continue from there"},
    {Text::GuideGoOn, "スペース：再開"},
    {Text::GuideGoOnUnder, "Space: resume the replay"},
    {Text::GuideHint, "F2：ヒント（どこに置くか）"},
    {Text::GuideHintUnder, "F2: hint (where to put it)"},
    {Text::GuideClosing, "F1・F2・文字キー：閉じる　F1, F2, typing keys: close"},
    {Text::HintTitle, "ヒント　Hint"},
    {Text::HintNext, "次の一手：棒{from} → 棒{to}（あと{left}手）"},
    {Text::HintNextUnder, "Next: peg {from} → peg {to} ({left} move{s} to go)"},
    {Text::HintPutBack, "持ち上げた円盤を元に戻す（０）"},
    {Text::HintPutBackUnder, "Put the lifted disc back (0)"},
    {Text::HintThen, "続いて：棒{from} → 棒{to}（あと{left}手）"},
    {Text::HintThenUnder, "Then: peg {from} → peg {to} ({left} move{s} to go)"},
    {Text::HintFinished, "もう完成しています"},
    {Text::HintFinishedUnder, "Already solved"},
    {Text::HintStaysFinished, "戻せば完成のままです"},
    {Text::HintStaysFinishedUnder, "and it stays solved"},
    {Text::HintAfterDiscCount, "ヒントは円盤の数を選んでから出ます"},
    {Text::HintAfterDiscCountUnder, "Choose the number of discs first"},
    {Text::HintNotInReplay, "復元の間はヒントは出ません"},
    {Text::HintNotInReplayUnder, "No hint during a replay"},
    {Text::HintNotNow, "今はヒントを出せません"},
    {Text::HintNotNowUnder, "No hint just now"},
    {Text::HintClosing, "F1・F2・文字キー：閉じる　F1, F2, typing keys: close"},
    {Text::BoardPeg, "棒{peg}：{discs}"},
    {Text::BoardEmpty, "なし"},
    {Text::BoardBetween, "　"},
    {Text::BoardLifted, "持ち上げ中：棒{peg}の{size}"},
    {Text::BoardMoves, "手数：{moves}"},
    {Text::SaidHowToRead, "各棒の円盤は下から順に大きさで言います。１が一番小さい円盤です。"},
    {Text::SaidLifted, "棒{peg}の大きさ{size}。"},
    {Text::SaidMoved, "棒{to}へ：{discs}。"},
    {Text::SaidPutBack, "棒{peg}に戻しました。"},
    {Text::SaidNotDiscCount, "円盤の数ではありません。"},
    {Text::SaidPegEmpty, "棒{peg}には円盤がありません。"},
    {Text::SaidSamePeg, "その円盤を持ち上げた棒です。"},
    {Text::SaidDoesNotFit, "大きさ{size}は大きさ{under}の上に置けません。"},
    {Text::SaidNotAKey, "ここでは使えないキーです。"},
    {Text::SaidNoMovesYet, "まだ一手も動かしていません。"},
    {Text::SaidNotFinished, "まだ完成していません。"},
    {Text::SaidResumed, "再開しました：円盤{discs}枚、{moves}手。"},
    {Text::SaidReplayStart, "{moves}手を復元します。スペースで一時停止、リターンで中断します。"},
    {Text::SaidReplayStep, "{moves}手中{step}手目：棒{from}から棒{to}へ。"},
    {Text::SaidPaused, "{moves}手中{step}手目で一時停止しました。スペースで再開します。"},
    {Text::SaidGoOn, "復元を再開します。"},
    {Text::SaidStopped, "{moves}手中{step}手目で中断しました。"},
    {Text::SaidReplayEnd, "復元が終わりました。"},
    {Text::SaidGuideTitle, "キーの案内"},
    {Text::SaidGuideHear, "F3 で盤面を、F4 で直前の返事をもう一度言います。"},
    {Text::SaidGuideClosing, "文字キーか F1・F2 で閉じます。"},
    {Text::SaidGuideClosed, "キーの案内を閉じました。"},
    {Text::SaidHintTitle, "ヒント"},
    {Text::SaidHintNext, "次の一手：棒{from}から棒{to}へ（あと{left}手）"},
    {Text::SaidHintThen, "続いて：棒{from}から棒{to}へ（あと{left}手）"},
    {Text::SaidHintClosing, "文字キーか F1・F2 で閉じます。"},
    {Text::SaidHintClosed, "ヒントを閉じました。"},
    {Text::PauseMark, "一時停止 / Paused"},
    {Text::WindowTitle, "ミルフの ネッタ"},
    {Text::TerminalTooSmall, "端末を 80×24 以上にしてください（今は {columns}×{rows}）"},
    {Text::SetAsideNotice,
     "遊びかけの前回のゲームは {file} に移しました（--resume=previous で続きを遊べます）"},
    {Text::NotSavedNotice, "ゲームを保存できません：{cause}"},
    {Text::SavedAgainNotice, "ゲームをまた保存できるようになりました"},
    {Text::TooLongNotice, "１０万手を超えたので、これより先は保存しません"},
    {Text::AnotherGameNotice,
     "ほかの netta が同じ場所にゲームを保存しているため、このゲームは保存しません"},
    {Text::SetAsideLine,
     "遊びかけの前回のゲームは {file} に移しました。netta --resume=previous で続きを遊べます"},
    {Text::NotSavedLine, "ゲームを保存できませんでした（{cause}）"},
    {Text::NotSavedOlderKeptLine,
     "ゲームを保存できませんでした（{cause}）。{file} には前に保存した場面が残っています"},
    {Text::SavedAgainLine,
     "途中でゲームを保存できないことがありましたが（{cause}）、最後の場面は保存してあります"},
    {Text::TooLongLine,
     "{moves} 手より先は保存していません。--resume では {moves} 手目から続けます"},
    {Text::AnotherGameLine,
     "ほかの netta が同じ場所にゲームを保存していたため、このゲームは保存していません"},
    {Text::SetAsideFailedLine,
     "遊びかけの前回のゲームを移せなかったため（{cause}）、そのまま残してあります。"
     "このゲームは保存していません"},
    {Text::NoPreviousLine,
     "{folder} には、別の名前に移した遊びかけのゲームがありません。新しいゲームを始めます"},
    {Text::DamagedLine,
     "保存されたゲーム {file} は続きを遊べません（{cause}）。{bad} に名前を変えて残し、"
     "新しいゲームを始めます"},
    {Text::DamagedStaysLine,
     "保存されたゲーム {file} は続きを遊べません（{cause}）。名前を変えられないため（{error}）"
     "そのまま残し、新しいゲームは保存しません"},
    {Text::NoThreadLine,
     "スレッドを開始できません（{cause}）。メモリかプロセス数の上限が低すぎます"},
}};

// The same in English, in the same cells: no wider than the Japanese where blanks of the
// Japanese width clear it, and never over the board.
constexpr Table kEnglish = {{
    {Text::TitleRule, "=================="},
    {Text::Title, " ミルフの ネッタ"},
    {Text::LatinName, "Mirufu no Netta"},
    {Text::Credit, "by j.Orvik"},
    {Text::Peg1, "１"},
    {Text::Peg2, "２"},
    {Text::Peg3, "３"},
    {Text::MenuHeading, "Commands"},
    {Text::Menu5, "5: Replay"},
    {Text::Menu6, "6: Take back"},
    {Text::Menu7, "7: Restart"},
    {Text::Menu8, "8: New count"},
    {Text::Menu9, "9: Quit"},
    {Text::DiscCountQuestion, "How many discs (2, 4, 6 or 8)?"},
    {Text::CountBefore, "Discs in play:"},
    {Text::CountAfter, ""},
    {Text::TurnBefore, "Turn"},
    {Text::TurnAfter, ""},
    {Text::StepBefore, "Step"},
    {Text::StepAfter, ""},
    {Text::Move1, "Lift a disc:"},
    {Text::Move2, "  type its peg"},
    {Text::Move3, "or"},
    {Text::Move4, "  a command"},
    {Text::Move5, "    number."},
    {Text::Destination1, "Now type"},
    {Text::Destination2, "  the peg"},
    {Text::Destination3, "  to put it on"},
    {Text::Destination4, "   (0: cancel)"},
    {Text::Congratulation, "Well done! Solved in"},
    {Text::SolvedIn, "moves. "},
    {Text::RatingBest, "**  Wonderful!  **"},
    {Text::RatingMore, "You can do it in fewer!"},
    {Text::ReplayStrip, "Return: stop     Space: pause / resume"},
    {Text::GuideTitle, "Keys"},
    {Text::GuideDiscCount, "2, 4, 6, 8: choose the number of discs"},
    {Text::GuideDiscCountUnder, ""},
    {Text::GuideLift, "1, 2, 3: lift the top disc of that peg"},
    {Text::GuideLiftUnder, ""},
    {Text::GuideOperations, "4: check if solved  5: replay  6: take back"},
    {Text::GuideOperationsUnder, ""},
    {Text::GuideMoreOperations, "7: restart  8: new count  9: quit  F2: hint"},
    {Text::GuideMoreOperationsUnder, ""},
    {Text::GuidePut, "1, 2, 3: put the lifted disc on that peg"},
    {Text::GuidePutUnder, ""},
    {Text::GuidePutBack, "0, or any key but a digit: put the disc back"},
    {Text::GuidePutBackUnder, ""},
    {Text::GuidePause, "Space: pause"},
    {Text::GuidePauseUnder, ""},
    {Text::GuideStop, "Return: stop and continue from there"},
    {Text::GuideStopUnder, ""},
    {Text::GuideGoOn, "Space: resume the replay"},
    {Text::GuideGoOnUnder, ""},
    {Text::GuideHint, "F2: hint (where to put it)"},
    {Text::GuideHintUnder, ""},
    {Text::GuideClosing, "F1, F2, typing keys: close"},
    {Text::HintTitle, "Hint"},
    {Text::HintNext, "Next: peg {from} → peg {to} ({left} move{s} to go)"},
    {Text::HintNextUnder, ""},
    {Text::HintPutBack, "Put the lifted disc back (0)"},
    {Text::HintPutBackUnder, ""},
    {Text::HintThen, "Then: peg {from} → peg {to} ({left} move{s} to go)"},
    {Text::HintThenUnder, ""},
    {Text::HintFinished, "Already solved"},
    {Text::HintFinishedUnder, ""},
    {Text::HintStaysFinished, "and it stays solved"},
    {Text::HintStaysFinishedUnder, ""},
    {Text::HintAfterDiscCount, "Choose the number of discs first"},
    {Text::HintAfterDiscCountUnder, ""},
    {Text::HintNotInReplay, "No hint during a replay"},
    {Text::HintNotInReplayUnder, ""},
    {Text::HintNotNow, "No hint just now"},
    {Text::HintNotNowUnder, ""},
    {Text::HintClosing, "F1, F2, typing keys: close"},
    {Text::BoardPeg, "peg {peg}: {discs}"},
    {Text::BoardEmpty, "empty"},
    {Text::BoardBetween, ", "},
    {Text::BoardLifted, "lifted: size {size} on peg {peg}"},
    {Text::BoardMoves, "moves: {moves}"},
    {Text::SaidHowToRead,
     "Each peg's discs are told from the bottom up by size; 1 is the smallest."},
    {Text::SaidLifted, "Size {size} from peg {peg}."},
    {Text::SaidMoved, "To peg {to}: {discs}."},
    {Text::SaidPutBack, "Put back on peg {peg}."},
    {Text::SaidNotDiscCount, "That is not a disc count."},
    {Text::SaidPegEmpty, "Peg {peg} is empty."},
    {Text::SaidSamePeg, "That is the peg the disc came from."},
    {Text::SaidDoesNotFit, "Size {size} does not fit on size {under}."},
    {Text::SaidNotAKey, "Not a key at this prompt."},
    {Text::SaidNoMovesYet, "No moves yet."},
    {Text::SaidNotFinished, "Not solved yet."},
    {Text::SaidResumed, "Resumed: {discs} discs, {moves} move{s}."},
    {Text::SaidReplayStart, "Replay of {moves} move{s}. Space pauses, Return stops."},
    {Text::SaidReplayStep, "Step {step} of {moves}: peg {from} to peg {to}."},
    {Text::SaidPaused, "Paused at step {step} of {moves}. Space resumes."},
    {Text::SaidGoOn, "The replay resumes."},
    {Text::SaidStopped, "Stopped at step {step} of {moves}."},
    {Text::SaidReplayEnd, "The replay has ended."},
    {Text::SaidGuideTitle, "Keys"},
    {Text::SaidGuideHear, "F3 tells the board and F4 the last reply again."},
    {Text::SaidGuideClosing, "F1, F2 or a typing key closes this."},
    {Text::SaidGuideClosed, "Keys closed."},
    {Text::SaidHintTitle, "Hint"},
    {Text::SaidHintNext, "Next: peg {from} to peg {to}, {left} move{s} to go."},
    {Text::SaidHintThen, "Then: peg {from} to peg {to}, {left} move{s} to go."},
    {Text::SaidHintClosing, "F1, F2 or a typing key closes this."},
    {Text::SaidHintClosed, "Hint closed."},
    {Text::PauseMark, "Paused"},
    {Text::WindowTitle, "Mirufu no Netta (ミルフの ネッタ)"},
    {Text::TerminalTooSmall, "Please make the terminal at least 80x24 (now {columns}x{rows})"},
    {Text::SetAsideNotice,
     "The unfinished saved game is now {file} (--resume=previous continues it)"},
    {Text::NotSavedNotice, "The game cannot be saved: {cause}"},
    {Text::SavedAgainNotice, "The game is saved again"},
    {Text::TooLongNotice, "Past 100000 moves nothing more is saved"},
    {Text::AnotherGameNotice,
     "Another netta is saving its game in the same place: this game is not saved"},
    {Text::SetAsideLine,
     "the unfinished saved game is now {file}; netta --resume=previous continues it"},
    {Text::NotSavedLine, "the game could not be saved ({cause})"},
    {Text::NotSavedOlderKeptLine,
     "the game could not be saved ({cause}); {file} still holds the position saved before"},
    {Text::SavedAgainLine,
     "for a while the game could not be saved ({cause}); the last position is saved"},
    {Text::TooLongLine,
     "past {moves} moves nothing more was saved; --resume goes on from move {moves}"},
    {Text::AnotherGameLine,
     "another netta was saving its game in the same place, so this game was not saved"},
    {Text::SetAsideFailedLine,
     "the unfinished saved game could not be set aside ({cause}); it is left as it was, and "
     "this game was not saved"},
    {Text::NoPreviousLine, "no unfinished saved game is set aside in {folder}; a new game starts"},
    {Text::DamagedLine,
     "the saved game {file} cannot be continued ({cause}); it is now {bad}; a new game starts"},
    {Text::DamagedStaysLine,
     "the saved game {file} cannot be continued ({cause}); it cannot be set aside ({error}) "
     "and is left as it is; a new game starts and is not saved"},
    {Text::NoThreadLine, "cannot start a thread ({cause}): the memory or process limit is too low"},
}};

// Each table lists every name once, in the order of the names, so a lookup is an index.
constexpr bool inOrder(const Table& table) {
  // The loop runs over the count of names and not over the rows as written. A table with too few
  // rows still compiles as an array, its last rows filled with zero values; their name is then the
  // enum's value 0, which does not fit their place, and the check fails there. A table with too
  // many rows is already refused by the array's size.
  for (int i = 0; i < kTextCount; ++i) {
    // One row left out or exchanged shows at the first place it disturbs. Without the Credit row,
    // for example, index 3 would hold Peg1, whose value is 4, and the answer is false at once.
    if (table[static_cast<std::size_t>(i)].name != static_cast<Text>(i)) return false;
  }
  // Every index has matched its own name, which also rules out a name listed twice.
  return true;
}
// Checked while compiling, so a name without its Japanese text stops the build instead of shifting
// the texts after it by one. Only names and places are checked, not the wording.
static_assert(inOrder(kJapanese), "the Japanese table must list every text in name order");
// The English table has its own check because a row can be missing in one language only. The marks
// may differ between the languages: English HintNext has {s} for the plural and the Japanese has
// none, which does no harm because filling a mark that is not there changes nothing.
static_assert(inOrder(kEnglish), "the English table must list every text in name order");

// Chooses by reference, so the table is not copied. A value other than English gets the Japanese
// table, the language a new Puzzle starts with.
const Table& tableFor(Language language) {
  return language == Language::English ? kEnglish : kJapanese;
}

}  // namespace

// The text of a name in a language, with its marks still unfilled. It is a plain index into a
// constant table, so it costs the same for the last name as for the first, and the view may be
// kept for as long as the program runs. Puzzle::text comes here with the game's language, and the
// key guide's pages are built from it.
std::string_view text(Language language, Text name) {
  // Here the order proved by inOrder is relied on: Text::Peg1 has the value 4, and row 4 of either
  // table is the text of peg 1. The index itself is not checked, so `name` must be one of the
  // enum's names.
  return tableFor(language)[static_cast<std::size_t>(name)].text;
}

// Puts `value` wherever `mark` stands in a copy of `text`. The mark is given with its braces,
// which keeps short names apart: {s} is not found inside {size} or {step}. One call fills one
// mark, so a text with several is passed through once for each: "Step {step} of {moves}" becomes
// "Step 3 of {moves}" and then "Step 3 of 12". The mark must not be empty, because an empty one is
// found at every position and the loop would not end.
std::string filled(std::string_view text, std::string_view mark, std::string_view value) {
  // The copy is needed because `text` is usually a view of a table's literal, which cannot be
  // changed.
  std::string out(text);
  // Each search goes on behind the value just put in, so a value that contains the mark itself, as
  // a file name might, is not filled again without end. In English TooLongLine with 100000 for
  // {moves}, the first mark is at 5 and seven bytes long; the value is six bytes, so the search
  // goes on from 11, finds the second mark and then ends with npos.
  for (auto at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size()))
    out.replace(at, mark.size(), value);
  // Other marks are still in the text. When calls are chained, a value put in by an earlier call
  // is searched by the later ones too, so a value that holds another mark in braces would be
  // filled there.
  return out;
}

// Writes a number in the digits the language's own texts use: full-width ones in Japanese, as in
// the rows for the pegs and the menu, and plain ones in English. 12 gives two bytes in English and
// six in Japanese, so the size of the result is not the number of digits or of columns.
std::string number(Language language, int value) {
  // Decimal digits without leading zeros or grouping, and a minus sign in front of a negative
  // number.
  std::string digits = std::to_string(value);
  // The test is for Japanese here but for English in tableFor. A further language would so get
  // plain digits by itself, yet Japanese texts until it has a table of its own.
  if (language != Language::Japanese) return digits;
  // A second string, because each digit grows from one byte to three and could not be replaced in
  // its place.
  std::string out;
  // Going byte by byte is right here, since the decimal text has only one-byte characters.
  for (const char c : digits) {
    // Only digits have their full-width form worked out below; the test keeps a minus sign out of
    // that sum, where it would give a byte that belongs to no digit.
    if (c >= '0' && c <= '9') {
      // U+FF10 to U+FF19, three bytes each.
      out += "\xEF\xBC";
      // The ten digits differ in their last byte alone, which counts up from 0x90: '7' gives 0x97,
      // so the three bytes are EF BC 97. The sum is an int, and without the cast to char the
      // narrowing would be left unsaid.
      out += static_cast<char>(0x90 + (c - '0'));
    } else {
      // A minus sign stays as it is, so -5 becomes a plain minus followed by a full-width 5.
      out += c;
    }
  }
  // The result is UTF-8 like the tables' texts, so it can be passed to `filled` as a value.
  return out;
}

}  // namespace texts

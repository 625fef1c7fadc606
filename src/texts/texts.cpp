#include "texts/texts.h"

#include <array>

namespace texts {

namespace {

struct Entry {
  Text name;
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
    {Text::GuideOperationsUnder, "4: completion check  5: replay  6: take back"},
    {Text::GuideMoreOperations, "７：最初から　８：枚数変更　９：終了　F2：ヒント"},
    {Text::GuideMoreOperationsUnder, "7: start again  8: new number of discs  9: quit  F2: hint"},
    {Text::GuidePut, "１・２・３：持ち上げた円盤をその棒に置く"},
    {Text::GuidePutUnder, "1, 2, 3: put the lifted disc on that peg"},
    {Text::GuidePutBack, "０（ほかのキーでも）：円盤を元に戻す"},
    {Text::GuidePutBackUnder, "0 (or any other key): put the disc back"},
    {Text::GuidePause, "スペース：一時停止"},
    {Text::GuidePauseUnder, "Space: pause"},
    {Text::GuideStop, "リターン：中断（その場面から続ける）"},
    {Text::GuideStopUnder, "Return: stop, and play on from there"},
    {Text::GuideGoOn, "スペース：再開"},
    {Text::GuideGoOnUnder, "Space: go on with the replay"},
    {Text::GuideHint, "F2：ヒント（どこに置くか）"},
    {Text::GuideHintUnder, "F2: hint (where to put it)"},
    {Text::GuideClosing, "文字のキーか F1 で閉じます　A typing key or F1 closes this"},
    {Text::HintTitle, "ヒント　Hint"},
    {Text::HintNext, "次の一手：棒 {from} → 棒 {to}（あと {left} 手）"},
    {Text::HintNextUnder, "Next: peg {from} → peg {to} ({left} move{s} to go)"},
    {Text::HintPutBack, "持ち上げた円盤を元に戻す（０）"},
    {Text::HintPutBackUnder, "Put the lifted disc back (0)"},
    {Text::HintThen, "続いて：棒 {from} → 棒 {to}（あと {left} 手）"},
    {Text::HintThenUnder, "Then: peg {from} → peg {to} ({left} move{s} to go)"},
    {Text::HintFinished, "もう完成しています"},
    {Text::HintFinishedUnder, "The tower is already finished"},
    {Text::HintStaysFinished, "戻せば完成のままです"},
    {Text::HintStaysFinishedUnder, "and the tower stays finished"},
    {Text::HintAfterDiscCount, "ヒントは円盤の数を選んでから出ます"},
    {Text::HintAfterDiscCountUnder, "A hint comes once the number of discs is chosen"},
    {Text::HintNotInReplay, "復元の間はヒントは出ません"},
    {Text::HintNotInReplayUnder, "No hint during a replay"},
    {Text::HintNotNow, "今はヒントを出せません"},
    {Text::HintNotNowUnder, "No hint just now"},
    {Text::HintClosing, "文字のキーで閉じます　A typing key closes this"},
    {Text::BoardPeg, "棒{peg}：{discs}"},
    {Text::BoardEmpty, "なし"},
    {Text::BoardBetween, "　"},
    {Text::BoardLifted, "持ち上げ中：棒{peg}の{size}"},
    {Text::BoardMoves, "手数：{moves}"},
    {Text::PauseMark, "一時停止 / paused"},
    {Text::WindowTitle, "ミルフの ネッタ"},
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
     "ゲームを保存できませんでした（{cause}）。{file} には前に保存した局面が残っています"},
    {Text::SavedAgainLine,
     "途中でゲームを保存できないことがありましたが（{cause}）、最後の局面は保存してあります"},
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
    {Text::MenuHeading, "Operations"},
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
    {Text::Move1, "Move a disc:"},
    {Text::Move2, "  type its peg"},
    {Text::Move3, "or"},
    {Text::Move4, "  an operation"},
    {Text::Move5, "    number!"},
    {Text::Destination1, "Type the"},
    {Text::Destination2, "  peg to"},
    {Text::Destination3, "    put it on!"},
    {Text::Destination4, "   (cancel: 0)"},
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
    {Text::GuideOperations, "4: completion check  5: replay  6: take back"},
    {Text::GuideOperationsUnder, ""},
    {Text::GuideMoreOperations, "7: start again  8: new number of discs  9: quit  F2: hint"},
    {Text::GuideMoreOperationsUnder, ""},
    {Text::GuidePut, "1, 2, 3: put the lifted disc on that peg"},
    {Text::GuidePutUnder, ""},
    {Text::GuidePutBack, "0 (or any other key): put the disc back"},
    {Text::GuidePutBackUnder, ""},
    {Text::GuidePause, "Space: pause"},
    {Text::GuidePauseUnder, ""},
    {Text::GuideStop, "Return: stop, and play on from there"},
    {Text::GuideStopUnder, ""},
    {Text::GuideGoOn, "Space: go on with the replay"},
    {Text::GuideGoOnUnder, ""},
    {Text::GuideHint, "F2: hint (where to put it)"},
    {Text::GuideHintUnder, ""},
    {Text::GuideClosing, "A key that types, or F1, closes this"},
    {Text::HintTitle, "Hint"},
    {Text::HintNext, "Next: peg {from} → peg {to} ({left} move{s} to go)"},
    {Text::HintNextUnder, ""},
    {Text::HintPutBack, "Put the lifted disc back (0)"},
    {Text::HintPutBackUnder, ""},
    {Text::HintThen, "Then: peg {from} → peg {to} ({left} move{s} to go)"},
    {Text::HintThenUnder, ""},
    {Text::HintFinished, "The tower is already finished"},
    {Text::HintFinishedUnder, ""},
    {Text::HintStaysFinished, "and the tower stays finished"},
    {Text::HintStaysFinishedUnder, ""},
    {Text::HintAfterDiscCount, "A hint comes once the number of discs is chosen"},
    {Text::HintAfterDiscCountUnder, ""},
    {Text::HintNotInReplay, "No hint during a replay"},
    {Text::HintNotInReplayUnder, ""},
    {Text::HintNotNow, "No hint just now"},
    {Text::HintNotNowUnder, ""},
    {Text::HintClosing, "A key that types, or F2, closes this"},
    {Text::BoardPeg, "peg {peg}: {discs}"},
    {Text::BoardEmpty, "empty"},
    {Text::BoardBetween, ", "},
    {Text::BoardLifted, "lifted: size {size} on peg {peg}"},
    {Text::BoardMoves, "moves: {moves}"},
    {Text::PauseMark, "paused"},
    {Text::WindowTitle, "Mirufu no Netta (ミルフの ネッタ)"},
    {Text::SetAsideNotice,
     "The unfinished saved game is now {file} (--resume=previous plays on with it)"},
    {Text::NotSavedNotice, "The game cannot be saved: {cause}"},
    {Text::SavedAgainNotice, "The game is saved again"},
    {Text::TooLongNotice, "Past 100000 moves nothing more is saved"},
    {Text::AnotherGameNotice,
     "Another netta is saving its game in the same place: this game is not saved"},
    {Text::SetAsideLine,
     "the unfinished saved game is now {file}; netta --resume=previous plays on with it"},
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
     "the saved game {file} cannot be played on ({cause}); it is now {bad}; a new game starts"},
    {Text::DamagedStaysLine,
     "the saved game {file} cannot be played on ({cause}); it cannot be set aside ({error}) "
     "and is left as it is; a new game starts and is not saved"},
    {Text::NoThreadLine, "cannot start a thread ({cause}): the memory or process limit is too low"},
}};

// Each table lists every name once, in the order of the names, so a lookup is an index.
constexpr bool inOrder(const Table& table) {
  for (int i = 0; i < kTextCount; ++i) {
    if (table[static_cast<std::size_t>(i)].name != static_cast<Text>(i)) return false;
  }
  return true;
}
static_assert(inOrder(kJapanese), "the Japanese table must list every text in name order");
static_assert(inOrder(kEnglish), "the English table must list every text in name order");

const Table& tableFor(Language language) {
  return language == Language::English ? kEnglish : kJapanese;
}

}  // namespace

std::string_view text(Language language, Text name) {
  return tableFor(language)[static_cast<std::size_t>(name)].text;
}

std::string filled(std::string_view text, std::string_view mark, std::string_view value) {
  std::string out(text);
  for (auto at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size()))
    out.replace(at, mark.size(), value);
  return out;
}

}  // namespace texts

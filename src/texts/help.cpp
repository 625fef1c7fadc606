// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include <array>

#include "texts/texts.h"

namespace texts {

namespace {

// The help in each language, by the language's value.
constexpr std::array<std::string_view, 2> kHelp = {
    // Japanese
    R"(使い方：netta [オプション]...
ミルフの ネッタ（Netta）は、同じ大きさの円盤が２枚ずつ組になった、
棒と円盤のパズルです。棒１の円盤をすべて棒２か棒３へ移してください。
小さい円盤の上に大きい円盤は置けません。

  --window       ウィンドウで遊びます（ディスプレイに接続できないと失敗します）
  --terminal     ディスプレイがあっても、この端末で遊びます
  --screen-reader
                 この端末で、スクリーンリーダー向けに遊びます（画面の文字と
                 キーごとの短い返事を、ふつうの行で書き出します）
  --verbosity=WORDS
                 --screen-reader で一手ごとに言う内容です。brief（既定）は
                 動かした円盤と置いた棒、full は盤面全体も言います
  --fullscreen   全画面で始めます
  --mute         音を出しません（音声デバイスを開きません）
  --resume       保存された前回のゲームの続きから遊びます（どのように終わった
                 ゲームでも。完成済みなら新しく始めます。メニューからは、
                 この指定で始まります）。指定がなければ、最初の一手で、
                 遊びかけの前回のゲームを game.previous（その名前があれば
                 game.previous.1、.2…）に移します
  --resume=previous
                 最後に移した遊びかけのゲームの続きから遊びます。
                 保存中のゲームは、入れ替わりに別の名前に移します
  --open=TEXT    共有用の文字列 TEXT のゲームを、最後の場面から遊びます
                 （4-121213 なら円盤４枚で、あとの２桁ずつが一手の移動元と
                 移動先の棒番号です）。
                 #game= のあとに文字列があるページのアドレス全体も使えます。
                 新しく始めたゲームと同じように保存します
  --share        保存されたゲームの共有用の文字列を表示して終了します
  --visual-bell  ビープ音のたびに画面の縁（端末では画面全体）を光らせ
                 （１秒に３回まで）、復元の一時停止中は画面の下に
                 「一時停止」と表示します
  --lang=LANG    ゲームの言語を選びます。ja は日本語（ロケールにかかわらず
                 既定）、en は英語です
  --help         この説明を表示して終了します
  --version      バージョンを表示して終了します

キー：円盤の数は２・４・６・８から選びます。１〜３で棒の一番上の円盤を
持ち上げ、もう一度１〜３で棒に置きます。０か数字以外のキーでは元に戻し、
４〜９か持ち上げた棒の番号ではビープ音が鳴るだけです。
４：完成の確認、５：復元（スペースで一時停止／再開、リターンで中断）、
６：１つ前、７：最初から、８：枚数変更、９：終了。最初の一手の前は、５と６では
何も起きません。F1 でその場面のキーを、F2 でヒント（最短手順の
次の一手）を表示し、F1・F2・文字キーで閉じます。
F3 で盤面を、F4 で直前の返事をもう一度言います（スクリーンリーダー向け）。
F11 か Alt+リターンで全画面表示を切り替えます。
ウィンドウでは、棒（台と番号の札を含む）や操作番号５〜９の行をクリックすると
その数字を打ったことになります。

オプションがなければウィンドウを開き、ディスプレイに接続できないときは
端末で遊びます。ゲームは一手ごとに $XDG_STATE_HOME/netta/game
（既定では ~/.local/state/netta/game）に保存されます。
終了ステータス：ゲームが終わったとき 0、起動できないとき
（--share では共有できるゲームがないとき）1、コマンドラインに誤りが
あるとき（--open の文字列が読めないときも）2。
)",
    // English
    R"(Usage: netta [OPTION]...
Netta (ミルフの ネッタ), a twin-disc peg puzzle: move the discs, two of each
size, from peg 1 onto peg 2 or peg 3, never a disc onto a smaller one.

  --window       play in a window (fails where no display can be reached)
  --terminal     play in this text terminal, even where a display can be reached
  --screen-reader
                 play in this terminal for a screen reader: plain lines of text
                 with what the screen says and a short reply to every key
  --verbosity=WORDS
                 what --screen-reader tells after each move: brief (the
                 default: the disc moved and its new peg) or full (the whole
                 board too)
  --fullscreen   start the window in full screen
  --mute         no sound: no audio device is opened
  --resume       continue the game saved when the last one ended, however it
                 ended, unless it was solved (the desktop menu starts the game
                 so); without it, the first move sets an unfinished saved game
                 aside as game.previous (or game.previous.1, .2...)
  --resume=previous
                 continue the game set aside last; the saved game is set aside
                 in its place
  --open=TEXT    play the shared game of the share text TEXT from its last
                 position (4-121213: 4 discs, then each move as its source
                 and destination peg), or of a page's address holding
                 #game=TEXT; it is saved as a fresh start's game is
  --share        print the share text of the saved game and exit
  --visual-bell  every beep also flashes the border around the picture (the
                 terminal's screen), three times a second at most, and a paused
                 replay is marked under it
  --lang=LANG    the game's language: ja (Japanese, the default whatever the
                 locale) or en (English)
  --help         show this help and exit
  --version      show the version and exit

Keys: 2, 4, 6 or 8 discs; then 1-3 lifts the top disc of a peg, and 1-3 puts it
on a peg; 0 or any key but a digit puts it back, and 4-9 or the disc's own peg
only beeps.
Commands: 4 check if solved, 5 replay (Space pauses and resumes, Return stops),
6 take back, 7 restart, 8 new count, 9 quit; before the first move 5 and 6 do
nothing. F1 shows the keys of the moment, F2 a hint: the next move on a
shortest way to a solved tower; F1, F2 or a typing key closes either.
F3 tells the board in words and F4 the last reply again (for a screen reader).
F11 or Alt+Return toggles full screen.
In the window a click on a peg (its base and number plate too) or on a menu
line 5-9 types that digit.

Without an option the game opens a window, or plays in the terminal when no
display can be reached. After every move the game is saved in
$XDG_STATE_HOME/netta/game (by default ~/.local/state/netta/game).
Exit status: 0 when the game ends, 1 when it cannot start (or when --share has
no game to share), 2 for a wrong command line (a text --open cannot read too).
)",
};
// kHelp has no names beside its entries, so their order is all that ties a text to its language.
// With the two values exchanged the program would still compile without this check, and would show
// the Japanese help to a player who chose English. A further language needs its value next in the
// enum, its text at the same place in kHelp and a larger array size; this line checks only the two
// languages it names.
static_assert(static_cast<int>(Language::Japanese) == 0 && static_cast<int>(Language::English) == 1,
              "the help is listed in the order of the languages");

}  // namespace

// Gives the whole help as one view of a string literal: nothing is copied, nobody has to free it,
// and it stays valid for the whole run. The text starts directly with its usage line and ends with
// a line end, so it can be written out as it stands. Its size counts bytes, not columns, and the
// Japanese characters take several bytes each. The literals are raw: a backslash would be shown as
// typed, and a closing parenthesis directly followed by a double quote would end the text early.
std::string_view help(Language language) {
  // The cast is needed because an enum class does not convert to an index by itself: Japanese
  // gives 0 and English 1. The index is not checked, so `language` must be one of these two. The
  // share text both entries explain, 4-121213, is a legal game under the rules in state/rules.h:
  // the tower of 4 has sizes 7, 7, 6, 6 from the bottom, the moves 12 and 12 bring both discs of
  // size 6 to peg 2, and 13 puts a 7 on the empty peg 3. An edit to the example should stay legal
  // in both languages.
  return kHelp[static_cast<std::size_t>(language)];
}

}  // namespace texts

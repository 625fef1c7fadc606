#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# End to end in a text terminal (tmux) on a machine without a display: the board appears, a
# move shows, 9, Ctrl+C, SIGTERM and SIGHUP end the game with the terminal restored, a small
# terminal asks to be enlarged and the game shows again when it is, an English game.
# Usage: terminal_test.sh NETTA FRAME_HASH
set -uo pipefail

netta=$1
frame_hash=$2
socket="netta-test-$$"
export TERM=xterm-256color
source "$(dirname "$0")/check.sh"
tm() { tmux -L "$socket" "$@"; }
work=$(mktemp -d)
export XDG_STATE_HOME="$work/state"  # games played here are kept here, not in the home folder
trap 'tm kill-server 2>/dev/null; [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT

# start WIDTH HEIGHT [ENV-OR-OPTION...]: a shell in a fresh pane that runs the game without a
# display (unless a DISPLAY=... is given), then reports its exit status and whether echo is
# back on. The game is kept under $work/state, never in the tester's home.
runs=0
start() {
  tm kill-server 2>/dev/null
  runs=$((runs + 1))
  socket="netta-test-$$-$runs"  # a fresh server each time: no race with the last one's exit
  local size=(-x "$1" -y "$2") settings=() options=()
  shift 2
  for word in "$@"; do
    if [[ $word == *=* ]]; then settings+=("$word"); else options+=("$word"); fi
  done
  tm -f /dev/null new-session -d -s game "${size[@]}" \
    "env -u DISPLAY -u WAYLAND_DISPLAY COLORTERM=truecolor XDG_STATE_HOME='$work/state' ${settings[*]} '$netta' ${options[*]}; echo EXIT=\$?; stty -a | tr ' ' '\n' | grep -x -- '-\?echo'; sleep 30"
}
screen() { tm capture-pane -t game -p; }
# waits_for COMMAND...: polls until the command succeeds; the deadline (20 s) is only there so
# that a broken game fails the check instead of hanging it.
waits_for() {
  local deadline=$(( $(date +%s) + 20 ))
  until "$@"; do
    (( $(date +%s) >= deadline )) && return 1
    sleep 0.02
  done
}
screen_has() { screen | grep -F -- "$1" >/dev/null; }
screen_has_line() { screen | grep -x -- "$1" >/dev/null; }
shows() { waits_for screen_has "$1"; }
shows_line() { waits_for screen_has_line "$1"; }
# cells_show ROW FIRST LAST COLOUR: some cell of grid row ROW, columns FIRST-LAST, shows the
# colour (RRGGBB); the grid's top-left cell is pane line 3, column 10.
cells_show() {
  tm capture-pane -t game -e -p |
    python3 "$(dirname "$0")/pane_cells.py" $(($1 + 3)) $(($2 + 10)) $(($3 + 10)) | grep "$4" >/dev/null
}
# Over peg 2's level-1 disc (grid row 17, columns 23-38) the disc's white.
peg2_white() { cells_show 17 23 38 FFFFFF; }
# Peg 1's fourth disc of four (grid row 14, columns 5-17): lifted grey, or resting white alone.
top_disc_lifted() { cells_show 14 5 17 AAAAAA; }
top_disc_resting() { cells_show 14 5 17 FFFFFF && ! top_disc_lifted; }

start 100 30
check "the board appears in the terminal" shows "操作番号"
check "the disc-count question" shows "円盤の数を入力して！"
tm send-keys -t game 4
check "the count line after 4" shows "円盤の数は、 4 枚"
check "the first turn" shows " 1 回目"
check "peg 2 is empty before the move" not peg2_white
for control in Escape BSpace Tab DC; do
  tm send-keys -t game 1
  check "1 lifts the top disc" waits_for top_disc_lifted
  tm send-keys -t game "$control"
  check "$control puts it back" waits_for top_disc_resting
done
tm send-keys -t game 1 2
check "the move counts: turn 2" shows " 2 回目"
check "the disc stands on peg 2 in white" waits_for peg2_white
tm send-keys -t game 9
check "9 ends with status 0" shows "EXIT=0"
check "echo is restored" shows_line echo
check "the alternate screen is left" not screen_has 操作番号

start 100 30
shows "操作番号" >/dev/null
tm send-keys -t game C-c
check "Ctrl+C ends with status 0" shows "EXIT=0"
check "echo is restored after Ctrl+C" shows_line echo

start 100 30
shows "操作番号" >/dev/null
kill -TERM "$(pgrep -P "$(tm display-message -p -t game '#{pane_pid}')" -x netta)"
check "SIGTERM ends with status 0" shows "EXIT=0"
check "echo is restored after SIGTERM" shows_line echo

start 100 30
shows "操作番号" >/dev/null
kill -HUP "$(pgrep -P "$(tm display-message -p -t game '#{pane_pid}')" -x netta)"
check "SIGHUP ends with status 0" shows "EXIT=0"
check "echo is restored after SIGHUP" shows_line echo

# The request for a larger terminal is in the game's language only, and whole however narrow
# the terminal (wrapped: spaces and line ends aside, the pane holds it in one piece).
start 60 20 --lang en
check "a small terminal asks to be enlarged, in English with --lang=en" \
  shows "Please make the terminal at least 80x24 (now 60x20)"
check "and not in Japanese" not screen_has "端末を"
pane_flat_has() { screen | tr -d ' \n' | grep -F -- "$(echo "$1" | tr -d ' ')" >/dev/null; }
start 30 10 --lang en
check "a narrow terminal: the English request whole, wrapped" \
  waits_for pane_flat_has "Please make the terminal at least 80x24 (now 30x10)"
start 30 10
check "a narrow terminal: the Japanese request whole, wrapped" \
  waits_for pane_flat_has "端末を 80×24 以上にしてください（今は 30×10）"
start 60 20
check "a small terminal asks to be enlarged, in Japanese" shows "端末を 80×24 以上にしてください（今は 60×20）"
check "and not in English" not screen_has "Please make"
tm resize-window -t game -x 100 -y 30
check "the game shows once the terminal is large enough" shows "操作番号"
tm send-keys -t game 4
check "and still plays" shows "円盤の数は、 4 枚"
tm send-keys -t game 9
check "and quits" shows "EXIT=0"

# Every disc can be counted, and the lifted one told apart, from the pane's colours: the column
# through peg 1's centre line (grid column 11).
peg1_discs() { tm capture-pane -t game -e -p | python3 "$(dirname "$0")/pane_cells.py" --discs 21; }
peg1_shows() { [[ "$(peg1_discs)" == "$1" ]]; }
for discs in 2 4 6 8; do
  start 100 30
  shows "円盤の数を入力して！" >/dev/null
  tm send-keys -t game "$discs"
  tower=$(printf 'D%.0s' $(seq "$discs"))
  check "$discs discs: $tower on peg 1" waits_for peg1_shows "$tower"
  tm send-keys -t game 1
  check "$discs discs: the lifted one shows, L${tower:1}" waits_for peg1_shows "L${tower:1}"
  tm send-keys -t game 0 9
  check "$discs discs: put back, then 9 ends the game" shows "EXIT=0"
done

# --lang=en: an English game to its completion box; every row of the grid shows the English
# game's texts in their cells (the graphics' blocks aside), and the pause mark is English too.
"$frame_hash" --lang=en --text 2 >"$work/english-start.txt"
"$frame_hash" --lang=en --text 21212 >"$work/english-solved.txt"
"$frame_hash" --text 21212 >"$work/japanese-solved.txt"
grid_text_is() { screen | python3 "$(dirname "$0")/pane_text.py" 3 10 "$1" >/dev/null; }
start 100 30 --lang en --visual-bell  # (a word with "=" would be taken as a setting)
check "--lang=en: the English question" shows "How many discs (2, 4, 6 or 8)?"
tm send-keys -t game 2
check "--lang=en: the first prompt, every text in its cell" waits_for grid_text_is "$work/english-start.txt"
"$frame_hash" --lang=en --shown --text "2<F2>" >"$work/english-hint.txt"
tm send-keys -t game F2
check "--lang=en: the hint in English, every text in its cell" \
  waits_for grid_text_is "$work/english-hint.txt"
tm send-keys -t game x
check "--lang=en: a key closes the hint" waits_for grid_text_is "$work/english-start.txt"
tm send-keys -t game 1 2 1 2
check "--lang=en: the completion box and rating, every text in its cell" \
  waits_for grid_text_is "$work/english-solved.txt"
check "--lang=en: not the Japanese texts" not grid_text_is "$work/japanese-solved.txt"
tm send-keys -t game 5 Space
check "--lang=en: the replay strip in English" shows "Return: stop     Space: pause / resume"
check "--lang=en: the pause mark in English under the grid" waits_for screen_has_line "$(printf '%47s' '')Paused"
tm send-keys -t game Space
check "--lang=en: the replay goes on to its end" waits_for not screen_has "Return: stop"
tm send-keys -t game 9
check "--lang=en: 9 ends with status 0" shows "EXIT=0"

# Job control, in an interactive shell as a player has it.
gone() { ! kill -0 "$1" 2>/dev/null; }
game_pid() { pgrep -P "$(tm display-message -p -t game '#{pane_pid}')" -x netta; }
shell() {
  start_shell_session
  tm send-keys -t game "env -u DISPLAY -u WAYLAND_DISPLAY COLORTERM=truecolor '$netta'; echo EXIT=\$?" Enter
  shows "操作番号" >/dev/null
}
start_shell_session() {
  tm kill-server 2>/dev/null
  runs=$((runs + 1))
  socket="netta-test-$$-$runs"
  tm -f /dev/null new-session -d -s game -x 100 -y 30 "env PS1='$ ' bash --norc --noprofile -i"
}
shell
tm send-keys -t game C-z
check "Ctrl+Z stops the game" shows "Stopped"
check "and gives the terminal back" not screen_has "操作番号"
tm send-keys -t game "fg" Enter
check "fg: the whole frame is drawn again" shows "操作番号"
tm send-keys -t game 4
check "and keys act at once (raw mode again)" shows "円盤の数は、 4 枚"
kill -TSTP "$(game_pid)"
check "SIGTSTP stops it too" shows "Stopped"
tm send-keys -t game "fg" Enter
check "fg after SIGTSTP: the frame is back" shows "円盤の数は、 4 枚"
tm send-keys -t game 1 2 1 3 2 3 5 Space
check "a paused replay" shows "リターンキーで中断"
tm send-keys -t game C-z
check "Ctrl+Z in a replay stops the game" shows "Stopped"
tm send-keys -t game "fg" Enter
check "fg: the replay is back, still paused" shows "リターンキーで中断"
tm send-keys -t game Space
check "Space: the replay goes on to its end" shows " 4 回目"
check "and the strip is gone" waits_for not screen_has "リターンキーで中断"
# (The shell went on to the echo when the job first stopped, so only the process tells.)
pid=$(game_pid)
kill -TERM "$pid"
check "SIGTERM after a suspend still ends it" waits_for gone "$pid"

# A hang-up the game is never told of: the shell that started it traps HUP, and the pane (the
# pty's master) goes away. The game must see the end of its input and stop, not spin.
tm kill-server 2>/dev/null
runs=$((runs + 1))
socket="netta-test-$$-$runs"
tm -f /dev/null new-session -d -s game -x 100 -y 30 \
  "bash -c 'trap \"\" HUP; env -u DISPLAY -u WAYLAND_DISPLAY \"$netta\"; sleep 30'"
shows "操作番号" >/dev/null
pid=$(pgrep -f -n -x "$netta")
tm kill-server
check "a hang-up without SIGHUP ends the game" waits_for gone "$pid"

check "SIGTERM ends the game while its output is blocked, and the terminal is given back" python3 "$(dirname "$0")/blocked_output.py" "$netta"

# F1 at each kind of wait: the key guide over the picture, and after any key the very pane
# from before (cells and colours); the game goes on.
guide_round_trip() {  # guide_round_trip WAIT
  waits_for holds_still_pane
  before=$(picture)
  tm send-keys -t game F1
  check "$1: F1 shows the key guide" shows "キーの案内"
  tm send-keys -t game x
  check "$1: a key closes it, and the pane is as it was" waits_for same_picture
}
picture() { tm capture-pane -t game -e -p; }
same_picture() { [[ "$(picture)" == "$before" ]]; }
holds_still_pane() { local first; first=$(picture); sleep 0.3; [[ "$(picture)" == "$first" ]]; }
start 100 30
shows "操作番号" >/dev/null
guide_round_trip "disc-count question"
tm send-keys -t game 4
check "the game goes on after the guide" shows " 1 回目"
guide_round_trip "first prompt"
tm send-keys -t game 1
waits_for top_disc_lifted
guide_round_trip "destination prompt"
tm send-keys -t game 2
shows " 2 回目" >/dev/null
tm send-keys -t game 1 3
shows " 3 回目" >/dev/null
waits_for holds_still_pane
position=$(picture)
same_position() { [[ "$(picture)" == "$position" ]]; }
tm send-keys -t game 5 F1
check "during a replay: F1 shows the key guide" shows "キーの案内"
tm send-keys -t game x
check "during a replay: the replay goes on to the same position" waits_for same_position
tm send-keys -t game 5 Space
guide_round_trip "replay paused"
tm send-keys -t game Space
check "after the paused replay: the same position" waits_for same_position
tm send-keys -t game 9
shows "EXIT=0" >/dev/null

# F2 at each kind of wait, as xterm sends it (ESC O Q) and as rxvt does (ESC [ 1 2 ~): the
# hint over the picture, its panel's black cells above the pegs, in both languages; after any
# key the very pane from before; a replay holds still while it is open.
hint_panel() { cells_show 4 8 62 000000; }
hint_round_trip() {  # hint_round_trip WAIT TEXT ENGLISH [SEND-KEYS ARGUMENTS for F2]
  waits_for holds_still_pane
  before=$(picture)
  if (( $# > 3 )); then tm send-keys -t game "${@:4}"; else tm send-keys -t game F2; fi
  check "$1: F2 shows the hint" shows "$2"
  check "$1: in English too" screen_has "$3"
  check "$1: in its panel" waits_for hint_panel
  tm send-keys -t game x
  check "$1: a key closes it, and the pane is as it was" waits_for same_picture
}
start 100 30
shows "操作番号" >/dev/null
hint_round_trip "hint at the disc-count question" "ヒントは円盤の数を選んでから出ます" \
  "Choose the number of discs first"
tm send-keys -t game 4
check "the game goes on after the hint" shows " 1 回目"
hint_round_trip "hint at the first prompt" "次の一手：棒１ → 棒２（あと６手）" \
  "Next: peg 1 → peg 2 (6 moves to go)"
"$frame_hash" --shown --text "4<F2>" >"$work/hint.txt"
tm send-keys -t game F2
check "hint at the first prompt: every text in its cell" waits_for grid_text_is "$work/hint.txt"
tm send-keys -t game x
waits_for same_picture
hint_round_trip "hint at the first prompt, ESC [12~" "次の一手：棒１ → 棒２（あと６手）" \
  "Next: peg 1 → peg 2 (6 moves to go)" -H 1b 5b 31 32 7e
tm send-keys -t game 1
waits_for top_disc_lifted
hint_round_trip "hint at the destination prompt" "次の一手：棒１ → 棒２（あと６手）" \
  "Next: peg 1 → peg 2 (6 moves to go)"
tm send-keys -t game 2
shows " 2 回目" >/dev/null
hint_round_trip "hint after a move" "次の一手：棒１ → 棒２（あと５手）" \
  "Next: peg 1 → peg 2 (5 moves to go)"
tm send-keys -t game 1 3
shows " 3 回目" >/dev/null
waits_for holds_still_pane
position=$(picture)
tm send-keys -t game 5 F2
check "during a replay: F2 says no hint applies" shows "復元の間はヒントは出ません"
check "during a replay: the replay holds still while the hint is open" waits_for holds_still_pane
check "during a replay: the hint stays open" screen_has "No hint during a replay"
tm send-keys -t game x
check "during a replay: the replay goes on to the same position" waits_for same_position
tm send-keys -t game 5 Space
hint_round_trip "hint in a paused replay" "復元の間はヒントは出ません" "No hint during a replay"
tm send-keys -t game Space
check "after the paused replay: the same position" waits_for same_position
tm send-keys -t game 9
shows "EXIT=0" >/dev/null

# Keys that come together in one read, as pasting, ssh or a loaded machine deliver them: F1 and
# the keys after it keep their order (the next closes the guide, the one after reaches the
# game), Escape and a digit (Escape puts the lifted disc back, and the digit is a key of its
# own), and bytes that are no UTF-8 (dropped; the next key acts at once).
start 100 30
shows "操作番号" >/dev/null
tm send-keys -t game 4
shows " 1 回目" >/dev/null
lifted_without_guide() { top_disc_lifted && ! screen_has "キーの案内"; }
tm send-keys -t game -H 1b 4f 50 1b 4f 50 31  # F1, F1 and 1 in one write
check "F1, F1 and 1 in one read: the second F1 closes the guide, then 1 lifts the disc" \
  waits_for lifted_without_guide
tm send-keys -t game 0
waits_for top_disc_resting
tm send-keys -t game 1
waits_for top_disc_lifted
tm send-keys -t game Escape 2
check "Escape and 2 in one read: the disc is put back" waits_for top_disc_resting
check "and not put on peg 2" not peg2_white
tm send-keys -t game -H e3
tm send-keys -t game 1
check "a lone UTF-8 lead byte is dropped: the next key lifts the disc" waits_for top_disc_lifted
tm send-keys -t game -H f8 ff
tm send-keys -t game 3
check "bytes that are never UTF-8 are dropped: the next key moves the disc" shows " 2 回目"
tm send-keys -t game -H e3 81
waits_for holds_still_pane
tm send-keys -t game 6
check "an unfinished character is dropped after a while: 6 takes the move back" shows " 1 回目"
tm send-keys -t game 9
shows "EXIT=0" >/dev/null

# The visual bell: the screen flashes at a refused key (the bytes on a pty of its own), and a
# paused replay is marked on the row under the grid, for as long as it is paused.
check "--visual-bell flashes the screen at a beep, and only with it" \
  python3 "$(dirname "$0")/visual_bell.py" "$netta"
check "9: quitting writes at most 100 bytes, and only gives the screen back" \
  python3 "$(dirname "$0")/quit_bytes.py" "$netta"
pause_mark() { screen_has "一時停止 / Paused"; }
start 100 30 --visual-bell
shows "操作番号" >/dev/null
tm send-keys -t game 4 1 3
shows " 2 回目" >/dev/null
check "--visual-bell: no pause mark before the pause" not pause_mark
tm send-keys -t game 5 Space
check "--visual-bell: the paused replay is marked under the grid" waits_for pause_mark
tm send-keys -t game Space
check "--visual-bell: the mark goes when the replay goes on" waits_for not pause_mark
tm send-keys -t game 9
shows "EXIT=0" >/dev/null
start 100 30
shows "操作番号" >/dev/null
tm send-keys -t game 4 1 3 5 Space
shows "一時停止" >/dev/null  # the guide's word only shows when asked for: give the pause time
tm send-keys -t game F1
shows "キーの案内" >/dev/null
check "without --visual-bell: no pause mark" not pause_mark
tm send-keys -t game x Space 9
shows "EXIT=0" >/dev/null

# A game killed with SIGKILL right after a move: --resume shows the same picture and turn, and
# take back reaches into the resumed game. A damaged kept file gives one line and a new game.
kept="$work/state/netta/game"
rm -rf "$work/state"
start 100 30
shows "操作番号" >/dev/null
tm send-keys -t game 4 1 3
shows " 2 回目" >/dev/null
tm send-keys -t game 1 2
shows " 3 回目" >/dev/null
kept_moves() { grep -x "moves $1" "$kept" >/dev/null 2>&1; }
check "each move is kept" waits_for kept_moves 2
picture() { tm capture-pane -t game -e -p; }
before=$(picture)
pane_pid=$(tm list-panes -t game -F '#{pane_pid}')
pkill -KILL -P "$pane_pid"
check "SIGKILL ends the game" waits_for not pgrep -P "$pane_pid" -x netta
start 100 30 --resume
same_picture() { [[ "$(picture)" == "$before" ]]; }
check "--resume: the same picture and turn as before the kill" waits_for same_picture
tm send-keys -t game 6
check "--resume: take back undoes the last move before the kill" shows " 2 回目"
check "--resume: the take back is kept" waits_for kept_moves 1
tm send-keys -t game 9
shows "EXIT=0" >/dev/null
printf 'netta game 1\ndiscs 4\nmoves 1\n2 3\n' >"$kept"
start 100 30 --resume
check "a damaged kept file: a new game asks for the disc count" shows "円盤の数を入力して！"
tm send-keys -t game 2 9
joined_has() { tm capture-pane -t game -p -J | grep -F -- "$1" >/dev/null; }  # wrapped lines joined
check "a damaged kept file: one line naming it, after the game" \
  waits_for joined_has "netta: 保存されたゲーム '$kept' は続きを遊べません（line 4: a move from an empty peg）。'$kept.bad' に名前を変えて残し、新しいゲームを始めます"
check "a damaged kept file is set aside" test -f "$kept.bad"

# A locale whose character set is not UTF-8 is refused whether it is installed or not: the
# terminal was set up for it all the same.
start 100 30 LC_ALL=ja_JP.EUC-JP
check "LC_ALL=ja_JP.EUC-JP (not installed here): one line naming it" \
  shows "the terminal's character set is 'EUC-JP', not UTF-8"
check "LC_ALL=ja_JP.EUC-JP: status 1" shows "EXIT=1"

# terminfo's padding is done as terminfo means it, never written as text; a terminal that
# places the cursor or sets colours otherwise than ANSI terminals do is refused.
mkdir -p "$work/terminfo"
tic -o "$work/terminfo" - <<'ENTRIES'
netta-padded|a terminal with padding,
	colors#8, cols#80, lines#24, pairs#64,
	civis=\E[?25l, clear=\E[H\E[2J$<50>, cnorm=\E[?25h$<20>,
	cup=\E[%i%p1%d;%p2%dH$<5>, rmcup=\E[?1049l$<10>, setab=\E[4%p1%dm,
	setaf=\E[3%p1%dm, sgr0=\E[m, smcup=\E[?1049h,
netta-hp|a terminal with cursor addressing of its own,
	colors#8, cols#80, lines#24, pairs#64,
	clear=\E&a0y0C\EJ, cup=\E&a%p1%dy%p2%dC, setab=\E&v%p1%dB,
	setaf=\E&v%p1%dS,
ENTRIES
start 100 30 TERMINFO="$work/terminfo" TERM=netta-padded
check "padded terminfo strings: the board appears" shows "操作番号"
tm send-keys -t game 2 9
check "padded terminfo strings: 9 ends" shows "EXIT=0"
check "and no padding is left as text" not screen_has '$<'
start 100 30 TERMINFO="$work/terminfo" TERM=netta-hp
wrapped_has() { tm capture-pane -t game -p -J | grep -F -- "$1" >/dev/null; }  # lines joined
check "a terminal that does not take ANSI sequences: one line" \
  waits_for wrapped_has "otherwise than ANSI terminals do"
check "and status 1" shows "EXIT=1"

# A game that cannot be saved says so when it happens, whole, however long its cause (a long
# state path), wrapped to the grid's width: under the grid where there is room, else over the
# grid's bottom rows until the next key; and again on the terminal at the end, with the same
# cause. (Spaces and line ends aside, the pane holds the notice's text in one piece.)
blocked="$work/$(printf 'a-rather-long-folder-name-%.0s' 1 2 3 4)/blocked"
mkdir -p "$blocked"
echo "a file where the folder would be" >"$blocked/netta"
flat() { tr -d ' \n'; }
for size in "80 24" "100 30" "100 26" "200 50"; do
  start ${size% *} ${size#* } XDG_STATE_HOME="$blocked"
  shows "操作番号" >/dev/null
  tm send-keys -t game 2 1 3
  check "${size/ /x}: a failure to save shows at once" shows "ゲームを保存できません"
  notice_pane=$(screen | flat)
  if [[ $size == "80 24" ]]; then
    check "${size/ /x}: over the grid's bottom row" not screen_has "９：終了"
    tm send-keys -t game x
    check "${size/ /x}: a key gives the whole picture back" shows "９：終了"
    check "${size/ /x}: and the notice is gone" not screen_has "ゲームを保存できません"
  fi
  tm send-keys -t game 9
  check "${size/ /x}: and once more after the game" shows "netta: ゲームを保存できませんでした"
  cause=$(tm capture-pane -t game -p -J | sed -n 's/^netta: ゲームを保存できませんでした（\(.*\)）$/\1/p')
  whole_notice() { [[ -n "$cause" && "$notice_pane" == *"$(echo "ゲームを保存できません：$cause" | flat)"* ]]; }
  check "${size/ /x}: the notice was whole, its cause included" whole_notice
done

# What terminfo says decides the colours; a terminal that cannot place the cursor is refused.
start 100 30 TERM=dumb
check "TERM=dumb: one clear line" shows "cannot play in the terminal: the terminal TERM='dumb' cannot place the cursor"
check "TERM=dumb: status 1" shows "EXIT=1"
# uses_colour PATTERN: some colour sequence in the pane matches PATTERN.
uses_colour() { tm capture-pane -t game -e -p | grep -o $'\e\\[[0-9;]*m' | grep -e "$1" >/dev/null; }
start 100 30 TERM=linux COLORTERM=
shows "操作番号" >/dev/null
check "TERM=linux: no 256-colour or 24-bit sequence" not uses_colour '[34]8;[25];'
check "TERM=linux: the board's cyan as ANSI colour 36" uses_colour '\[36m'
start 100 30 TERM=xterm-256color COLORTERM=
shows "操作番号" >/dev/null
check "TERM=xterm-256color: the 256-colour cube" uses_colour '38;5;'

# --terminal plays here even where a display can be reached.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
waits_for test -s "$work/display"
start 100 30 "DISPLAY=:$(cat "$work/display")" --terminal
check "--terminal with a display: the board appears in the terminal" shows "操作番号"
tm send-keys -t game 2 9
check "--terminal: 9 ends with status 0" shows "EXIT=0"
kill "$xvfb_pid"
tm kill-server 2>/dev/null
game_running() { pgrep -f -x "$netta" >/dev/null; }
check "no game process is left behind" waits_for not game_running

finish

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
# End to end in a real window under Xvfb: the board's colours, a move, a solved game, quitting,
# closing the window, SIGTERM, a game resumed and one opened from its share text, an English
# game, the hint, pointer play, the visual bell's flash limit, and starting without a display.
# Usage: window_test.sh NETTA WM_CLOSE FRAME_HASH CURSOR_SHAPE COUNT_FLASHES
set -uo pipefail

netta=$1
wm_close=$2
frame_hash=$3
cursor_shape=$4
count_flashes=$5
source "$(dirname "$0")/lib.sh"

# 1. The board, a tower of 4, a quit.
check "the window appears" start_game
check "board background" wait_for 639 399 $BACKGROUND
check "title box" wait_for 10 10 $TITLE
check "field" wait_for 300 200 $FIELD
check "base" wait_for 300 310 $PEG
check "peg 2" wait_for 248 200 $PEG
check "plate 3" wait_for 398 332 $TITLE
key 4
check "tower of 4: level 1 disc" wait_for 30 292 $DISC
check "tower of 4: level 4 disc" wait_for 50 244 $DISC
check "tower of 4: level 4 outline" wait_for 28 244 $OUTLINE
check "tower of 4: level 5 empty" wait_for 50 228 $FIELD
for control in Escape BackSpace Tab Delete; do
  key 1
  check "1 lifts the top disc" wait_for 50 244 $LIFTED
  key "$control"
  check "$control puts it back" wait_for 50 244 $DISC
done
quit
check "9 ends with status 0 (got $status)" test "$status" = 0

# 2. Two discs solved on peg 2 in two moves show the congratulation box.
check "the window appears" start_game
key 2
wait_for 30 292 $DISC >/dev/null
key 1 2
check "first move lands on peg 2" wait_for 190 292 $DISC
key 1 2
for point in "30 70" "500 100" "265 85" "31 99"; do
  check "congratulation box at $point" wait_for $point $OUTLINE
done
check "no box beyond it" wait_for 29 85 $FIELD
quit
check "9 after solving ends with status 0 (got $status)" test "$status" = 0

# 2b. --lang=en: the same game in English, to its completion box; the window's picture is the
# English game's, pixel for pixel (every text in English, in its place), and so is its title.
# picture_is FILE: the picture in the last screenshot (one window pixel per picture pixel read)
# is the 640 x 400 RGB picture in FILE.
picture_is() {
  python3 -c "
import sys
shot = open('$work/shot.rgb', 'rb').read()
want = open('$1', 'rb').read()
for y in range(400):
    for x in range(640):
        at = ((($top + y * $scale) * $width) + $left + x * $scale) * 3
        if shot[at:at + 3] != want[(y * 640 + x) * 3:(y * 640 + x) * 3 + 3]:
            sys.exit(1)"
}
shows_picture() { screenshot && picture_is "$1"; }
"$frame_hash" --lang=en --rgb 2 >"$work/english-start.rgb"
"$frame_hash" --lang=en --rgb 21212 >"$work/english-solved.rgb"
"$frame_hash" --rgb 21212 >"$work/japanese-solved.rgb"
check "the window appears with --lang=en" start_game --lang=en
check "--lang=en: the window's title" test "$(xdotool getwindowname "$window")" = "Mirufu no Netta (ミルフの ネッタ)"
key 2
check "--lang=en: the first prompt as the English game shows it" \
  until_deadline 20 shows_picture "$work/english-start.rgb"
key 1 2 1 2
check "--lang=en: the completion box and rating as the English game shows them" \
  until_deadline 20 shows_picture "$work/english-solved.rgb"
check "--lang=en: not the Japanese picture" not picture_is "$work/japanese-solved.rgb"
quit
check "--lang=en: 9 ends with status 0 (got $status)" test "$status" = 0

# 3. Closing the window at the disc-count question.
check "the window appears" start_game
"$wm_close" "$window"
wait_exit 20
check "closing the window ends with status 0 (got $status)" test "$status" = 0

# 4. SIGTERM while a move is half made.
check "the window appears" start_game
key 4 1
kill -TERM "$game_pid"
wait_exit 20
check "SIGTERM ends with status 0 (got $status)" test "$status" = 0

# 5. The window shows the game's icon; --mute opens no audio device, even for beeps (the sound
# test shows the device opening for beeps without it).
audio_thread() { grep -qi audio /proc/"$game_pid"/task/*/comm; }
check "the window appears" start_game
check "the window has the game's icon" has_icon
key 2
quit
check "9 ends with status 0 (got $status)" test "$status" = 0
check "the window appears with --mute" start_game --mute
key x x 2  # two refused counts and the first prompt: three beeps asked for
check "--mute: the game plays" wait_for 30 292 $DISC
check "--mute: no audio thread" not audio_thread
quit
check "--mute: 9 ends with status 0 (got $status)" test "$status" = 0

# 6. Killed with SIGKILL right after a move: --resume shows the very same picture.
kept_moves() { grep -x "moves $1" "$XDG_STATE_HOME/netta/game" >/dev/null 2>&1; }
same_as_kept() { screenshot && cmp -s "$work/kept.rgb" "$work/shot.rgb"; }
rm -rf "$XDG_STATE_HOME"
check "the window appears" start_game
key 4
wait_for 50 244 $DISC >/dev/null
key 1 3
check "the move is made" wait_for 370 292 $DISC
check "the move is kept" until_deadline 20 kept_moves 1
holds_still 0.3 && cp "$work/shot.rgb" "$work/kept.rgb"
kill -KILL "$game_pid"
wait_exit 20
check "the window appears with --resume" start_game --resume
check "--resume: the same picture as before the kill" until_deadline 20 same_as_kept
quit
check "--resume: 9 ends with status 0 (got $status)" test "$status" = 0

# 6b. --open of that game's share text: the very same picture, and the notice once, in the
# window's title after the game's name.
check "the window appears with --open" start_game --open=4-13
check "--open: the same picture as the game played" until_deadline 20 same_as_kept
title_is() { [[ "$(xdotool getwindowname "$window")" == "$1" ]]; }
check "--open: the notice in the title" \
  until_deadline 20 title_is "ミルフの ネッタ — 共有されたゲームです（５で復元します）"
quit
check "--open: 9 ends with status 0 (got $status)" test "$status" = 0

# 7. F1 at each kind of wait: the key guide over the picture (its black panel at (62, 82), where
# the field is blue), and after any key the very picture from before; the game goes on.
guide_shown() { wait_for 62 82 000000; }
same_as_before() { screenshot && cmp -s "$work/before.rgb" "$work/shot.rgb"; }
# guide_round_trip WAIT: the picture holds still, F1 shows the guide, x brings the picture back.
guide_round_trip() {
  holds_still 0.3 && cp "$work/shot.rgb" "$work/before.rgb"
  key F1
  check "$1: F1 shows the key guide" guide_shown
  key x
  check "$1: a key closes it, and the picture is as it was" until_deadline 20 same_as_before
}
check "the window appears" start_game
guide_round_trip "disc-count question"
key 4
check "the game goes on after the guide" wait_for 50 244 $DISC
guide_round_trip "first prompt"
key 1
wait_for 50 244 $LIFTED >/dev/null
guide_round_trip "destination prompt"
key 3
wait_for 370 292 $DISC >/dev/null
key 1 2
wait_for 210 292 $DISC >/dev/null
holds_still 0.3 && cp "$work/shot.rgb" "$work/position.rgb"
key 5 F1
check "during a replay: F1 shows the key guide" guide_shown
key x
same_as_position() { screenshot && cmp -s "$work/position.rgb" "$work/shot.rgb"; }
check "during a replay: the replay goes on to the same position" until_deadline 20 same_as_position
key 5 space
holds_still 0.7  # paused: the picture stops
guide_round_trip "replay paused"
key space
check "after the paused replay: the same position" until_deadline 20 same_as_position
quit
check "9 ends with status 0 (got $status)" test "$status" = 0

# 7b. F2 at each kind of wait: the hint over the picture, pixel for pixel the picture the game's
# own model gives for the same keys, then after any key the very picture from before; a replay
# holds still while it is open, and goes on to the same position after it.
hint_shown() { wait_for 62 70 000000 && wait_for 62 200 $FIELD; }  # the hint's panel, not the guide's
# hint_round_trip WAIT KEYS: F2 shows what the model shows after KEYS and F2, x brings the
# picture back.
hint_round_trip() {
  holds_still 0.3 && cp "$work/shot.rgb" "$work/before.rgb"
  "$frame_hash" --shown --rgb "$2<F2>" >"$work/model.rgb"
  key F2
  check "$1: F2 shows the hint, exactly as the model draws it" until_deadline 20 shows_picture "$work/model.rgb"
  key x
  check "$1: a key closes it, and the picture is as it was" until_deadline 20 same_as_before
}
check "the window appears" start_game
hint_round_trip "hint at the disc-count question" ""
key 4
check "the game goes on after the hint" wait_for 50 244 $DISC
hint_round_trip "hint at the first prompt" 4
key 1
wait_for 50 244 $LIFTED >/dev/null
hint_round_trip "hint at the destination prompt" 41
key 3
wait_for 370 292 $DISC >/dev/null
hint_round_trip "hint after a move" 413
holds_still 0.3 && cp "$work/shot.rgb" "$work/position.rgb"
key 5 F2
check "during a replay: F2 shows the hint" hint_shown
check "during a replay: the replay holds still while the hint is open" holds_still 0.7
check "during a replay: the hint stays open" hint_shown
key x
check "during a replay: the replay goes on to the same position" until_deadline 20 same_as_position
key 5 space
holds_still 0.7  # paused: the picture stops
cp "$work/shot.rgb" "$work/before.rgb"
key F2
check "replay paused: F2 shows the hint" hint_shown
key F2
check "replay paused: F2 again closes it, and the picture is as it was" \
  until_deadline 20 same_as_before
key space
check "after the paused replay: the same position" until_deadline 20 same_as_position
quit
check "9 ends with status 0 (got $status)" test "$status" = 0

# 8. --visual-bell: a refused key flashes the frame around the picture white while nothing
# inside the picture changes; a paused replay is marked under the picture. (The window keeps an
# 8-pixel frame, and 24 pixels under the picture; these checks read window pixels.)
window_colour() {  # window_colour X Y: the last screenshot's window pixel, as RRGGBB
  od -An -tx1 -j $(( ($2 * width + $1) * 3 )) -N3 "$work/shot.rgb" | tr -d ' \n' | tr a-f A-F
}
flashing() { screenshot && [[ "$(window_colour 2 2)" == FFFFFF && "$(window_colour 9 9)" == $BACKGROUND ]]; }
frame_dark() { screenshot && [[ "$(window_colour 2 2)" == 000000 ]]; }
pause_mark() {  # white pixels in the room under the picture, with the frame dark (no flash)
  screenshot && [[ "$(window_colour 2 2)" == 000000 ]] && python3 -c "
import sys
data = open('$work/shot.rgb', 'rb').read()
w = $width
white = sum(1 for y in range(808, 832) for x in range(0, w) if data[(y * w + x) * 3:(y * w + x) * 3 + 3] == b'\xff\xff\xff')
sys.exit(0 if white > 50 else 1)"
}
check "the window appears with --visual-bell" start_game --visual-bell
check "--visual-bell: the window keeps a frame" test "$width x $height" = "1296 x 832"
check "--visual-bell: the frame is dark while nothing beeps" until_deadline 20 frame_dark
xdotool key --window "$window" --delay 40 $(printf 'x %.0s' {1..60}) &
flood=$!
check "--visual-bell: refused keys flash the frame, the picture unchanged" until_deadline 20 flashing
wait "$flood"
check "--visual-bell: the frame is dark again after the beeps" until_deadline 20 frame_dark
# A refused key every 125 ms: three flashes a second at most, the faster beeps merged (the
# frame's pixel watched from outside, as fast as the X server answers).
xdotool key --window "$window" --delay 125 $(printf 'x %.0s' {1..16}) &
flood=$!
read -r flashes most < <("$count_flashes" "$window" 2 2 3)
wait "$flood"
check "--visual-bell: 16 beeps in 2 s flash 3 times a second at most ($flashes flashes, $most in a second)" \
  test "$flashes" -ge 2 -a "$flashes" -lt 16 -a "$most" -le 3
until_deadline 20 frame_dark
key 4 1 3
wait_for 370 292 $DISC >/dev/null
until_deadline 20 frame_dark
check "--visual-bell: no pause mark before the pause" not pause_mark
key 5 space
check "--visual-bell: a paused replay is marked under the picture" until_deadline 20 pause_mark
key space
no_mark() { frame_dark && ! pause_mark; }
check "--visual-bell: the mark goes when the replay goes on" until_deadline 20 no_mark
quit
check "--visual-bell: 9 ends with status 0 (got $status)" test "$status" = 0

# With --lang=en the mark is the English one: white pixels as wide as "Paused" (6 cells of
# 8 pixels), not as "一時停止 / Paused" (17 cells).
mark_width() {  # the width of the white pixels in the room under the picture, in the last shot
  python3 -c "
data = open('$work/shot.rgb', 'rb').read()
w = $width
xs = [x for y in range(808, 832) for x in range(0, w) if data[(y * w + x) * 3:(y * w + x) * 3 + 3] == b'\xff\xff\xff']
print(max(xs) - min(xs) + 1 if xs else 0)"
}
english_mark() { pause_mark && (( $(mark_width) > 30 && $(mark_width) <= 48 )); }
check "the window appears with --visual-bell --lang=en" start_game --visual-bell --lang=en
key 2 1 3
wait_for 370 292 $DISC >/dev/null
key 5 space
check "--visual-bell --lang=en: the paused replay is marked in English" until_deadline 20 english_mark
key space
check "--visual-bell --lang=en: the mark goes when the replay goes on" until_deadline 20 no_mark
quit
check "--visual-bell --lang=en: 9 ends with status 0 (got $status)" test "$status" = 0

# 9. Pointer play: after the disc count is typed, a whole 2-disc game by clicks alone, on
# different parts of the pegs' columns and on the menu; clicks where no key acts change nothing;
# the pointer is a hand only where a click types a key. The window is resized first, so that
# picture points are mapped to window pixels at another scale.
# click_at X Y: a left click on board point (X, Y), through the window's present scale.
click_at() {
  measure_window
  xdotool mousemove --window "$window" $(( left + $1 * scale + scale / 2 )) \
    $(( top + $2 * scale + scale / 2 )) click 1
}
point_at() {  # point_at X Y: the pointer over board point (X, Y), without a click
  measure_window
  xdotool mousemove --window "$window" $(( left + $1 * scale + scale / 2 )) \
    $(( top + $2 * scale + scale / 2 ))
}
shape_is() { [[ "$("$cursor_shape")" == "$1" ]]; }
shape_is_not() { [[ "$("$cursor_shape")" != "$1" ]]; }
check "the window appears" start_game
xdotool windowsize "$window" 700 500
check "the window is resized" until_deadline 20 bash -c "xdotool getwindowgeometry '$window' | grep -q 'Geometry: 700x500'"
measure_window
check "the picture is at scale 1 after the resize" test "$scale" = 1
key 2
check "two discs on peg 1" wait_for 30 292 $DISC
holds_still 0.3 && cp "$work/shot.rgb" "$work/before.rgb"
for point in "50 20" "300 49" "524 300" "600 100" "560 305"; do
  click_at $point
done
point_at 50 20
check "clicks where no key acts change nothing" holds_still 0.3
check "  (the picture is the same as before them)" same_as_before
arrow=$("$cursor_shape")
point_at 88 200
check "the pointer is a hand over a peg" until_deadline 20 shape_is_not "$arrow"
hand=$("$cursor_shape")
point_at 600 340
check "  and over a menu line" until_deadline 20 shape_is "$hand"
point_at 600 100
check "  not over the prompt panel" until_deadline 20 shape_is "$arrow"
check "  (and the picture shows no hover effect)" same_as_before
click_at 88 200  # peg 1
check "a click on peg 1 lifts its top disc" wait_for 30 276 $LIFTED
click_at 408 345  # plate 3
check "a click on plate 3 puts it on peg 3" wait_for 350 292 $DISC
click_at 600 340  # menu 6: take back
check "a click on menu line 6 takes the move back" wait_for 30 276 $DISC
check "  (peg 3 is empty again)" wait_for 350 292 $FIELD
click_at 100 310  # the base under peg 1
check "a click on the base under peg 1 lifts its top disc" wait_for 30 276 $LIFTED
click_at 248 392  # the field under plate 2
check "a click under plate 2 puts it on peg 2" wait_for 190 292 $DISC
click_at 30 250
click_at 240 55  # the top of peg 2's column
for point in "30 70" "500 100" "265 85" "31 99"; do
  check "pointer play: congratulation box at $point" wait_for $point $OUTLINE
done
click_at 560 399  # menu 9: quit
wait_exit 20
check "a click on menu line 9 ends the game, status 0 (got $status)" test "$status" = 0

# 10. The kept game in the window: a failure to keep shows in the window's title when it
# happens; a fresh start sets an unfinished kept game aside at its first move and says so there.
title_has() { xprop -id "$window" _NET_WM_NAME | grep -F -- "$1" >/dev/null; }
rm -rf "$XDG_STATE_HOME"
mkdir -p "$XDG_STATE_HOME"
echo "a file where the folder would be" >"$XDG_STATE_HOME/netta"
check "the window appears" start_game
key 4
wait_for 50 244 $DISC >/dev/null
check "before a move the title is the game's own" title_has "ミルフの ネッタ\""
key 1 3
check "a failure to keep shows in the title at once" until_deadline 20 title_has "ゲームを保存できません"
quit
check "and again on stderr at the end" grep -q "netta: ゲームを保存できませんでした" "$work/stderr"
rm -rf "$XDG_STATE_HOME"
mkdir -p "$XDG_STATE_HOME/netta"
printf 'netta game 1\ndiscs 4\nmoves 1\n1 3\n' >"$XDG_STATE_HOME/netta/game"
check "the window appears" start_game
key 4
wait_for 50 244 $DISC >/dev/null
check "a fresh start touches no kept game before its first move" not test -e "$XDG_STATE_HOME/netta/game.previous"
key 1 2
check "its first move sets the unfinished one aside, and the title says so" \
  until_deadline 20 title_has "game.previous"
quit
check "the game set aside is the old one" grep -qx "1 3" "$XDG_STATE_HOME/netta/game.previous"
check "the game kept is the new one" grep -qx "1 2" "$XDG_STATE_HOME/netta/game"

# 11. The window destroyed by another program, or the X server gone: the game ends as with a
# closed window (status 0, one line of its own, nothing from Xlib) and the last move is kept.
rm -rf "$XDG_STATE_HOME"
check "the window appears" start_game
key 4
wait_for 50 244 $DISC >/dev/null
key 1 3
until_deadline 20 kept_moves 1
xdotool windowclose "$window" 2>/dev/null
wait_exit 20
check "a destroyed window ends with status 0 (got $status)" test "$status" = 0
check "and one line: $(head -c 300 "$work/stderr")" \
  bash -c "test \"\$(wc -l < '$work/stderr')\" = 1 && grep -q '^netta: the game window was destroyed' '$work/stderr'"
rm -rf "$XDG_STATE_HOME"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset -r 3>"$work/display2" 2>/dev/null &
lost_xvfb=$!
until_deadline 30 test -s "$work/display2"
first_display=$DISPLAY
export DISPLAY=":$(cat "$work/display2")"
check "the window appears on a second server" start_game
key 4
wait_for 50 244 $DISC >/dev/null
key 1 2
check "the move is made there" wait_for 210 292 $DISC
check "and kept" until_deadline 20 kept_moves 1
export DISPLAY=$first_display
kill "$lost_xvfb"
wait_exit 20
check "a lost X server ends the game with status 0 (got $status)" test "$status" = 0
check "and one line: $(head -c 300 "$work/stderr")" \
  bash -c "test \"\$(wc -l < '$work/stderr')\" = 1 && grep -q '^netta: the connection to the display was lost' '$work/stderr'"

# 12. No display: one clear line and status 1.
env -u DISPLAY -u WAYLAND_DISPLAY "$netta" </dev/null 2>"$work/nodisplay"
status=$?
check "no display gives status 1 (got $status)" test "$status" = 1
check "no display gives one line" test "$(wc -l < "$work/nodisplay")" = 1
check "the line says why" grep -q "no display" "$work/nodisplay"
# An unreachable display and no XDG_RUNTIME_DIR (SDL's Wayland probe has its own say then).
env -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY DISPLAY=:999 "$netta" </dev/null 2>"$work/unreachable"
status=$?
check "an unreachable display gives status 1 (got $status)" test "$status" = 1
check "and one line, ours: $(head -c 200 "$work/unreachable")" \
  bash -c "test \"\$(wc -l < '$work/unreachable')\" = 1 && grep -q '^netta: ' '$work/unreachable'"
# Only a Wayland display named, and none there: the line names it, not an empty DISPLAY.
env -u DISPLAY WAYLAND_DISPLAY=netta-test-none "$netta" </dev/null 2>"$work/wayland"
check "a Wayland display that cannot be reached is named: $(head -c 200 "$work/wayland")" \
  grep -qx "netta: cannot open the game window: no display could be reached (WAYLAND_DISPLAY='netta-test-none')" "$work/wayland"

finish

// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The game in a text terminal, for machines without a display. What it supports:
//   terminals: any that terminfo knows with cursor addressing and at least 8 colours (xterm,
//              tmux, screen, VTE, the Linux console...), in a UTF-8 locale (or the unset C
//              locale, taken as UTF-8); 24-bit colour where COLORTERM announces it, else the
//              256-colour cube or the 16 ANSI colours, as terminfo's colour count says
//   video: the 80 x 24 grid centred in the terminal; text in its colour over the graphics
//          beneath, blank cells as two colours split at an eighth of their height (lower-eighth
//          blocks); only changed cells are redrawn
//   keys: raw mode; digits, Return (CR or LF), Space and other characters, Escape (an ESC
//         that no sequence follows: a lone one after 100 ms, or at once when another key
//         follows), BackSpace, Tab, Delete; other escape sequences (arrows, function keys) are
//         one key without a character, F1 asks for the key guide, F2 for the hint; bytes that
//         are no UTF-8 are dropped, an unfinished character after 100 ms; a sequence whose rest
//         comes more than 100 ms after its ESC is dropped whole, its rest too, however late
//         (a lone ESC is then Escape); Ctrl+C ends the program (also inside an unfinished
//         sequence), Ctrl+Z suspends it
//   sound: the terminal bell, rung to the beep's rhythm (0.15 s apart at the most)
//   visual bell (on request): beeps also flash the screen as terminfo's flash does (or in
//         reverse video for 0.1 s where terminfo has none), three flashes a second at most
//         (faster beeps make one longer flash); a paused replay shows the game's pause mark
//         on the row under the grid, where the terminal has one to spare
//   notices: a failure to keep the game and the like, wrapped to 80 columns, never cut: on the
//            rows under the grid where they fit, else over the grid's bottom rows until the
//            next key (an 80 x 24 terminal); in Lines, as plain lines
//   screen reader (--screen-reader, Lines): no picture at all, only what the screen says, as
//         plain lines (no cursor addressing, colours or alternate screen) that a terminal
//         screen reader reads as they come; needs no terminfo and no size
//   size: below 80 x 24 a request for a larger terminal, in the game's language (wrapped to
//         the terminal's width); the game goes on and shows again when the terminal is resized
//   job control: Ctrl+Z or SIGTSTP restores the terminal and stops; on SIGCONT raw mode and
//                the alternate screen come back and the whole frame is redrawn
//   one at a time: the terminal and the process's signal handlers are one each, so open()
//                  refuses a second backend while one exists
//   lifetime: a hang-up (POLLHUP, end of input, EIO) or an output error ends the program as a
//             closed window does; the terminal (mode, cursor, colours, alternate screen) and
//             the signal handlers are restored by the destructor, which main reaches on every
//             way out: operation 9, Ctrl+C, SIGTERM, SIGHUP, errors; except that SIGINT, where
//             it would have killed the program, is ignored from then on (the program is
//             ending, and a Ctrl+C typed as it ends must not make that a death by signal)
#pragma once

#include <termios.h>

#include <memory>
#include <optional>
#include <string>

#include "console/backend.h"
#include "console/bell.h"
#include "frontends/terminal/terminal_frame.h"
#include "frontends/terminal/terminal_keys.h"
#include "frontends/terminal/terminfo.h"

namespace console {

class TerminalBackend final : public Backend {
 public:
  // The picture on the terminal's grid, or only what the screen says as lines of text.
  enum class Output { Picture, Lines };
  // Takes over the terminal on standard input and output. `mute`: the bell is never rung.
  // `tooSmall`: the line shown instead of the picture while the terminal is smaller than the
  // grid, in the game's language, with its size for {columns} and {rows}.
  static OpenResult<TerminalBackend> open(bool mute, bool visualBell,
                                          Output output = Output::Picture,
                                          std::string tooSmall = {});
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  TimePoint waitEvents(Events& events, TimePoint deadline) override;
  void wake() override;
  void present(const Screen& screen, const Damage& damage) override;
  void beep(int mostWaiting) override;
  void showPaused(bool paused, std::string_view mark) override;
  void showNotice(std::string_view line) override;
  void announce(std::string_view lines) override;

 private:
  class CaughtSignals;

  TerminalBackend(const termios& saved, TerminalCapabilities capabilities,
                  std::unique_ptr<CaughtSignals> signals, bool mute, bool visualBell, Output output,
                  std::string tooSmall);
  void showBell();
  std::string statusRow();
  void enterTerminal();
  void leaveTerminal();
  void suspend();
  void sleep(TimePoint deadline);
  // Reads what is pending; false once the program is to end.
  bool pump(Events& keys);
  void readInput(Events& keys);
  void measure();
  void redraw();
  void write(const std::string& bytes);
  // Writes the last present's bytes. A present is written at the next wait, poll or other
  // output rather than at once, so the one the program makes just before it ends (a picture
  // the terminal then leaves at once) is never written.
  void flush();

  termios saved_;
  TerminalCapabilities capabilities_;
  std::unique_ptr<CaughtSignals> signals_;  // from before the terminal is set up until after
  bool mute_;
  bool visualBell_;
  bool lines_;
  BellPacer bell_;
  FlashPacer flash_;
  bool flashShown_ = false;  // the terminal shows the flash (between flashOn and flashOff)
  bool paused_ = false;
  std::string pauseMark_;    // the game's text for it
  std::string tooSmall_;     // the game's request for a larger terminal
  std::string notice_;       // on the rows under the grid, or over its bottom rows
  bool noticeOver_ = false;  // the notice is drawn over the grid until the next key
  int rows_ = 0, columns_ = 0;
  bool fits_ = false;
  bool lost_ = false;  // the terminal is gone (hang-up, end of input, output error)
  bool ctrlC_ = false;
  std::optional<TerminalFrame> frame_;  // what the game showed last
  bool shown_ = false;                  // the terminal holds frame_ as it is
  std::string unwritten_;               // the update to frame_ not written yet
  TerminalKeyDecoder decoder_;
  // When a lone ESC read so far counts as the Escape key, and an unfinished character is
  // dropped, unless more bytes come.
  std::optional<TimePoint> escapeDeadline_;
};

}  // namespace console

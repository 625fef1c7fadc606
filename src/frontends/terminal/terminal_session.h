// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The text terminal on standard input and output, held for one of its two front ends (the
// picture, the screen reader's lines), which each show on it only what they can. What it does:
//   terminals: any on standard input and output, in a UTF-8 locale (or the unset C locale,
//              taken as UTF-8); what a front end needs beside (terminfo) it checks when opening
//   keys: raw mode; digits, Return (CR or LF), Space and other characters, Escape (an ESC
//         that no sequence follows: a lone one after 100 ms, or at once when another key
//         follows), BackSpace, Tab, Delete; other escape sequences (arrows, function keys) are
//         one key without a character, F1 asks for the key guide, F2 for the hint; bytes that
//         are no UTF-8 are dropped, an unfinished character after 100 ms; a sequence whose rest
//         comes more than 100 ms after its ESC is dropped whole, its rest too, however late
//         (a lone ESC is then Escape); Ctrl+C ends the program (also inside an unfinished
//         sequence), Ctrl+Z suspends it
//   size: the terminal's rows and columns, measured again on SIGWINCH
//   bell: the terminal bell, rung to the beep's rhythm (0.15 s apart at the most)
//   job control: Ctrl+Z or SIGTSTP gives the terminal back and stops; on SIGCONT raw mode
//                comes back and the view is shown whole again
//   one at a time: the terminal and the process's signal handlers are one each, so open()
//                  refuses a second session while one exists
//   lifetime: a hang-up (POLLHUP, end of input, EIO) or an output error ends the program as a
//             closed window does; so do SIGTERM, SIGHUP and SIGINT. The terminal (mode, and
//             what the view set up) and the signal handlers are restored when the session
//             goes, which main reaches on every way out; except that SIGINT, where it would
//             have killed the program, is ignored from then on (the program is ending, and a
//             Ctrl+C typed as it ends must not make that a death by signal)
#pragma once

#include <termios.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "console/backend.h"
#include "console/bell.h"
#include "frontends/terminal/terminal_keys.h"

namespace console {

class TerminalSession {
 public:
  // What a front end shows on the terminal, as the session needs it when the terminal changes
  // under it.
  class View {
   public:
    // The bytes that set up what the view shows on (the alternate screen...), written as the
    // session takes the terminal.
    virtual std::string entering() = 0;
    // The bytes that undo them (and anything else the view left on: a flash), written as the
    // session gives the terminal back.
    virtual std::string leaving() = 0;
    // The terminal was resized, or taken again after a stop: show everything again.
    virtual void redraw() = 0;
    // Bytes came from the player, before they are read as keys.
    virtual void typed() = 0;

   protected:
    ~View() = default;
  };

  // Checks the terminal (then `check`, what the front end needs beside: empty, or why the
  // terminal will not do) and installs the signal handlers; null with `error`, one line
  // for the user, where it cannot. `mute`: the bell is never rung.
  static std::unique_ptr<TerminalSession> open(bool mute, std::string& error,
                                               const std::function<std::string()>& check = {});
  // Gives the terminal back, if it is still held, without the view's bytes (see giveBack),
  // and then the signal handlers found.
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Raw mode, and `view`'s setup written; `view` (null for none) is shown on the terminal
  // until giveBack().
  void take(View* view);
  // The terminal as it was found, the view's bytes undone. A front end with a view calls this
  // while the view is whole (in its destructor); the session's destructor cannot.
  void giveBack();

  // Empties the signals' wake-up pipe, so that the next wait sleeps; false once the program
  // is to end (a quit signal, Ctrl+C, the terminal lost).
  bool going();
  // Reads the keys typed into `keys`; stops on Ctrl+Z or SIGTSTP, and measures the terminal
  // on SIGWINCH (the view redrawn after each); settles a lone ESC once it has waited long
  // enough. False once the program is to end.
  bool readEvents(Events& keys);
  // Sleeps until a key, a signal, `deadline`, a bell due or the end of an ESC's wait.
  void wait(TimePoint deadline);
  // From any thread: ends the wait under way, or the next one, at once (the signals' pipe).
  static void wake();

  // Writes `bytes`, unless the terminal is lost or a quit signal came; false where they were
  // not all written (a signal cut them short: what the terminal shows is not known).
  bool write(const std::string& bytes);
  // A beep for the bell (see BellPacer), unless muted; ringBell() rings it when due.
  void beep(int mostWaiting);
  void ringBell();

  int rows() const { return rows_; }
  int columns() const { return columns_; }

 private:
  class CaughtSignals;

  TerminalSession(const termios& saved, std::unique_ptr<CaughtSignals> signals, bool mute);
  void enter();
  void leave();
  void suspend();
  void readInput(Events& keys);
  void measure();

  termios saved_;
  std::unique_ptr<CaughtSignals> signals_;  // from before the terminal is set up until after
  bool mute_;
  View* view_ = nullptr;
  bool held_ = false;  // from take() to giveBack()
  bool lost_ = false;  // the terminal is gone (hang-up, end of input, output error)
  bool ctrlC_ = false;
  BellPacer bell_;
  int rows_ = 0, columns_ = 0;
  TerminalKeyDecoder decoder_;
  // When a lone ESC read so far counts as the Escape key, and an unfinished character is
  // dropped, unless more bytes come.
  std::optional<TimePoint> escapeDeadline_;
};

}  // namespace console

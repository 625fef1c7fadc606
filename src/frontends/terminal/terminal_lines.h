// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The screen reader's front end (--screen-reader): no picture at all, only what the screen
// says, as plain lines a terminal screen reader reads as they come, on a TerminalSession (raw
// mode, keys, signals, bell). What it supports:
//   terminals: any on standard input and output in a UTF-8 locale; needs no terminfo and no
//              size
//   video: none; never a cursor movement, colour, alternate screen or other control sequence:
//          in what it is handed, control characters and bytes that are no UTF-8 are dropped (a tab
//          is a space)
//   keys, sound, job control and lifetime: the session's (terminal_session.h)
//   visual bell, pause mark: none (the replay's own lines say it is paused)
//   notices: each a line of its own, as it comes
//   announcements: each line as it comes, ended by CR LF (the terminal is in raw mode)
#pragma once

#include <memory>
#include <string_view>

#include "console/backend.h"
#include "frontends/terminal/terminal_session.h"

namespace console {

class TerminalLines final : public Backend {
 public:
  // Takes over the terminal on standard input and output. `mute`: the bell is never rung.
  static OpenResult<TerminalLines> open(bool mute);

  TimePoint waitEvents(Events& events, TimePoint deadline) override;
  void wake() override { TerminalSession::wake(); }
  // What the screen says comes through announce().
  void present(const Screen& /*screen*/, const Damage& /*damage*/) override {}
  void beep(int mostWaiting) override;
  void showNotice(std::string_view line) override;
  void announce(std::string_view lines) override;

 private:
  explicit TerminalLines(std::unique_ptr<TerminalSession> session);
  // `text`'s lines, each ended by CR LF, with nothing in them that the terminal would take
  // as a command.
  void writeLines(std::string_view text);

  std::unique_ptr<TerminalSession> session_;
};

}  // namespace console

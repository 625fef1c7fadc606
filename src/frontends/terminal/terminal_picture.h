// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The game's picture in a text terminal, for machines without a display, on a TerminalSession
// (raw mode, keys, signals, size, bell). What it supports:
//   terminals: any that terminfo knows with cursor addressing and at least 8 colours (xterm,
//              tmux, screen, VTE, the Linux console...), in a UTF-8 locale (or the unset C
//              locale, taken as UTF-8); 24-bit colour where COLORTERM announces it, else the
//              256-colour cube or the 16 ANSI colours, as terminfo's colour count says
//   video: the 80 x 24 grid centred in the terminal, on the alternate screen; text in its
//          colour over the graphics beneath, blank cells as two colours split at an eighth of
//          their height (lower-eighth blocks); only changed cells are redrawn
//   keys, sound, job control and lifetime: the session's (terminal_session.h)
//   visual bell (on request): beeps also flash the screen as terminfo's flash does (or in
//         reverse video for 0.1 s where terminfo has none), three flashes a second at most
//         (faster beeps make one longer flash); a paused replay shows the game's pause mark
//         on the row under the grid, where the terminal has one to spare
//   notices: a failure to keep the game and the like, wrapped to 80 columns, never cut: on the
//            rows under the grid where they fit, else over the grid's bottom rows until the
//            next key (an 80 x 24 terminal)
//   announcements: none (the screen reader's lines are TerminalLines)
//   size: below 80 x 24 a request for a larger terminal, in the game's language (wrapped to
//         the terminal's width); the game goes on and shows again when the terminal is resized
//   on leaving: the main screen back, cursor shown, colours reset, a flash turned off; after
//               a stop, the alternate screen again and the whole frame redrawn
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/backend.h"
#include "console/bell.h"
#include "frontends/terminal/terminal_frame.h"
#include "frontends/terminal/terminal_session.h"
#include "frontends/terminal/terminfo.h"

namespace console {

class TerminalPicture final : public Backend, private TerminalSession::View {
 public:
  // Takes over the terminal on standard input and output. `mute`: the bell is never rung.
  // `tooSmall`: the line shown instead of the picture while the terminal is smaller than the
  // grid, in the game's language, with its size for {columns} and {rows}.
  static OpenResult<TerminalPicture> open(bool mute, bool visualBell, std::string tooSmall = {});
  ~TerminalPicture() override;
  TerminalPicture(const TerminalPicture&) = delete;
  TerminalPicture& operator=(const TerminalPicture&) = delete;

  TimePoint waitEvents(Events& events, TimePoint deadline) override;
  void wake() override { TerminalSession::wake(); }
  void present(const Screen& screen, const Damage& damage) override;
  void beep(int mostWaiting) override;
  void showPaused(bool paused, std::string_view mark) override;
  void showNotice(std::string_view line) override;

 private:
  TerminalPicture(std::unique_ptr<TerminalSession> session, TerminalCapabilities capabilities,
                  bool visualBell, std::string tooSmall);
  std::string entering() override;
  std::string leaving() override;
  void redraw() override;
  void typed() override;
  bool fits() const;
  void showBell();
  std::string statusRow();
  void write(const std::string& bytes);
  // Writes the last present's bytes. A present is written at the next wait, poll or other
  // output rather than at once, so the one the program makes just before it ends (a picture
  // the terminal then leaves at once) is never written.
  void flush();

  std::unique_ptr<TerminalSession> session_;
  TerminalCapabilities capabilities_;
  bool visualBell_;
  FlashPacer flash_;
  bool flashShown_ = false;  // the terminal shows the flash (between flashOn and flashOff)
  bool paused_ = false;
  std::string pauseMark_;               // the game's text for it
  std::string tooSmall_;                // the game's request for a larger terminal
  std::string notice_;                  // on the rows under the grid, or over its bottom rows
  bool noticeOver_ = false;             // the notice is drawn over the grid until the next key
  std::optional<TerminalFrame> frame_;  // what the game showed last
  bool shown_ = false;                  // the terminal holds frame_ as it is
  std::string unwritten_;               // the update to frame_ not written yet
};

}  // namespace console

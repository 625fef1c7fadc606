// The game in a text terminal, for machines without a display. What it supports:
//   video: the 80 x 24 grid centred in the terminal; text in its colour over the graphics
//          beneath, blank cells as two pixels each (upper-half block); 24-bit colour where
//          COLORTERM announces it, else the 256-colour cube; only changed cells are redrawn
//   keys: raw mode; digits, Return (CR or LF), Space and other characters, Escape (a lone ESC,
//         told from a sequence after 100 ms), BackSpace, Tab, Delete; other escape sequences
//         (arrows, function keys) are one key without a character; Ctrl+C ends the program
//   sound: the terminal bell
//   size: below 80 x 24 a one-line request for a larger terminal; the game goes on and shows
//         again when the terminal is resized
//   lifetime: the terminal (mode, cursor, colours, alternate screen) is restored by the
//             destructor, which main reaches on every way out: operation 9, Ctrl+C, SIGTERM,
//             SIGHUP, errors
#pragma once

#include <termios.h>
#include <memory>
#include <optional>

#include "console/backend.h"
#include "console/terminal_frame.h"

namespace console {

class TerminalBackend final : public Backend {
 public:
  // Takes over the terminal on standard input and output; nullptr when they are not a
  // terminal. `mute`: the bell is never rung.
  static std::unique_ptr<TerminalBackend> open(bool mute);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  bool pumpEvents(KeyBuffer& keys) override;
  void waitEvents(TimePoint deadline) override;
  TimePoint now() override { return Clock::now(); }
  void present(const Screen& screen) override;
  void beep() override;

 private:
  TerminalBackend(const termios& saved, bool mute);
  void measure();
  void redraw();
  void write(const std::string& bytes);

  termios saved_;
  ColourMode mode_;
  bool mute_;
  int rows_ = 0, columns_ = 0;
  bool fits_ = false;
  std::optional<TerminalFrame> frame_;  // what the game showed last
  bool shown_ = false;                  // the terminal holds frame_ as it is
  TerminalKeyDecoder decoder_;
  // When a lone ESC read so far counts as the Escape key, unless the rest of a sequence comes.
  std::optional<TimePoint> escapeDeadline_;
};

}  // namespace console

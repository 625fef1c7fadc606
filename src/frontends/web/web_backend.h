// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The game on a web page (Emscripten), drawing to the page's canvas. What it supports:
//   video: the same screen model, font and palette as the window, put on a 640 x 400 canvas
//          (the page scales it by whole factors, pixels kept sharp)
//   keys: from the page's keyboard events, translated as in the window (main-row and keypad
//         digits whatever NumLock, full-width digits, Enter as code 13, Space, other printable
//         characters); the page's own shortcuts (with Ctrl, Alt or Meta) are left alone; the
//         on-screen keys under the canvas for touch screens; F1 and the ? touch key ask for
//         the key guide, F2 and the ヒント touch key for the hint, F3 for the board in words,
//         F4 for the last announcement again
//   pointer: a click or tap on the canvas is a press at that picture point, which the console
//            turns into the key the game maps there; the mouse pointer is a hand where a press
//            types a key
//   waiting: for a key, an awaited promise (no CPU); paced delays sleep, so the page paints
//   sound: a Web Audio square wave like the window's beep, silent until the first key press;
//          with the page's visual-bell box ticked, beeps also flash the area around the
//          picture, three flashes a second at most (faster beeps make one longer flash), and a
//          paused replay is marked under it
//   screen reader: what the screen says anew at each wait goes to the page's polite live
//          region, in the game's language, one paragraph a line
//   lacks: full screen (the browser's own F11 does it)
#pragma once

#include <array>
#include <cstdint>

#include "console/backend.h"
#include "console/bell.h"

namespace console {

class WebBackend final : public Backend {
 public:
  // The frame buffers are left as they are: each is written before it is read (the first
  // present composes and sends the whole frame), and clearing 1.5 MB would hold back the
  // page's first frame.
  WebBackend() {}  // NOLINT(cppcoreguidelines-pro-type-member-init,modernize-use-equals-default)
  bool pumpEvents(KeyBuffer& keys) override;
  void waitEvents(TimePoint deadline) override;
  TimePoint now() override { return Clock::now(); }
  void present(const Screen& screen, const Damage& damage) override;
  void beep(int mostWaiting) override;
  void showPaused(bool paused, std::string_view mark) override;
  void announce(std::string_view lines) override;
  // Tells the page that the game has ended and how to start again, then holds for good: the
  // page is built without C++ exceptions, so nothing unwinds, and a held wait costs nothing.
  void programEnded() override;

 private:
  std::array<PaletteIndex, kPlaneWidth * kPlaneHeight> frame_;    // scratch for composing
  std::array<std::uint32_t, kPlaneWidth * kPlaneHeight> pixels_;  // what the canvas shows, RGBA
  bool hasShown_ = false;
  FlashPacer flash_;
};

}  // namespace console

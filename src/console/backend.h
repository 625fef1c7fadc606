// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The seam between the console and whatever shows it: the SDL window, the text terminal, the
// web page, or the headless backend of the tests. A backend presents the screen model, delivers
// keys and sounds beeps; it never ends the program itself (the console unwinds to main
// instead, once the backend has been told: see programEnded).
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "console/keys.h"
#include "console/screen.h"

namespace console {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;

// The beep every front end sounds (or paces its bell by): a PC-speaker-like square wave of
// kBeepFrequency for kBeepTone, then silence until kBeepLength, so that two beeps in a row are
// heard as two.
inline constexpr int kBeepFrequency = 2000;  // Hz
inline constexpr std::chrono::milliseconds kBeepTone{100};
inline constexpr std::chrono::milliseconds kBeepLength{150};

// What opening a front end gives: the backend, or one line for the user saying why not.
template <typename T>
struct OpenResult {
  std::unique_ptr<T> backend;  // null on failure
  std::string error;
  bool noDisplay = false;  // the failure is that no display can be reached (another front
                           // end may do instead)
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Handles pending events without waiting; typed keys, and presses at picture points
  // (KeyBuffer::press), go into `keys`. Returns false once the user has asked to end the
  // program (window closed, SIGTERM).
  virtual bool pumpEvents(KeyBuffer& keys) = 0;
  // Sleeps until an event may be pending or `deadline` passes; TimePoint::max() waits for an
  // event only.
  virtual void waitEvents(TimePoint deadline) = 0;
  virtual TimePoint now() = 0;
  // Shows `screen`, which differs from the one presented before only inside `damage` (the
  // whole plane at the first present). A backend that kept the picture redraws only that.
  virtual void present(const Screen& screen, const Damage& damage) = 0;
  // Starts a short tone and returns at once; dropped when `mostWaiting` beeps wait to sound
  // already (the console works the bound out from what the program says of its keys).
  virtual void beep(int mostWaiting) = 0;
  // The player holds the program (a paused replay), or it goes on again: a front end may show
  // it outside the picture, as `mark` (the program's text for it, the same at both calls).
  virtual void showPaused(bool /*paused*/, std::string_view /*mark*/) {}
  // One line for the player outside the picture (the game could not be kept, a kept game was
  // set aside), shown until the next one; the picture is not touched.
  virtual void showNotice(std::string_view /*line*/) {}
  // What the screen now says that it did not at the last wait, as lines of text separated by
  // '\n', for a screen reader: a front end that can reach one passes it on.
  virtual void announce(std::string_view /*lines*/) {}
  // The program has ended itself, its last screen presented; the console unwinds to main
  // once this returns. The page, built without C++ exceptions (they would be a fifth of its
  // weight), tells the player here and never returns.
  virtual void programEnded() {}
};

}  // namespace console

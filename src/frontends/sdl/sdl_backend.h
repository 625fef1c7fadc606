// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The game's window, over SDL2. What it supports:
//   video: 640 x 400 scaled by whole factors (fractional and letterboxed only when the window is
//          smaller), sharp pixels, resizable, HiDPI-aware; F11 and Alt+Return toggle full
//          screen; the game's icon; drawn into the window's own surface (no GPU), and a present
//          sends only the rectangles that changed
//   keys: printable characters from text input (any layout; full-width IME digits count as
//         digits), keypad digits from key codes whatever NumLock, Return and keypad Enter as
//         code 13, Escape 27, BackSpace 8, Tab 9, Delete 127; keys that give no character on a
//         console keyboard are ignored; repeat as the system repeats; F1 asks for the key
//         guide, F2 for the hint
//   sound: a 2 kHz square-wave beep with a short gap, every beep asked for up to
//          the console's bound waiting; the audio device is opened for a beep and closed once
//          the beeps have sounded, so a game waiting for a key wakes no thread, both on a
//          thread of its own, so no key waits for the device; silent, with no message, when
//          no audio device opens
//   visual bell (on request): beeps also flash a frame around the picture white for 0.1 s,
//          three flashes a second at most (faster beeps make one longer flash), and a paused
//          replay shows the game's pause mark under the picture; the window keeps room for
//          both, and nothing inside the picture changes
//   notices: in the window's title, after the game's name
//   lifetime: closing the window or SIGTERM makes pumpEvents() report the end; so do the loss
//          of the X connection and the window destroyed from outside (lost() says which)
//   trace: NETTA_TRACE=FILE writes the first present's time and each key's key-to-present
//          milliseconds, for the benchmarks
//   pointer: a left click (or a touch) on the picture is a press at that picture point, which
//            the console turns into the key the game maps there; the pointer is a hand where a
//            press types a key, the usual arrow elsewhere
//   lacks: other mouse buttons and the wheel (the game has no use for them)
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "console/backend.h"

namespace console {

class SdlBackend;

struct WindowOptions {
  const char* title = "";               // UTF-8
  bool fullScreen = false;              // start in full screen
  bool mute = false;                    // open no audio device
  bool visualBell = false;              // beeps flash a frame; a paused replay is marked
  const std::uint32_t* icon = nullptr;  // iconSize x iconSize pixels, 0xAARRGGBB; may be null
  int iconSize = 0;
};

using SdlOpenResult = OpenResult<SdlBackend>;

class SdlBackend final : public Backend {
 public:
  // Opens the window. Refuses SDL's invisible offscreen and dummy video drivers unless
  // SDL_VIDEODRIVER asks for them, so a machine without a display is told apart.
  static SdlOpenResult open(const WindowOptions& options);
  ~SdlBackend() override;

  bool pumpEvents(KeyBuffer& keys) override;
  void waitEvents(TimePoint deadline) override;
  TimePoint now() override { return Clock::now(); }
  void present(const Screen& screen, const Damage& damage) override;
  void beep(int mostWaiting) override;
  void showPaused(bool paused, std::string_view mark) override;
  void showNotice(std::string_view line) override;
  // Why the window went away other than by a close (the X connection lost, the window
  // destroyed by another program), or the empty text.
  std::string lost() const;

  struct Sdl;  // the SDL objects; defined with the implementation

 private:
  explicit SdlBackend(std::unique_ptr<Sdl> sdl);
  std::unique_ptr<Sdl> sdl_;
};

}  // namespace console

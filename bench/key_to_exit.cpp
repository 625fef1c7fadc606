// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Key 9 to process exit, with no tool's start-up in the figure: connects to the X server and
// focuses the window first, then presses 9 through XTest and waits for the process to end.
// Usage: key_to_exit PID WINDOW; prints the milliseconds, or fails after 20 s.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const int process = static_cast<int>(syscall(SYS_pidfd_open, std::atoi(argv[1]), 0));
  Display* display = XOpenDisplay(nullptr);
  if (process < 0 || display == nullptr) return 1;
  const KeyCode nine = XKeysymToKeycode(display, XK_9);
  Window focus = None;  // given back afterwards, so the tools that send keys next find it so
  int revert = RevertToPointerRoot;
  XGetInputFocus(display, &focus, &revert);
  XSetInputFocus(display, std::strtoul(argv[2], nullptr, 0), RevertToPointerRoot, CurrentTime);
  XSync(display, False);
  const auto start = std::chrono::steady_clock::now();
  XTestFakeKeyEvent(display, nine, True, CurrentTime);
  XFlush(display);
  pollfd ended{process, POLLIN, 0};
  const bool gone = poll(&ended, 1, 20000) == 1;
  const auto end = std::chrono::steady_clock::now();
  XTestFakeKeyEvent(display, nine, False, CurrentTime);  // or the server keeps 9 held down
  // The focus held before may have been the window now gone: the server then refuses it, and
  // has already moved the focus on by itself.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  XSetInputFocus(display, focus, revert, CurrentTime);
  XSync(display, False);
  if (!gone) return 1;
  std::printf("%.1f\n", std::chrono::duration<double, std::milli>(end - start).count());
  return 0;
}

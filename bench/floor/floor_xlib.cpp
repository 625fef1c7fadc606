// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The floor under SDL: a raw Xlib window of 1280 x 800 filled with one colour, waiting for a
// key. Each key fills it again; 9 ends it. NETTA_TRACE=FILE writes the same timing lines as
// the game (key-to-present from the key event's server time to the fill's round trip).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

long long wallMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  const int screen = DefaultScreen(display);
  const Window window =
      XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 1280, 800, 0, 0, 0x55FFFF);
  XStoreName(display, window, "floor");
  // The process it belongs to, as SDL sets it (the benchmark finds the window by it).
  const long pid = static_cast<long>(getpid());
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  XSelectInput(display, window, ExposureMask | KeyPressMask);
  XMapWindow(display, window);
  const GC gc = XCreateGC(display, window, 0, nullptr);
  XSetForeground(display, gc, 0x55FFFF);
  const char* path = std::getenv("NETTA_TRACE");
  std::FILE* trace = path != nullptr ? std::fopen(path, "w") : nullptr;
  bool shown = false;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == Expose) {
      XFillRectangle(display, window, gc, 0, 0, 1280, 800);
      XSync(display, False);
      if (!shown && trace != nullptr) {
        std::fprintf(trace, "first-present-us %lld\n", wallMicros());
        std::fflush(trace);
      }
      shown = true;
    } else if (event.type == KeyPress) {
      if (XLookupKeysym(&event.xkey, 0) == XK_9) break;
      const auto before = std::chrono::steady_clock::now();
      XFillRectangle(display, window, gc, 0, 0, 1280, 800);
      XSync(display, False);
      if (trace != nullptr) {
        const auto took = std::chrono::steady_clock::now() - before;
        std::fprintf(trace, "key-to-present-ms %lld\n",
                     static_cast<long long>(
                         std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
        std::fflush(trace);
      }
    }
  }
  if (trace != nullptr) std::fclose(trace);
  XFreeGC(display, gc);
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  return 0;
}

// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Watches a rectangle of the X screen and prints, each time its pixels change, the time
// (milliseconds of CLOCK_MONOTONIC, the clock of node's process.hrtime) and a hash of them: what
// actually reaches the screen, whatever the program drawing it believes it showed.
// Usage: screen_changes X Y WIDTH HEIGHT SECONDS (a width or height of 0: to the screen's edge);
// the first line is the picture at the start.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: screen_changes X Y WIDTH HEIGHT SECONDS\n");
    return 2;
  }
  const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "screen_changes: no X display\n");
    return 1;
  }
  unsigned width = std::strtoul(argv[3], nullptr, 10), height = std::strtoul(argv[4], nullptr, 10);
  if (width == 0) width = DisplayWidth(display, DefaultScreen(display)) - x;
  if (height == 0) height = DisplayHeight(display, DefaultScreen(display)) - y;
  const Window root = DefaultRootWindow(display);
  const auto end =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(std::atof(argv[5]));
  std::uint64_t last = 0;
  while (std::chrono::steady_clock::now() < end) {
    XImage* image = XGetImage(display, root, x, y, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) return 1;
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a over the rows as the server sent them
    const auto* bytes = reinterpret_cast<const unsigned char*>(image->data);
    for (long i = 0, n = static_cast<long>(image->bytes_per_line) * image->height; i < n; i++) {
      hash = (hash ^ bytes[i]) * 1099511628211ULL;
    }
    XDestroyImage(image);
    if (hash != last) {
      const auto now = std::chrono::steady_clock::now().time_since_epoch();
      std::printf("%.1f %016llx\n", std::chrono::duration<double, std::milli>(now).count(),
                  static_cast<unsigned long long>(hash));
      std::fflush(stdout);
      last = hash;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  XCloseDisplay(display);
  return 0;
}

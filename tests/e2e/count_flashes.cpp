// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Watches one pixel of an X window for a while, as fast as the server answers, and counts the
// times it turns white (a visual bell's flash starting). Prints "FLASHES MOST": all the flashes
// seen, and the most that started within any one second.
// Usage: count_flashes WINDOW-ID X Y SECONDS
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: count_flashes WINDOW-ID X Y SECONDS\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "count_flashes: cannot open display\n");
    return 1;
  }
  const Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
  const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double>(std::atof(argv[4]));
  std::vector<Clock::time_point> starts;
  bool white = false;
  while (Clock::now() < end) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) break;
    const bool now = (XGetPixel(image, 0, 0) & 0xFFFFFF) == 0xFFFFFF;
    XDestroyImage(image);
    if (now && !white) starts.push_back(Clock::now());
    white = now;
  }
  std::size_t most = 0;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    std::size_t within = 0;
    for (std::size_t j = i; j < starts.size() && starts[j] - starts[i] < std::chrono::seconds(1);
         ++j)
      ++within;
    if (within > most) most = within;
  }
  std::printf("%zu %zu\n", starts.size(), most);
  XCloseDisplay(display);
  return 0;
}

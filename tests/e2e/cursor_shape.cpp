// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Prints the shape of the pointer the X server shows now (XFixes): its size, hot spot and a hash
// of its pixels, so a test can tell one pointer shape from another from outside the program.
// Usage: cursor_shape
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdint>
#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cursor_shape: cannot open display\n");
    return 1;
  }
  int event = 0, error = 0;
  XFixesCursorImage* image =
      XFixesQueryExtension(display, &event, &error) ? XFixesGetCursorImage(display) : nullptr;
  if (image == nullptr) {
    std::fprintf(stderr, "cursor_shape: no cursor image\n");
    XCloseDisplay(display);
    return 1;
  }
  std::uint32_t hash = 2166136261u;
  for (int i = 0; i < image->width * image->height; ++i)
    hash = (hash ^ static_cast<std::uint32_t>(image->pixels[i])) * 16777619u;
  std::printf("%dx%d+%d+%d %08x\n", image->width, image->height, image->xhot, image->yhot, hash);
  XFree(image);
  XCloseDisplay(display);
  return 0;
}

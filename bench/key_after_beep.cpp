// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Key to screen, timed from outside the game: a key pressed through XTest, then the window's
// pixels polled until the change appears. Keys at rest and keys just after a beep, in one run.
// The game must wait at the first prompt with discs on peg 1. Each round: 1 lifts the top disc
// (at rest: the last beep 1.2 s or more before), 4 is refused with a beep, and after a random
// 0.3-1.0 s 0 puts the disc back (after a beep: when the audio device of that beep may be
// closing).
// Usage: key_after_beep WINDOW ROUNDS; prints the milliseconds of both kinds of key.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

Display* display;
Window window;

unsigned long pixelAt(int x, int y) {
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return 0;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return pixel;
}

void press(KeySym key) {
  const KeyCode code = XKeysymToKeycode(display, key);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XFlush(display);
}

// Milliseconds from the key to the pixel showing `colour` (-1 after 5 s).
double timeKey(KeySym key, int x, int y, unsigned long colour) {
  const auto start = Clock::now();
  press(key);
  while (pixelAt(x, y) != colour) {
    if (Clock::now() - start > std::chrono::seconds(5)) return -1;
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void report(const char* name, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%s: %zu keys, min %.2f, median %.2f, max %.2f ms\n", name, ms.size(), ms.front(),
              ms[ms.size() / 2], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  window = std::strtoul(argv[1], nullptr, 0);
  const int rounds = std::atoi(argv[2]);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  const int width = attributes.width, height = attributes.height;

  // Where the lift shows: the first pixel that 1 changes (found once, with time to spare).
  XImage* before = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
  press(XK_1);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  XImage* after = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
  int x = -1, y = -1;
  for (int row = 0; row < height && x < 0; ++row) {
    for (int column = 0; column < width; ++column) {
      if (XGetPixel(before, column, row) != XGetPixel(after, column, row)) {
        x = column, y = row;
        break;
      }
    }
  }
  if (x < 0) return 1;
  const unsigned long resting = XGetPixel(before, x, y), lifted = XGetPixel(after, x, y);
  XDestroyImage(before);
  XDestroyImage(after);
  if (timeKey(XK_0, x, y, resting) < 0) return 1;

  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> wait(300, 1000);
  std::vector<double> atRest, afterBeep;
  for (int round = 0; round < rounds; ++round) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));  // the device is closed
    atRest.push_back(timeKey(XK_1, x, y, lifted));
    press(XK_4);  // refused at the destination prompt: a beep, nothing drawn
    std::this_thread::sleep_for(std::chrono::milliseconds(wait(random)));
    afterBeep.push_back(timeKey(XK_0, x, y, resting));
    if (atRest.back() < 0 || afterBeep.back() < 0) return 1;
  }
  report("at rest", atRest);
  report("0.3-1.0 s after a beep", afterBeep);
  return 0;
}

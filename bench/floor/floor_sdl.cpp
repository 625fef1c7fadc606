// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The floor for the game's window: the least an SDL 2 program can do to show a 1280 x 800
// window with one frame (drawn into the window's own surface without GL, as the game does) and
// wait for a key. Each key is presented again; 5 presents as the game's replay does (below); 9
// ends it. NETTA_TRACE=FILE writes the same timing lines as the game.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

long long wallMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int main() {
  // The game's own choice: the window's surface over the X server's shared memory, no GL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800, 0);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) return 1;
  const char* path = std::getenv("NETTA_TRACE");
  std::FILE* trace = path != nullptr ? std::fopen(path, "w") : nullptr;
  const auto show = [&] {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x55, 0xFF, 0xFF));
    SDL_UpdateWindowSurface(window);
  };
  // Key 5: the presents of the game's 30-move replay as a bare window makes them, for its
  // wake-ups: a disc-sized rectangle changed every 200 ms, 90 times (each step lifts, erases
  // and places), the time between spent waiting for events, as the game's is. The strip at
  // board point (60, 370) shows white from the first present and the field's blue after the
  // last, where the game's replay strip does.
  const auto fill = [&](int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Rect rect{x, y, w, h};
    SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, r, g, b));
    SDL_UpdateWindowSurfaceRects(window, &rect, 1);
  };
  const auto replay = [&] {
    constexpr int kPresents = 90;
    constexpr Uint32 kStepMs = 200;
    fill(100, 720, 80, 40, 0xFF, 0xFF, 0xFF);
    Uint32 next = SDL_GetTicks();
    SDL_Event pending;
    for (int present = 0; present < kPresents; ++present) {
      next += kStepMs;
      for (Sint32 left = static_cast<Sint32>(next - SDL_GetTicks()); left > 0;
           left = static_cast<Sint32>(next - SDL_GetTicks()))
        SDL_WaitEventTimeout(&pending, left);
      const Uint8 shade = present % 2 == 0 ? 0xAA : 0xFF;
      fill(200, 400, 280, 30, shade, shade, shade);
    }
    fill(100, 720, 80, 40, 0x55, 0x55, 0xFF);
  };
  show();
  if (trace != nullptr) std::fprintf(trace, "first-present-us %lld\n", wallMicros());
  if (trace != nullptr) std::fflush(trace);
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0) {
    if (event.type == SDL_QUIT) break;
    if (event.type != SDL_KEYDOWN) continue;
    if (event.key.keysym.sym == SDLK_9) break;
    if (event.key.keysym.sym == SDLK_5) {
      replay();
      continue;
    }
    show();
    if (trace != nullptr) {
      std::fprintf(trace, "key-to-present-ms %u\n", SDL_GetTicks() - event.key.timestamp);
      std::fflush(trace);
    }
  }
  if (trace != nullptr) std::fclose(trace);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The floor for the game's window: the least an SDL 2 program can do to show a 1280 x 800
// window with one frame (drawn into the window's own surface without GL, as the game does) and
// wait for a key. Each key is presented again; 9 ends it. NETTA_TRACE=FILE writes the same
// timing lines as the game.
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
  show();
  if (trace != nullptr) std::fprintf(trace, "first-present-us %lld\n", wallMicros());
  if (trace != nullptr) std::fflush(trace);
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0) {
    if (event.type == SDL_QUIT) break;
    if (event.type != SDL_KEYDOWN) continue;
    if (event.key.keysym.sym == SDLK_9) break;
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

// The window shell: opens the game's window, runs the game in it, and shuts SDL down again
// however the game ends (operation 9, a closed window, SIGTERM).

#include "console/console.h"
#include "console/sdl_backend.h"
#include "game/puzzle.h"

int main() {
  auto window = console::SdlBackend::open("ミルフの ネッタ");
  if (!window) return 1;
  console::Console con(*window);
  game::Puzzle puzzle(con);
  try {
    game::RUN_GAME(puzzle);
  } catch (const console::ProgramEnd&) {
  }
  return 0;
}

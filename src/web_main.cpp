// The web page's entry: runs the game on the canvas until operation 9, then tells the page.

#include <memory>

#include "console/console.h"
#include "frontends/web/web_backend.h"
#include "game/game.h"
#include "state/puzzle.h"

int main() {
  // On the heap: the backend's frame buffers are too large for the wasm stack.
  auto backend = std::make_unique<console::WebBackend>();
  auto con = std::make_unique<console::Console>(*backend);
  auto puzzle = std::make_unique<state::Puzzle>(*con);
  try {
    game::RUN_GAME(*puzzle);
  } catch (const console::ProgramEnd&) {
  }
  console::WebBackend::showEnded();
  return 0;
}

// The shell: opens the game's window, or takes over the terminal where no display can be
// reached, runs the game there, and shuts the backend down again however the game ends
// (operation 9, a closed window, Ctrl+C, SIGTERM).

#include <exception>
#include <iostream>
#include <memory>

#include <unistd.h>

#include "console/console.h"
#include "console/sdl_backend.h"
#include "console/terminal_backend.h"
#include "game/puzzle.h"

namespace {

int play(console::Backend& backend) {
  console::Console con(backend);
  game::Puzzle puzzle(con);
  try {
    game::RUN_GAME(puzzle);
  } catch (const console::ProgramEnd&) {
  }
  return 0;
}

}  // namespace

int main() {
  std::unique_ptr<console::Backend> backend;
  auto window = console::SdlBackend::open("ミルフの ネッタ");
  if (window.backend) {
    backend = std::move(window.backend);
  } else if (window.noDisplay && isatty(0) && isatty(1)) {
    backend = console::TerminalBackend::open();
  }
  if (!backend) {
    std::cerr << "netta: " << window.error << "\n";
    return 1;
  }
  try {
    return play(*backend);
  } catch (const std::exception& error) {
    backend.reset();  // restores the terminal before the message
    std::cerr << "netta: " << error.what() << "\n";
    return 1;
  }
}

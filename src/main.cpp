// The shell: reads the command line, opens the game's window, or takes over the terminal where
// no display can be reached (or when asked to), runs the game there, and shuts the backend down
// again however the game ends (operation 9, a closed window, Ctrl+C, SIGTERM).

#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "console/console.h"
#include "frontends/sdl/sdl_backend.h"
#include "frontends/terminal/terminal_backend.h"
#include "game/game.h"
#include "icon/icon.h"
#include "options.h"
#include "state/puzzle.h"

namespace {

using shell::Options;

constexpr int kIconSize = 64;

int play(console::Backend& backend) {
  console::Console con(backend);
  state::Puzzle puzzle(con);
  try {
    game::RUN_GAME(puzzle);
  } catch (const console::ProgramEnd&) {
  }
  return shell::kExitNormal;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = shell::parseOptions(argc, argv, std::cout, std::cerr);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const Options& options = std::get<Options>(parsed);

  std::unique_ptr<console::Backend> backend;
  std::string error;
  bool terminal = options.frontEnd == Options::FrontEnd::Terminal;
  if (!terminal) {
    const std::vector<std::uint32_t> icon = icon::render(kIconSize);
    auto window = console::SdlBackend::open(
        {"ミルフの ネッタ", options.fullScreen, options.mute, icon.data(), kIconSize});
    if (window.backend) {
      backend = std::move(window.backend);
    } else {
      error = window.error;
      terminal = options.frontEnd == Options::FrontEnd::Automatic && window.noDisplay &&
                 isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    }
  }
  if (terminal) {
    auto text = console::TerminalBackend::open(options.mute);
    backend = std::move(text.backend);
    error = text.error;
  }
  if (!backend) {
    std::cerr << "netta: " << error << "\n";
    return shell::kExitCannotStart;
  }
  try {
    return play(*backend);
  } catch (const std::exception& failure) {
    backend.reset();  // restores the terminal before the message
    std::cerr << "netta: " << failure.what() << "\n";
    return shell::kExitCannotStart;
  }
}

// The shell: reads the command line, opens the game's window, or takes over the terminal where
// no display can be reached (or when asked to), runs the game there, and shuts the backend down
// again however the game ends (operation 9, a closed window, Ctrl+C, SIGTERM). The game is
// kept on disk after every change of position, and played on with --resume.

#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "console/console.h"
#include "frontends/sdl/sdl_backend.h"
#include "frontends/terminal/terminal_backend.h"
#include "game/game.h"
#include "icon/icon.h"
#include "keep/keep_file.h"
#include "keep/kept_game.h"
#include "options.h"
#include "state/puzzle.h"

namespace {

using shell::Options;

constexpr int kIconSize = 64;

int play(console::Backend& backend, texts::Language language,
         const std::optional<state::KeptGame>& resumed, keep::KeepFile* file) {
  console::Console con(backend);
  state::Puzzle puzzle(con);
  puzzle.language = language;
  puzzle.resume = resumed;
  std::optional<keep::Keeper> keeper;  // without a home to keep the game in, nothing is kept
  if (file != nullptr) {
    keeper.emplace([file](const std::string& text) { file->store(text); }, resumed);
    puzzle.positionKept = [&keeper](const state::Puzzle& g) { keeper->positionKept(g); };
  }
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

  // Read before anything is shown, so that a line about a bad file stays on the terminal.
  const std::optional<std::string> keptPath = keep::keptGamePath();
  std::optional<state::KeptGame> resumed;
  if (options.resume && keptPath) {
    keep::Loaded loaded = keep::loadKeptGame(*keptPath);
    if (!loaded.message.empty()) std::cerr << "netta: " << loaded.message << "\n";
    resumed = std::move(loaded.game);
  }

  std::unique_ptr<console::Backend> backend;
  std::string error;
  bool terminal = options.frontEnd == Options::FrontEnd::Terminal;
  if (!terminal) {
    const std::vector<std::uint32_t> icon = icon::render(kIconSize);
    const std::string title(texts::text(options.language, texts::Text::WindowTitle));
    auto window = console::SdlBackend::open({title.c_str(), options.fullScreen, options.mute,
                                             options.visualBell, icon.data(), kIconSize});
    if (window.backend) {
      backend = std::move(window.backend);
    } else {
      error = window.error;
      terminal = options.frontEnd == Options::FrontEnd::Automatic && window.noDisplay &&
                 isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    }
  }
  if (terminal) {
    auto text = console::TerminalBackend::open(options.mute, options.visualBell);
    backend = std::move(text.backend);
    error = text.error;
  }
  if (!backend) {
    std::cerr << "netta: " << error << "\n";
    return shell::kExitCannotStart;
  }
  std::optional<keep::KeepFile> file;
  if (keptPath) file.emplace(*keptPath);
  int status = shell::kExitCannotStart;
  std::string failure;
  try {
    status = play(*backend, options.language, resumed, file ? &*file : nullptr);
  } catch (const std::exception& fault) {
    failure = fault.what();
  }
  backend.reset();  // restores the terminal before any message
  if (!failure.empty()) std::cerr << "netta: " << failure << "\n";
  if (file) {
    const std::string error = file->failure();
    if (!error.empty()) std::cerr << "netta: the game could not be kept (" << error << ")\n";
  }
  return status;
}

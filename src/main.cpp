// The shell: reads the command line, opens the game's window, or takes over the terminal where
// no display can be reached (or when asked to), runs the game there, and shuts the backend down
// again however the game ends (operation 9, a closed window, Ctrl+C, SIGTERM). The game is
// kept on disk after every change of position, and played on with --resume. A fresh start
// never writes over an unfinished kept game: its first move sets that game aside as
// game.previous, and says so.

#include <algorithm>
#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "console/console.h"
#include "console/utf8.h"
#include "frontends/sdl/sdl_backend.h"
#include "frontends/terminal/terminal_backend.h"
#include "game/game.h"
#include "icon/icon.h"
#include "keep/keep_file.h"
#include "keep/kept_game.h"
#include "options/options.h"
#include "play/play.h"
#include "state/puzzle.h"

namespace {

using shell::Options;

constexpr int kIconSize = 64;

// The lines shown to the player in the front end about the kept game: in the game's language,
// and in English after the Japanese.
struct NoticeText {
  const char* japanese;
  const char* english;
  std::string line(texts::Language language) const {
    return language == texts::Language::English ? english : std::string(japanese) + " / " + english;
  }
};
constexpr NoticeText kSetAsideNotice{"前回の続きのゲームは game.previous に移しました",
                                     "The unfinished kept game is now game.previous"};
constexpr NoticeText kNotKeptNotice{"ゲームを保存できません", "The game cannot be kept"};
constexpr NoticeText kTooLongNotice{"１０万手を超えたので、これより先は保存しません",
                                    "Past 100000 moves nothing more is kept"};

// The front end, with what happens to the kept game shown in it as it happens: the writer
// thread only records a failure or a set-aside game, and this looks at each event check (and,
// while a write is under way, at least every kLook).
class KeepWatch final : public console::Backend {
 public:
  static constexpr std::chrono::milliseconds kLook{50};

  KeepWatch(console::Backend& shown, keep::KeepFile& file, texts::Language language)
      : shown_(shown), file_(file), language_(language) {}

  bool pumpEvents(console::KeyBuffer& keys) override {
    tell();
    return shown_.pumpEvents(keys);
  }
  void waitEvents(console::TimePoint deadline) override {
    // Busy first: a write found finished has its outcome told now, and one still going on
    // wakes the wait soon.
    const bool busy = file_.busy();
    tell();
    if (busy) deadline = std::min(deadline, shown_.now() + kLook);
    shown_.waitEvents(deadline);
  }
  console::TimePoint now() override { return shown_.now(); }
  void present(const console::Screen& screen) override { shown_.present(screen); }
  void beep(int mostWaiting) override { shown_.beep(mostWaiting); }
  void showPaused(bool paused, std::string_view mark) override { shown_.showPaused(paused, mark); }
  void showNotice(std::string_view line) override { shown_.showNotice(line); }
  void announce(std::string_view lines) override { shown_.announce(lines); }

 private:
  void tell() {
    if (!toldSetAside_ && file_.setAsideDone()) {
      toldSetAside_ = true;
      shown_.showNotice(kSetAsideNotice.line(language_));
    }
    if (const std::optional<std::string> failure = file_.newFailure())
      shown_.showNotice(kNotKeptNotice.line(language_) + ": " + *failure);
  }

  console::Backend& shown_;
  keep::KeepFile& file_;
  texts::Language language_;
  bool toldSetAside_ = false;
};

// Plays one game; `tooLong` is set when the game went past what can be kept.
int play(console::Backend& shown, texts::Language language, bool fullReplies,
         const std::optional<keep::KeptGame>& resumed, keep::KeepFile* file, bool& tooLong) {
  std::optional<KeepWatch> watch;
  if (file != nullptr) watch.emplace(shown, *file, language);
  console::Backend& backend = watch ? static_cast<console::Backend&>(*watch) : shown;
  console::Console con(backend, play::kPace);
  state::Puzzle puzzle(con);
  puzzle.language = language;
  puzzle.fullReplies = fullReplies;
  keep::Hooks keeping{resumed, {}};
  std::optional<keep::Keeper> keeper;  // without a home to keep the game in, nothing is kept
  if (file != nullptr) {
    keeper.emplace([file](const std::string& text) { file->store(text); }, resumed,
                   [&backend, &tooLong, language] {
                     tooLong = true;
                     backend.showNotice(kTooLongNotice.line(language));
                   });
    keeping.positionKept = [&keeper](const state::Puzzle& g) { keeper->positionKept(g); };
  }
  try {
    game::RUN_GAME(puzzle, keeping);
  } catch (const console::ProgramEnd&) {
  }
  return shell::kExitNormal;
}

// The line that says what ended the program: with no memory left, what() would say only
// "std::bad_alloc".
const char* faultText(const std::exception& fault) {
  return dynamic_cast<const std::bad_alloc*>(&fault) != nullptr ? "out of memory" : fault.what();
}

// The kept game to play on with, and where the game is kept (none without a home); read before
// anything is shown, so that a line about a bad file stays on the terminal.
struct KeptAtStart {
  std::optional<std::string> path;
  std::optional<keep::KeptGame> resumed;
  bool setAsideFirst = false;  // an unfinished game is there: the first move sets it aside
};
KeptAtStart readKeptGame(bool resume) {
  KeptAtStart kept{keep::keptGamePath(), std::nullopt, false};
  if (!kept.path) return kept;
  if (resume) {
    keep::Loaded loaded = keep::loadKeptGame(*kept.path);
    if (!loaded.message.empty()) std::cerr << "netta: " << loaded.message << "\n";
    kept.resumed = std::move(loaded.game);
    if (loaded.keepOff) kept.path.reset();  // the bad file stays as it is
  } else {
    kept.setAsideFirst = keep::keptGameToSetAside(*kept.path);
  }
  return kept;
}

// The window, or the terminal when asked for or when no display can be reached from one;
// without a backend, the reason.
struct Opened {
  std::unique_ptr<console::Backend> backend;
  const console::SdlBackend* window = nullptr;  // when the game plays in the window
  std::string error;
};
Opened openFrontEnd(const Options& options) {
  Opened opened;
  const bool lines = options.frontEnd == Options::FrontEnd::ScreenReader;
  bool terminal = options.frontEnd == Options::FrontEnd::Terminal || lines;
  if (!terminal) {
    const std::vector<std::uint32_t> icon = icon::render(kIconSize);
    const std::string title(texts::text(options.language, texts::Text::WindowTitle));
    auto window = console::SdlBackend::open({title.c_str(), options.fullScreen, options.mute,
                                             options.visualBell, icon.data(), kIconSize});
    if (window.backend) {
      opened.window = window.backend.get();
      opened.backend = std::move(window.backend);
      return opened;
    }
    opened.error = window.error;
    terminal = options.frontEnd == Options::FrontEnd::Automatic && window.noDisplay &&
               isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  }
  if (terminal) {
    auto text = console::TerminalBackend::open(options.mute, options.visualBell,
                                               lines ? console::TerminalBackend::Output::Lines
                                                     : console::TerminalBackend::Output::Picture);
    opened.backend = std::move(text.backend);
    opened.error = text.error;
  }
  return opened;
}

// After the front end is gone: what became of the kept game.
void tellKeeping(keep::KeepFile& file, bool tooLong) {
  const std::string keepError = file.failure();
  if (file.setAsideDone())
    std::cerr << "netta: the unfinished kept game is now " << console::quoted(file.previousPath())
              << "\n";
  if (!keepError.empty()) std::cerr << "netta: the game could not be kept (" << keepError << ")\n";
  if (tooLong)
    std::cerr << "netta: past " << keep::kMaxMoves << " moves nothing more was kept; --resume "
              << "goes on from move " << keep::kMaxMoves << "\n";
}

int run(int argc, char** argv) {
  const auto parsed = shell::parseOptions(argc, argv, std::cout, std::cerr);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const Options& options = std::get<Options>(parsed);

  KeptAtStart kept = readKeptGame(options.resume);
  Opened opened = openFrontEnd(options);
  if (!opened.backend) {
    std::cerr << "netta: " << opened.error << "\n";
    return shell::kExitCannotStart;
  }
  std::optional<keep::KeepFile> file;
  if (kept.path) file.emplace(*kept.path, kept.setAsideFirst);
  int status = shell::kExitCannotStart;
  std::string failure;
  bool tooLong = false;
  try {
    status = play(*opened.backend, options.language, options.fullReplies, kept.resumed,
                  file ? &*file : nullptr, tooLong);
  } catch (const std::exception& fault) {
    failure = faultText(fault);
  }
  const std::string lost = opened.window != nullptr ? opened.window->lost() : std::string();
  opened.backend.reset();  // restores the terminal before any message
  if (!failure.empty()) std::cerr << "netta: " << failure << "\n";
  if (!lost.empty()) std::cerr << "netta: " << lost << "\n";
  if (file) tellKeeping(*file, tooLong);
  return status;
}

}  // namespace

// A failure anywhere else (memory running out while the game starts, or while it ends) unwinds
// run() too, so the terminal is given back and the last position asked for is written before
// the one line that says so.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& fault) {
    std::cerr << "netta: " << faultText(fault) << "\n";
  } catch (...) {
    std::cerr << "netta: an unexpected failure ended the program\n";
  }
  return shell::kExitCannotStart;
}

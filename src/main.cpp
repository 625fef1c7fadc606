// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The shell: reads the command line, opens the game's window, or takes over the terminal where
// no display can be reached (or when asked to), runs the game there, and shuts the backend down
// again however the game ends (operation 9, a closed window, Ctrl+C, SIGTERM). The game is
// kept on disk after every change of position, and played on with --resume. A fresh start
// never writes over an unfinished kept game: its first move sets that game aside under a name
// of its own (game.previous, game.previous.1...), and says so; --resume=previous plays on with
// the one set aside last. --open plays a shared game from its text as a fresh start does, and
// --share prints the saved game's text.

#include <algorithm>
#include <chrono>
#include <exception>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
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
#include "keep/share.h"
#include "options/options.h"
#include "play/play.h"
#include "state/puzzle.h"

namespace {

using shell::Options;

constexpr int kIconSize = 64;

// A text of the game's language with its marks filled in.
std::string said(texts::Language language, texts::Text name,
                 std::initializer_list<std::pair<std::string_view, std::string>> marks = {}) {
  std::string text(texts::text(language, name));
  for (const auto& [mark, value] : marks)
    text = texts::filled(text, mark, value);
  return text;
}

std::string fileName(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

// The front end, with what happens to the kept game shown in it as it happens: the writer
// thread only records an outcome or a set-aside game, and this looks at each event check (and,
// while a write is under way, at least every kLook).
class KeepWatch final : public console::Backend {
 public:
  static constexpr std::chrono::milliseconds kLook{50};

  KeepWatch(console::Backend& shown, keep::KeepFile& file, texts::Language language,
            bool anotherGame)
      : shown_(shown), file_(file), language_(language), toldAnotherGame_(!anotherGame) {}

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
    // Another game keeping its own: said at once, and nothing else is to be told.
    if (!toldAnotherGame_) {
      toldAnotherGame_ = true;
      shown_.showNotice(said(language_, texts::Text::AnotherGameNotice));
    }
    if (!toldSetAside_) {
      if (const std::optional<std::string> aside = file_.setAsidePath()) {
        toldSetAside_ = true;
        shown_.showNotice(
            said(language_, texts::Text::SetAsideNotice, {{"{file}", fileName(*aside)}}));
      }
    }
    const std::optional<keep::KeepFile::Outcome> outcome = file_.newOutcome();
    if (!outcome || outcome->anotherGame) return;
    if (outcome->cause.empty())
      shown_.showNotice(said(language_, texts::Text::SavedAgainNotice));
    else
      shown_.showNotice(
          said(language_, texts::Text::NotSavedNotice, {{"{cause}", outcome->cause}}));
  }

  console::Backend& shown_;
  keep::KeepFile& file_;
  texts::Language language_;
  bool toldAnotherGame_;
  bool toldSetAside_ = false;
};

// Plays one game; `tooLong` is set when the game went past what can be kept. A `shared` game
// is said so once.
int play(console::Backend& shown, texts::Language language, bool fullReplies,
         const std::optional<keep::KeptGame>& resumed, bool shared, keep::KeepFile* file,
         bool anotherGame, bool& tooLong) {
  std::optional<KeepWatch> watch;
  if (file != nullptr) watch.emplace(shown, *file, language, anotherGame);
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
                     backend.showNotice(said(language, texts::Text::TooLongNotice));
                   });
    keeping.positionKept = [&keeper](const state::Puzzle& g) { keeper->positionKept(g); };
  }
  if (shared) backend.showNotice(said(language, texts::Text::SharedNotice));
  try {
    game::RUN_GAME(puzzle, keeping);
  } catch (const console::ProgramEnd&) {
  }
  return shell::kExitNormal;
}

// The line that says what ended the program: with no memory left, what() would say only
// "std::bad_alloc", and a thread that cannot start only "Resource temporarily unavailable".
std::string faultText(const std::exception& fault, texts::Language language) {
  if (dynamic_cast<const std::bad_alloc*>(&fault) != nullptr) return "out of memory";
  const auto* system = dynamic_cast<const std::system_error*>(&fault);
  if (system != nullptr && system->code() == std::errc::resource_unavailable_try_again)
    return said(language, texts::Text::NoThreadLine, {{"{cause}", system->what()}});
  return fault.what();
}

// The kept game to play on with, and where the game is kept (none without a home); read, under
// the folder's lock, before anything is shown, so that a line about a bad file stays on the
// terminal.
struct KeptAtStart {
  std::optional<std::string> path;
  std::optional<keep::Claim> claim;
  keep::Started started;
};
KeptAtStart readKeptGame(const Options& options) {
  KeptAtStart kept{keep::keptGamePath(), std::nullopt, {}};
  if (!kept.path) return kept;
  kept.claim.emplace(*kept.path);
  if (kept.claim->state() != keep::Claim::State::Held) return kept;
  const keep::Start start = !options.resume    ? keep::Start::Fresh
                            : options.previous ? keep::Start::Previous
                                               : keep::Start::Resume;
  kept.started = keep::startKeeping(*kept.path, start);
  const keep::Started& started = kept.started;
  for (const keep::Damaged& damaged : started.damaged) {
    const bool renamed = !damaged.setAsideAs.empty();
    std::cerr << "netta: "
              << said(options.language,
                      renamed ? texts::Text::DamagedLine : texts::Text::DamagedStaysLine,
                      {{"{file}", console::quoted(damaged.path)},
                       {"{cause}", damaged.fault},
                       {"{bad}", console::quoted(damaged.setAsideAs)},
                       {"{error}", damaged.setAsideError}})
              << "\n";
  }
  if (started.noPrevious) {
    const std::string folder = kept.path->substr(0, kept.path->rfind('/'));
    std::cerr << "netta: "
              << said(options.language, texts::Text::NoPreviousLine,
                      {{"{folder}", console::quoted(folder)}})
              << "\n";
  }
  if (!started.setAsideFailure.empty()) {
    std::cerr << "netta: "
              << said(options.language, texts::Text::SetAsideFailedLine,
                      {{"{cause}", started.setAsideFailure}})
              << "\n";
  }
  if (started.keepOff) kept.path.reset();  // a bad file stays as it is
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
    auto text = console::TerminalBackend::open(
        options.mute, options.visualBell,
        lines ? console::TerminalBackend::Output::Lines : console::TerminalBackend::Output::Picture,
        std::string(texts::text(options.language, texts::Text::TerminalTooSmall)));
    opened.backend = std::move(text.backend);
    opened.error = text.error;
  }
  return opened;
}

// After the front end is gone: what became of the kept game, in the game's language.
void tellKeeping(keep::KeepFile& file, texts::Language language, const std::string& path,
                 bool tooLong) {
  using texts::Text;
  const keep::KeepFile::Outcome outcome = file.outcome();
  if (const std::optional<std::string> aside = file.setAsidePath())
    std::cerr << "netta: "
              << said(language, Text::SetAsideLine, {{"{file}", console::quoted(*aside)}}) << "\n";
  std::string line;
  if (outcome.anotherGame) {
    line = said(language, Text::AnotherGameLine);
  } else if (outcome.setAsideFailed) {
    line = said(language, Text::SetAsideFailedLine, {{"{cause}", outcome.cause}});
  } else if (outcome.olderKept) {
    line = said(language, Text::NotSavedOlderKeptLine,
                {{"{cause}", outcome.cause}, {"{file}", console::quoted(path)}});
  } else if (!outcome.cause.empty()) {
    line = said(language, Text::NotSavedLine, {{"{cause}", outcome.cause}});
  } else if (!outcome.firstCause.empty()) {
    line = said(language, Text::SavedAgainLine, {{"{cause}", outcome.firstCause}});
  }
  if (!line.empty()) std::cerr << "netta: " << line << "\n";
  if (tooLong)
    std::cerr << "netta: "
              << said(language, Text::TooLongLine, {{"{moves}", std::to_string(keep::kMaxMoves)}})
              << "\n";
}

// --share: the saved game's text on standard output, the file left as it is.
int printShareText(texts::Language language) {
  const std::optional<std::string> path = keep::keptGamePath();
  const keep::ReadResult read = path ? keep::readKeptFile(*path) : keep::ReadResult{};
  if (!read.fault.empty()) {
    std::cerr << "netta: "
              << said(language, texts::Text::ShareDamagedLine,
                      {{"{file}", console::quoted(*path)}, {"{cause}", read.fault}})
              << "\n";
    return shell::kExitCannotStart;
  }
  if (!read.game || read.game->moves.empty()) {
    std::cerr << "netta: " << said(language, texts::Text::ShareNothingLine) << "\n";
    return shell::kExitCannotStart;
  }
  std::cout << keep::shareText(*read.game) << "\n";
  return shell::kExitNormal;
}

int run(int argc, char** argv) {
  const auto parsed = shell::parseOptions(argc, argv, std::cout, std::cerr);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const Options& options = std::get<Options>(parsed);
  if (options.share) return printShareText(options.language);
  // A shared game is read before the saved one is looked at, so a bad text changes nothing;
  // a good one is played as a fresh start's game, saved (an unfinished saved game set aside
  // first) once its position changes.
  std::optional<keep::KeptGame> shared;
  if (options.open) {
    keep::ShareRead read = keep::readShare(*options.open);
    if (!read.game) {
      std::cerr << "netta: " << keep::shareFaultLine(options.language, read) << "\n";
      return shell::kExitUsage;
    }
    shared = std::move(read.game);
  }

  KeptAtStart kept = readKeptGame(options);
  std::optional<keep::KeepFile> file;
  const bool anotherGame = kept.claim && kept.claim->state() == keep::Claim::State::HeldElsewhere;
  if (kept.path) {
    try {  // its thread, before the front end takes the terminal
      file.emplace(*kept.path, std::move(*kept.claim), kept.started.setAsideFirst,
                   kept.started.setAside);
    } catch (const std::exception& fault) {
      std::cerr << "netta: " << faultText(fault, options.language) << "\n";
      return shell::kExitCannotStart;
    }
  }
  Opened opened = openFrontEnd(options);
  if (!opened.backend) {
    std::cerr << "netta: " << opened.error << "\n";
    return shell::kExitCannotStart;
  }
  int status = shell::kExitCannotStart;
  std::string failure;
  bool tooLong = false;
  try {
    status = play(*opened.backend, options.language, options.fullReplies,
                  shared ? shared : kept.started.game, shared.has_value(), file ? &*file : nullptr,
                  anotherGame, tooLong);
  } catch (const std::exception& fault) {
    failure = faultText(fault, options.language);
  }
  const std::string lost = opened.window != nullptr ? opened.window->lost() : std::string();
  opened.backend.reset();  // restores the terminal before any message
  if (!failure.empty()) std::cerr << "netta: " << failure << "\n";
  if (!lost.empty()) std::cerr << "netta: " << lost << "\n";
  if (file) tellKeeping(*file, options.language, *kept.path, tooLong);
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
    std::cerr << "netta: " << faultText(fault, texts::Language::English) << "\n";
  } catch (...) {
    std::cerr << "netta: an unexpected failure ended the program\n";
  }
  return shell::kExitCannotStart;
}

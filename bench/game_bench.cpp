// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// In-process costs: composing a frame, the event poll with nothing pending (headless and SDL),
// the game logic of a 10,000-move game on the virtual clock, and keeping the game: what a move
// pays for it, one whole write to disk, setting up a kept game, and a disc put back.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include <stdlib.h>

#include <filesystem>

#include "console/palette.h"
#include "frontends/sdl/sdl_backend.h"
#include "frontends/terminal/terminal_frame.h"
#include "keep/keep_file.h"
#include "keep/kept_game.h"
#include "play/play.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameRun;

void BM_ComposeFrame(benchmark::State& state) {
  GameRun run(
      "8"
      "12"
      "1");  // board, tower, prompts, a lifted disc
  run.run();
  std::vector<console::PaletteIndex> scratch(console::kPlaneWidth * console::kPlaneHeight);
  std::vector<std::uint32_t> pixels(scratch.size());
  const console::PixelColours colours = console::rgbaByteColours();  // the web page's frame
  for (auto _ : state) {
    console::composePixels(
        run.screen(), console::Damage::whole(),
        std::span<console::PaletteIndex, console::kPlaneWidth * console::kPlaneHeight>(
            scratch.data(), scratch.size()),
        colours, pixels.data(), console::kPlaneWidth);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_ComposeFrame);

void BM_EventPollHeadless(benchmark::State& state) {
  console::HeadlessBackend backend;
  console::Console con(backend, play::kPace);
  for (auto _ : state)
    con.poll();
}
BENCHMARK(BM_EventPollHeadless);

void BM_EventPumpSdlNothingPending(benchmark::State& state) {
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto window = console::SdlBackend::open({"bench"}).backend;
  if (!window) {
    state.SkipWithError("no SDL window");
    return;
  }
  console::KeyBuffer keys;
  for (auto _ : state)
    benchmark::DoNotOptimize(window->pumpEvents(keys));
}
BENCHMARK(BM_EventPumpSdlNothingPending);

// The floor of an update: the bytes of the cells that look different, one shortest cursor
// move (absolute, or forward on the row) for each break between them, and one colour sequence
// for each change of their colours.
std::size_t terminalFloor(const console::TerminalFrame* before,
                          const console::TerminalFrame& after) {
  const auto digits = [](int n) { return std::to_string(n).size(); };
  std::size_t bytes = 0;
  int cursorRow = -1, cursorColumn = -1, foreground = -1, background = -1;
  for (int row = 0; row < console::kRows; ++row) {
    for (int column = 0; column < console::kColumns; ++column) {
      const console::TerminalCell& cell = after[row][column];
      if (cell.glyph.empty()) continue;
      const bool wide = column + 1 < console::kColumns && after[row][column + 1].glyph.empty();
      if (before != nullptr) {
        const console::TerminalCell& old = (*before)[row][column];
        if (old == cell && (!wide || (*before)[row][column + 1] == after[row][column + 1]))
          continue;
      }
      if (cursorRow != row || cursorColumn != column) {
        std::size_t move = 4 + digits(row + 1) + digits(column + 1);  // ESC [ r ; c H
        if (cursorRow == row && cursorColumn < column)
          move = std::min(move, 3 + digits(column - cursorColumn));  // ESC [ n C
        bytes += move;
      }
      const bool fg = cell.foreground != foreground;
      const bool bg = cell.background != background;
      // ESC [ 38;2;R;G;B ; 48;2;R;G;B m
      const auto colour = [&](console::PaletteIndex index) {
        const std::uint32_t rgb = console::kPaletteRgb[index & 0x0F];
        return 5 + digits((rgb >> 16) & 0xFF) + digits((rgb >> 8) & 0xFF) + digits(rgb & 0xFF) + 2;
      };
      if (fg || bg)
        bytes += 3 + (fg ? colour(cell.foreground) : 0) + (bg ? colour(cell.background) : 0) +
                 (fg && bg ? 1 : 0);
      if (fg) foreground = cell.foreground;
      background = cell.background;
      bytes += cell.glyph.size();
      cursorRow = row;
      cursorColumn = column + (wide ? 2 : 1);
    }
  }
  return bytes;
}

// The terminal's bytes (24-bit colour) against their floor: a whole frame, the lift and the
// place of one move as a player types them, and the net change of that move.
void BM_TerminalUpdateAfterMove(benchmark::State& state) {
  const auto frameAfter = [](const char* keys) {
    GameRun run(keys);
    run.run();
    return console::toTerminalFrame(run.screen());
  };
  const console::TerminalFrame start = frameAfter("8"), lifted = frameAfter("81"),
                               placed = frameAfter("812");
  // The frames come from separate games, with no damage between them: their cells compared.
  const auto bytes = [](const console::TerminalFrame* from, const console::TerminalFrame& to) {
    console::TerminalChanges changes;
    if (from != nullptr) {
      for (int row = 0; row < console::kRows; ++row) {
        for (int column = 0; column < console::kColumns; ++column) {
          if ((*from)[row][column] == to[row][column]) continue;
          changes.cells[row][column] = true;
          changes.firstRow = std::min(changes.firstRow, row);
          changes.lastRow = std::max(changes.lastRow, row);
        }
      }
    }
    return static_cast<double>(console::terminalUpdate(from != nullptr ? &changes : nullptr, to,
                                                       console::ColourMode::TrueColour, 1, 1)
                                   .size());
  };
  for (auto _ : state) {
    const console::TerminalFrame now = frameAfter("812");
    benchmark::DoNotOptimize(bytes(&start, now));
  }
  state.counters["full_frame_bytes"] = bytes(nullptr, start);
  state.counters["full_frame_floor"] = static_cast<double>(terminalFloor(nullptr, start));
  state.counters["lift_place_bytes"] = bytes(&start, lifted) + bytes(&lifted, placed);
  state.counters["lift_place_floor"] =
      static_cast<double>(terminalFloor(&start, lifted) + terminalFloor(&lifted, placed));
  state.counters["move_bytes"] = bytes(&start, placed);
  state.counters["move_floor"] = static_cast<double>(terminalFloor(&start, placed));
}
BENCHMARK(BM_TerminalUpdateAfterMove);

// The least-moves keys for 8 discs as pairs (each pair's two discs one after the other).
std::string pairSolution(int pairs, int from, int to) {
  if (pairs == 0) return "";
  const int via = 6 - from - to;
  const std::string move = std::to_string(from) + std::to_string(to);
  return pairSolution(pairs - 1, from, via) + move + move + pairSolution(pairs - 1, via, to);
}

// The terminal's side of each present of the replay of a 30-move game (8 discs): the cells
// under the damage mapped, and the bytes of those that changed. Reported per present.
void BM_TerminalReplayPresent(benchmark::State& state) {
  const std::string solved = "8" + pairSolution(4, 1, 3);
  std::size_t before = 0;  // presents up to the replay
  {
    GameRun run(solved);
    run.run();
    before = run.backend.presents();
  }
  struct Shown {
    console::Screen screen;
    console::Damage damage;
  };
  std::vector<Shown> shown;
  GameRun run(solved + "5");
  std::size_t presents = 0;
  run.backend.setPresentWatcher([&](const console::Screen& screen, const console::Damage& damage) {
    // Of those before the replay, only the last.
    if (++presents <= before) shown.clear();
    shown.push_back({screen, damage});
  });
  run.run();
  // The first is the last screen before the replay, as the terminal shows it.
  const console::TerminalFrame start = console::toTerminalFrame(shown.front().screen);
  for (auto _ : state) {
    console::TerminalFrame frame = start;
    std::size_t bytes = 0;
    for (std::size_t i = 1; i < shown.size(); ++i) {
      console::TerminalChanges changes;
      console::updateTerminalFrame(frame, shown[i].screen, shown[i].damage, changes);
      bytes +=
          console::terminalUpdate(&changes, frame, console::ColourMode::TrueColour, 1, 1).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["presents"] = static_cast<double>(shown.size() - 1);
  state.counters["per_present"] = benchmark::Counter(
      static_cast<double>(shown.size() - 1),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TerminalReplayPresent)->Unit(benchmark::kMicrosecond);

std::string tenThousandMoves() {
  std::mt19937 random(42);
  testing_support::Position position = testing_support::Position::start(8);
  std::string keys = "8";
  for (int n = 0; n < 10'000; ++n) {
    int from = 0, to = 0;
    do {
      from = 1 + static_cast<int>(random() % 3);
      to = 1 + static_cast<int>(random() % 3);
    } while (!position.legal(from, to));
    position.move(from, to);
    keys += static_cast<char>('0' + from);
    keys += static_cast<char>('0' + to);
  }
  return keys + "9";
}

void BM_HeadlessGame10000Moves(benchmark::State& state) {
  const std::string keys = tenThousandMoves();
  for (auto _ : state) {
    GameRun run(keys);
    benchmark::DoNotOptimize(run.run());
  }
  state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(BM_HeadlessGame10000Moves)->Unit(benchmark::kMillisecond);

// An 8-disc game one move short of solved (29 moves), at its prompt.
GameRun& thirtyMoves() {
  static GameRun run("8" + testing_support::solutionKeys(4, 1, 2).substr(0, 58));
  static const bool played = (run.run(), true);
  (void)played;
  return run;
}

// A fresh folder beside the build for the kept file: a real disk, as a home folder is.
struct KeepFolder {
  std::string root;
  KeepFolder() {
    char pattern[] = "keep-bench-XXXXXX";
    root = std::filesystem::absolute(mkdtemp(pattern)).string();
  }
  ~KeepFolder() { std::filesystem::remove_all(root); }
};

// What a move costs the game: the text made and handed to the writing thread (the thread's
// write, flushed to disk, goes on beside the game).
void BM_KeepAfterMove(benchmark::State& state) {
  GameRun& run = thirtyMoves();
  KeepFolder folder;
  const std::string path = folder.root + "/netta/game";
  keep::KeepFile file(path, keep::Claim(path));
  keep::Keeper keeper([&file](const std::string& text) { file.store(text); }, std::nullopt);
  const int moves = run.g.IDS;
  for (auto _ : state) {
    run.g.IDS = run.g.IDS == moves ? moves - 1 : moves;  // a change every time
    keeper.positionKept(run.g);
  }
  run.g.IDS = moves;
}
BENCHMARK(BM_KeepAfterMove)->Unit(benchmark::kMicrosecond);

// One whole write: temporary file, flush to disk, rename, flush of the folder.
void BM_KeepFileWrite(benchmark::State& state) {
  const std::string text = keep::format(keep::keptGame(thirtyMoves().g));
  KeepFolder folder;
  const std::string path = folder.root + "/netta/game";
  keep::KeepFile file(path, keep::Claim(path));
  for (auto _ : state) {
    file.store(text);
    benchmark::DoNotOptimize(file.outcome());
  }
}
BENCHMARK(BM_KeepFileWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// --resume up to the first prompt: the board, the tower and the moves drawn.
void BM_ResumeGame(benchmark::State& state) {
  keep::KeptGame kept = keep::keptGame(thirtyMoves().g);
  if (state.range(0) > 30) {
    kept.moves.clear();
    for (int move = 0; move < state.range(0); ++move)
      kept.moves.push_back(move % 2 == 0 ? std::array{1, 2} : std::array{2, 1});
  }
  for (auto _ : state) {
    GameRun run;
    run.keeping.resume = kept;
    benchmark::DoNotOptimize(run.run());
  }
}
BENCHMARK(BM_ResumeGame)->Arg(30)->Arg(keep::kMaxMoves)->Unit(benchmark::kMillisecond);

// A disc lifted and put back at the prompt of a game of `range(0)` moves, and the keeping that
// follows, as the game's loop does after a turn: the position does not change, so its cost
// should not grow with the history.
void BM_PutBack(benchmark::State& state) {
  keep::KeptGame kept{8, {}};
  for (int move = 0; move < state.range(0); ++move)
    kept.moves.push_back(move % 2 == 0 ? std::array{1, 2} : std::array{2, 1});
  GameRun run;
  run.keeping.resume = kept;
  run.run();  // to the first prompt
  int stored = 0;
  keep::Keeper keeper([&stored](const std::string&) { ++stored; }, kept);
  for (auto _ : state) {
    run.backend.type("10");
    run.call(play::ASK_MOVE);
    keeper.positionKept(run.g);
  }
  if (stored != 0 || run.g.IDS != state.range(0)) state.SkipWithError("the position changed");
}
BENCHMARK(BM_PutBack)->Arg(10)->Arg(keep::kMaxMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

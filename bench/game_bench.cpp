// In-process costs: composing a frame, the event poll with nothing pending (headless and SDL),
// the game logic of a 10,000-move game on the virtual clock, and keeping the game: what a move
// pays for it, one whole write to disk, and setting up a kept game.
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
        run.screen(),
        std::span<console::PaletteIndex, console::kPlaneWidth * console::kPlaneHeight>(
            scratch.data(), scratch.size()),
        colours, pixels.data(), console::kPlaneWidth);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_ComposeFrame);

void BM_EventPollHeadless(benchmark::State& state) {
  console::HeadlessBackend backend;
  console::Console con(backend);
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

// The terminal's bytes for a whole frame and for the update after one move.
void BM_TerminalUpdateAfterMove(benchmark::State& state) {
  GameRun before("8");
  before.run();
  GameRun after(
      "8"
      "12");
  after.run();
  const console::TerminalFrame old = console::toTerminalFrame(before.screen());
  std::size_t bytes = 0;
  for (auto _ : state) {
    const console::TerminalFrame now = console::toTerminalFrame(after.screen());
    bytes = console::terminalUpdate(&old, now, console::ColourMode::TrueColour, 1, 1).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["move_bytes"] = static_cast<double>(bytes);
  state.counters["full_frame_bytes"] = static_cast<double>(
      console::terminalUpdate(nullptr, old, console::ColourMode::TrueColour, 1, 1).size());
}
BENCHMARK(BM_TerminalUpdateAfterMove);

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
  keep::KeepFile file(folder.root + "/netta/game");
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
  keep::KeepFile file(folder.root + "/netta/game");
  for (auto _ : state) {
    file.store(text);
    benchmark::DoNotOptimize(file.failure());
  }
}
BENCHMARK(BM_KeepFileWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// --resume up to the first prompt: the board, the tower and the moves drawn.
void BM_ResumeGame(benchmark::State& state) {
  state::KeptGame kept = keep::keptGame(thirtyMoves().g);
  if (state.range(0) > 30) {
    kept.moves.clear();
    for (int move = 0; move < state.range(0); ++move)
      kept.moves.push_back(move % 2 == 0 ? std::array{1, 2} : std::array{2, 1});
  }
  for (auto _ : state) {
    GameRun run;
    run.g.resume = kept;
    benchmark::DoNotOptimize(run.run());
  }
}
BENCHMARK(BM_ResumeGame)->Arg(30)->Arg(keep::kMaxMoves)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

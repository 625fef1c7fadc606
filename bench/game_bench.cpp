// In-process costs: composing a frame, the event poll with nothing pending (headless and SDL),
// and the game logic of a 10,000-move game on the virtual clock.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "console/palette.h"
#include "frontends/sdl/sdl_backend.h"
#include "frontends/terminal/terminal_frame.h"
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
  std::vector<std::uint32_t> argb(scratch.size());
  const console::PixelColours colours = console::argbColours();
  for (auto _ : state) {
    console::composePixels(
        run.screen(),
        std::span<console::PaletteIndex, console::kPlaneWidth * console::kPlaneHeight>(
            scratch.data(), scratch.size()),
        colours, argb.data(), console::kPlaneWidth);
    benchmark::DoNotOptimize(argb.data());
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

}  // namespace

BENCHMARK_MAIN();

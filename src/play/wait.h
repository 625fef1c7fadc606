// The game's waits, by name: at each the console is given the key guide's page for it (F1),
// and the hint (F2) says what fits there.
#pragma once

#include <optional>

#include "console/console.h"
#include "state/puzzle.h"
#include "texts/texts.h"

namespace play {

// The values are the ids the console keeps (0 there: no wait yet).
enum class Wait {
  DiscCount = 1,  // the disc-count question
  FirstPrompt,    // a turn's first key: a peg to lift from, or an operation
  Destination,    // where the lifted disc goes
  Replay,         // a replay running (keys are polled between its steps)
  Paused,         // a replay paused by the player
};

// From now on the program waits at `wait`: the console gets its key guide page and, while a
// replay is paused, the pause mark.
void setWait(state::Puzzle& g, Wait wait);
// The wait last set; nullopt before any.
std::optional<Wait> currentWait(const console::Console& con);

// The key guide at `wait` in `language`: the keys that act there. Lives for the whole run.
const console::Panel& guidePage(texts::Language language, Wait wait);

}  // namespace play

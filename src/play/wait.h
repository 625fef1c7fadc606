// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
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

// Where the panels stand over the board. The key guide: a fixed panel over the middle. The
// hint: in the field over the pegs' tips, clear of every disc (a tower of 8 reaches y 172) and
// of the prompts, so the whole position stays in view; as high as its lines need, without
// blank rows.
inline constexpr console::PanelPlace kGuidePlace{5, 18, 8, 71, 11, 1};
inline constexpr console::PanelPlace kHintPlace{4, 0, 8, 62, 11, 0};

// The key guide at `wait` in `language`: the keys that act there. Lives for the whole run.
const console::Panel& guidePage(texts::Language language, Wait wait);

}  // namespace play

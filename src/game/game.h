// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Game control: the whole program.
#pragma once

#include "keep/kept_game.h"
#include "state/puzzle.h"

namespace game {

// The whole program: board, disc-count question (or the kept game to play on from), turns.
// Ends only through the console's end (operation 9) or a closed window, both of which unwind as
// console::ProgramEnd. `keeping` is borrowed for the whole run.
[[noreturn]] void RUN_GAME(state::Puzzle& g, const keep::Hooks& keeping = {});

}  // namespace game

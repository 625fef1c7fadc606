// Game control: the whole program.
#pragma once

#include "state/puzzle.h"

namespace game {

// The whole program: board, disc-count question, turns. Ends only through the console's end
// (operation 9) or a closed window, both of which unwind as console::ProgramEnd.
[[noreturn]] void RUN_GAME(state::Puzzle& g);

}  // namespace game

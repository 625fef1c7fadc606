// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The web page's entry: runs the game on the canvas until operation 9, then tells the page.
// The game is kept in the page's local storage after every change of position; a kept game
// is offered with a button, and played on when the page is loaded again through it.

#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>

#include "console/console.h"
#include "frontends/web/web_backend.h"
#include "game/game.h"
#include "keep/kept_game.h"
#include "play/play.h"
#include "state/puzzle.h"

// The bodies are JavaScript, which the formatter would break.
// clang-format off
EM_JS(int, netta_stored_size, (), { return lengthBytesUTF8(Module.netta.stored("netta.game")); });
EM_JS(void, netta_stored_copy, (char* out, int capacity), {
  stringToUTF8(Module.netta.stored("netta.game"), out, capacity);
});
EM_JS(int, netta_resume_asked, (), { return Module.netta.resumeAsked() ? 1 : 0; });
EM_JS(int, netta_switched, (), { return Module.netta.switched() ? 1 : 0; });
EM_JS(int, netta_english, (), { return Module.netta.stored("netta.lang") === "en" ? 1 : 0; });
EM_JS(int, netta_full_replies, (), { return Module.netta.stored("netta.verbosity") === "full" ? 1 : 0; });
EM_JS(void, netta_offer_resume, (), { Module.netta.offerResume(true); });
EM_JS(void, netta_keep, (const char* text), { Module.netta.keep(UTF8ToString(text)); });
// The page moves the stored text aside itself, so that every character of it is kept.
EM_JS(void, netta_set_aside, (const char* fault), { Module.netta.setAside(UTF8ToString(fault)); });
EM_JS(void, netta_too_long, (), { Module.netta.tooLong(); });
// clang-format on

namespace {

// The kept game to play on with, when the page was loaded again to do so; otherwise offers it.
std::optional<keep::KeptGame> gameToPlayOn() {
  std::string text(static_cast<std::size_t>(netta_stored_size()) + 1, '\0');
  netta_stored_copy(text.data(), static_cast<int>(text.size()));
  text.pop_back();
  const bool asked = netta_resume_asked() != 0;
  if (text.empty()) return std::nullopt;
  keep::ReadResult read = keep::parse(text);
  if (!read.game) {
    netta_set_aside(read.fault.c_str());
    return std::nullopt;
  }
  // A solved game is played on only across a change of language (to replay it or take a move
  // back); else it is not offered.
  if (keep::solved(*read.game) && netta_switched() == 0) return std::nullopt;
  if (asked) return read.game;
  netta_offer_resume();
  return std::nullopt;
}

}  // namespace

int main() {
  // On the heap: the backend's frame buffers are too large for the wasm stack.
  auto backend = std::make_unique<console::WebBackend>();
  auto con = std::make_unique<console::Console>(*backend, play::kPace);
  auto puzzle = std::make_unique<state::Puzzle>(*con);
  // The page's language switch, read once: a change reloads the page.
  puzzle->language = netta_english() != 0 ? texts::Language::English : texts::Language::Japanese;
  // The live region's brief or full replies, read likewise.
  puzzle->fullReplies = netta_full_replies() != 0;
  keep::Hooks keeping{gameToPlayOn(), {}};
  keep::Keeper keeper([](const std::string& text) { netta_keep(text.c_str()); }, keeping.resume,
                      [] { netta_too_long(); });
  keeping.positionKept = [&keeper](const state::Puzzle& g) { keeper.positionKept(g); };
  // Never returns: at the game's end the backend tells the page and holds.
  game::RUN_GAME(*puzzle, keeping);
  return 0;
}

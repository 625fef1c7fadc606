// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The web page's entry: runs the game on the canvas until operation 9, then tells the page.
// The game is kept in the page's local storage after every change of position; a kept game
// is offered with a button, and played on when the page is loaded again through it. An
// address ending in #game=TEXT opens that shared game instead, and the page's share control
// puts the text of the game on screen in such an address.

#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "console/console.h"
#include "frontends/web/web_backend.h"
#include "game/game.h"
#include "keep/kept_game.h"
#include "keep/share.h"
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
// The text after #game= in the page's address: its size in bytes, or -1 without one.
EM_JS(int, netta_shared_size, (), {
  const text = Module.netta.shared();
  return text === null ? -1 : lengthBytesUTF8(text);
});
EM_JS(void, netta_shared_copy, (char* out, int capacity), { stringToUTF8(Module.netta.shared(), out, capacity); });
EM_JS(void, netta_open_shared, (const char* kept, int unfinished, const char* line), {
  Module.netta.openShared(UTF8ToString(kept), unfinished !== 0, UTF8ToString(line));
});
EM_JS(void, netta_refused, (const char* line), { Module.netta.refused(UTF8ToString(line)); });
EM_JS(void, netta_shareable, (const char* text), { Module.netta.shareable(UTF8ToString(text)); });
// clang-format on

namespace {

// A text from the page, `size` bytes long, copied out by `copy`.
std::string pageText(int size, void (*copy)(char*, int)) {
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  copy(text.data(), static_cast<int>(text.size()));
  text.pop_back();
  return text;
}

// The game this visit starts with: the shared game of the page's address, or the kept game
// to play on with when the page was loaded again to do so; otherwise offers the kept game.
std::optional<keep::KeptGame> gameToPlayOn(texts::Language language) {
  const std::string text = pageText(netta_stored_size(), netta_stored_copy);
  const bool asked = netta_resume_asked() != 0;
  std::optional<keep::KeptGame> kept;
  if (!text.empty()) {
    keep::ReadResult read = keep::parse(text);
    if (read.game)
      kept = std::move(read.game);
    else
      netta_set_aside(read.fault.c_str());
  }
  if (const int size = netta_shared_size(); size >= 0) {
    const keep::ShareRead read = keep::readShare(pageText(size, netta_shared_copy));
    if (read.game) {
      netta_open_shared(keep::format(*read.game).c_str(), kept && !keep::solved(*kept) ? 1 : 0,
                        std::string(texts::text(language, texts::Text::SharedNotice)).c_str());
      return read.game;
    }
    netta_refused(keep::shareFaultLine(language, read).c_str());  // and the usual start
  }
  if (!kept) return std::nullopt;
  // A solved game is played on only across a change of language (to replay it or take a move
  // back); else it is not offered.
  if (keep::solved(*kept) && netta_switched() == 0) return std::nullopt;
  if (asked) return kept;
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
  keep::Hooks keeping{gameToPlayOn(puzzle->language), {}};
  // The page shares the game on screen as it was kept last: the game is kept when its position
  // changes, so a disc held in the middle of a move is never in it.
  if (keeping.resume) netta_shareable(keep::shareText(*keeping.resume).c_str());
  const state::Puzzle& shown = *puzzle;
  keep::Keeper keeper(
      [&shown](const std::string& text) {
        netta_keep(text.c_str());
        netta_shareable(keep::shareText(keep::keptGame(shown)).c_str());
      },
      keeping.resume, [] { netta_too_long(); });
  keeping.positionKept = [&keeper](const state::Puzzle& g) { keeper.positionKept(g); };
  // Never returns: at the game's end the backend tells the page and holds.
  game::RUN_GAME(*puzzle, keeping);
  return 0;
}

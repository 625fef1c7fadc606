// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/checked_run.h"

#include <exception>
#include <sstream>

#include "play/wait.h"
#include "support/game_fixture.h"

namespace testing_support {

// Plays the game with a key source that judges the position at a turn's prompts before it hands
// over a key, so a fault is caught at the first such prompt where it shows. Once something is
// wrong the source gives no more keys, which ends the run. The backend keeps the keys it offered,
// and that script can be played again through the same checks, so a failing run can be cut down
// and printed.
Wait currentWait(const state::Puzzle& g) {
  if (!g.con.waitingForKey()) return Wait::Busy;
  switch (play::currentWait(g.con).value_or(play::Wait::Replay)) {
    case play::Wait::DiscCount:
      return Wait::DiscCount;
    case play::Wait::FirstPrompt:
      return Wait::FirstPrompt;
    case play::Wait::Destination:
      return Wait::Destination;
    case play::Wait::Replay:
    case play::Wait::Paused:
      break;
  }
  return Wait::Busy;
}

std::string checkAt(const state::Puzzle& g, Wait wait) {
  if (const std::string missing = missingGlyphs(g.con.screen()); !missing.empty())
    return "no glyph for \"" + missing + "\" on the screen; ";
  switch (wait) {
    case Wait::FirstPrompt:
      return checkState(g) + checkPicture(g);
    case Wait::Destination: {
      // The begun move is counted and its source recorded; everything before it must hold.
      std::string fault;
      // IDS is tested first so that no history row is read when no move has begun.
      if (g.IDS < 1 || g.IDO.at(g.IDS, 0) != g.B || g.BB != g.BES[g.B])
        fault += "lifted disc is not the recorded source's top; ";
      // The lifted disc still counts on its source peg, so the newest history row stays out of the
      // replay: with IDS at 3, the tables must match the first two moves.
      fault += checkState(g, g.IDS - 1);
      return fault + checkPicture(g, g.B);
    }
    case Wait::DiscCount:
    case Wait::Busy:
      break;
  }
  return {};
}

CheckedRun runChecked(const KeyChooser& choose) {
  CheckedRun result;
  GameRun run;
  run.backend.setKeySource([&]() -> std::optional<console::ScriptedKey> {
    const Wait wait = currentWait(run.g);
    if (wait != Wait::Busy && wait != Wait::DiscCount) {
      ++result.checks;
      result.fault = checkAt(run.g, wait);
      if (!result.fault.empty()) return std::nullopt;
    }
    return choose(run.g, wait);
  });
  try {
    result.quit = run.run() == console::ProgramEnd::Reason::Quit;
  } catch (const std::exception& error) {
    result.fault = std::string("exception: ") + error.what();
  }
  // Read after the try block, so a run that ended in an exception still yields its keys.
  result.script = run.backend.script();
  return result;
}

CheckedRun runScript(const Script& script) {
  std::size_t next = 0;
  return runChecked([&](const state::Puzzle&, Wait) -> std::optional<console::ScriptedKey> {
    if (next == script.size()) return std::nullopt;
    return script[next++];
  });
}

// The cut starts at half the script and is halved only after a pass that removes nothing: 22 keys
// are tried in runs of 11, then of 5 if neither half could go. A candidate replaces the script
// only if it still fails, so a script that fails on entry fails on return.
Script shorten(Script script, const std::function<bool(const Script&)>& fails, int budget) {
  for (std::size_t chunk = std::max<std::size_t>(script.size() / 2, 1); budget > 0;) {
    bool removed = false;
    for (std::size_t start = 0; start < script.size() && budget > 0;) {
      Script candidate = script;
      candidate.erase(
          candidate.begin() + static_cast<std::ptrdiff_t>(start),
          candidate.begin() + static_cast<std::ptrdiff_t>(std::min(start + chunk, script.size())));
      --budget;
      // After a successful cut, start stays put because the keys behind it have moved up.
      if (fails(candidate)) {
        script = std::move(candidate);
        removed = true;
      } else {
        start += chunk;
      }
    }
    if (chunk == 1 && !removed) break;
    if (!removed) chunk = std::max<std::size_t>(chunk / 2, 1);
  }
  return script;
}

std::string describe(const Script& script) {
  std::ostringstream out;
  out << '"';
  for (const console::ScriptedKey& key : script) {
    if (key.delay != console::Clock::duration::zero()) {
      out << "\" +" << std::chrono::duration_cast<std::chrono::milliseconds>(key.delay).count()
          << "ms \"";
    }
    if (key.press) out << "\" <press " << key.press->x << "," << key.press->y << "> \"";
    for (unsigned char ch : key.text) {
      if (ch == '\r')
        out << "\\r";
      else if (ch == '"' || ch == '\\')
        out << '\\' << ch;
      else
        out << ch;
    }
  }
  out << '"';
  return out.str();
}

}  // namespace testing_support

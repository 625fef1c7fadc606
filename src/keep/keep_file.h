// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The kept game on disk: $XDG_STATE_HOME/netta/game (by default ~/.local/state/netta/game).
// Each position is written whole to a temporary file in the same folder, flushed to disk and
// renamed over the old one, so a kill or a power cut leaves the old position or the new one,
// never a torn file, and a second game running at once never reads half a file (the last
// writer wins). Writing happens on a thread of its own, so a slow, full or read-only disk
// never holds up a move.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "keep/kept_game.h"

namespace keep {

// Where the game is kept, from the environment; nullopt when there is no home to keep it in.
std::optional<std::string> keptGamePath();

// What reading the kept file gave: a game to play on (unsolved), and a line for the player when
// the file was unusable. That file is then renamed for the player to look at, with ".bad" or,
// when that name is taken, the first free ".bad.1", ".bad.2"...; when it cannot be renamed it
// stays, and `keepOff` says that this run must keep nothing rather than overwrite it.
struct Loaded {
  std::optional<KeptGame> game;
  std::string message;
  bool keepOff = false;
};
// Set-aside names tried before giving up.
inline constexpr int kMaxSetAside = 1000;
// Never follows a symbolic link and reads only a regular file of a sane size. A missing file,
// or a solved game, gives neither a game nor a message.
Loaded loadKeptGame(const std::string& path);
// Whether something is kept at `path` that is not a solved game (an unfinished game, or a file
// that cannot be read as one): a fresh start sets it aside instead of writing over it.
bool keptGameToSetAside(const std::string& path);

class KeepFile {
 public:
  // Before anything else, the writer removes temporary files that a killed write left behind.
  // `setAsideFirst`: the first write renames the file kept so far to previousPath() (replacing
  // an older one); if that fails, nothing is written at all this run.
  explicit KeepFile(std::string path, bool setAsideFirst = false);
  // Finishes the last write asked for, then stops the thread.
  ~KeepFile();
  KeepFile(const KeepFile&) = delete;
  KeepFile& operator=(const KeepFile&) = delete;

  // Returns at once; the thread writes the newest text asked for (older ones it has not begun
  // are skipped).
  void store(std::string text);
  // Waits for the writes asked for so far, then says why the first one that failed did, or
  // gives the empty text.
  std::string failure();
  // Never waits: the first failure, the first time it is asked for after it happened.
  std::optional<std::string> newFailure();
  // Whether a write is asked for or going on.
  bool busy();
  // Whether the kept file was set aside as previousPath() (setAsideFirst).
  bool setAsideDone();
  std::string previousPath() const;

 private:
  void run();

  const std::string path_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::string> pending_;
  bool writing_ = false;
  bool stopping_ = false;
  bool setAside_;       // the writer's own: before its first write
  bool stuck_ = false;  // setting aside failed: nothing is written
  bool setAsideDone_ = false;
  std::string failure_;
  bool failureTold_ = false;
  std::thread thread_;  // last: starts once everything it uses exists
};

}  // namespace keep

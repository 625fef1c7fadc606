// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The kept game on disk: $XDG_STATE_HOME/netta/game (by default ~/.local/state/netta/game).
// Each position is written whole to a temporary file in the same folder, flushed to disk and
// renamed over the old one, so a kill or a power cut leaves the old position or the new one,
// never a torn file. One run at a time keeps its game in a folder (Claim). Writing happens on a
// thread of its own, so a slow, full or read-only disk never holds up a move.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "keep/kept_game.h"

namespace keep {

// Where the game is kept, from the environment; nullopt when there is no home to keep it in.
std::optional<std::string> keptGamePath();

// A kept file that cannot be played on: renamed for the player to look at, with ".bad" or,
// when that name is taken, the first free ".bad.1", ".bad.2"...; or, when it cannot be renamed,
// left where it is.
struct Damaged {
  std::string path;
  std::string fault;          // why it cannot be played on, one phrase
  std::string setAsideAs;     // its new name; empty when it could not be renamed
  std::string setAsideError;  // then why
};

// What reading the kept file gave: a game to play on (unsolved), or the damaged file, set
// aside. `keepOff` says that this run must keep nothing rather than overwrite a damaged file
// that stays in place.
struct Loaded {
  std::optional<KeptGame> game;
  std::optional<Damaged> damaged;
  bool keepOff = false;
};
// The kept game as it stands, read and changed nothing (for --share): the game, solved or not,
// or why it cannot be read; neither when nothing is kept.
ReadResult readKeptFile(const std::string& path);
// Set-aside names tried before giving up.
inline constexpr int kMaxSetAside = 1000;
// Never follows a symbolic link and reads only a regular file of a sane size. A missing file,
// or a solved game, gives neither a game nor a message.
Loaded loadKeptGame(const std::string& path);
// The one run that keeps its game in a folder holds the folder's lock for its whole run: an
// flock on `game.lock` beside the kept file, which the kernel lets go however the run ends,
// SIGKILL included. So a run that holds it knows that no other is alive and writing there.
class Claim {
 public:
  enum class State { Held, HeldElsewhere, Failed };
  // Makes the folder of `path` when it is missing and takes the lock; never waits.
  explicit Claim(const std::string& path);
  Claim(Claim&& other) noexcept;
  Claim& operator=(Claim&&) = delete;
  Claim(const Claim&) = delete;
  ~Claim();
  State state() const { return state_; }
  // Failed: why, naming the folder or the file.
  const std::string& failure() const { return failure_; }

 private:
  int fd_ = -1;
  State state_ = State::Failed;
  std::string failure_;
};

// How a run starts with what is kept.
enum class Start {
  Fresh,     // a new game; an unfinished kept one is set aside at its first move
  Resume,    // play on with the kept game
  Previous,  // play on with the game set aside last; the kept one is set aside in its place
};

// What a start found and did, the claim held.
struct Started {
  std::optional<KeptGame> game;  // to play on
  std::vector<Damaged> damaged;  // the files found damaged (loadKeptGame)
  bool keepOff = false;          // a damaged file stays in place: nothing is written this run
  bool setAsideFirst = false;    // a fresh start over an unfinished game
  bool noPrevious = false;       // Previous, and no game was set aside: a fresh start
  std::string setAside;          // Previous: where the game it leaves was set aside
  std::string setAsideFailure;   // Previous: why that could not be done (then keepOff)
};
// A damaged kept file is set aside as loadKeptGame() does, whatever the start.
Started startKeeping(const std::string& path, Start start);

// The set-aside games beside `path`: game.previous, game.previous.1, game.previous.2...; each
// new one takes the number after the highest, so the highest is the newest, and none is ever
// replaced.
std::string nextSetAsideName(const std::string& path);

class KeepFile {
 public:
  // What became of the writes.
  struct Outcome {
    std::string cause;            // why the last write failed; empty when it was written
    bool olderKept = false;       // it failed, and the file still holds an older position
    std::string firstCause;       // why the first failed write of the run did, if one did
    bool anotherGame = false;     // nothing is written: another run holds the folder
    bool setAsideFailed = false;  // the kept game could not be set aside: nothing is written
  };

  // `claim`: the folder's lock; unless it is held, nothing is written and every write fails
  // with why. Before anything else, the writer removes the temporary files that a killed write
  // left behind. `setAsideFirst`: the first write renames the file kept so far to
  // nextSetAsideName(); if that fails, nothing is written at all this run. `setAside`: where
  // the start set the kept game aside already (Started::setAside).
  KeepFile(std::string path, Claim claim, bool setAsideFirst = false, std::string setAside = {});
  // Finishes the last write asked for, then stops the thread.
  ~KeepFile();
  KeepFile(const KeepFile&) = delete;
  KeepFile& operator=(const KeepFile&) = delete;

  // Returns at once; the thread writes the newest text asked for (older ones it has not begun
  // are skipped).
  void store(std::string text);
  // Waits for the writes asked for so far.
  Outcome outcome();
  // Never waits: the outcome, when writes began to fail or were written again since it was
  // last told.
  std::optional<Outcome> newOutcome();
  // Whether a write is asked for or going on.
  bool busy();
  // Where the kept game was set aside this run, once it was.
  std::optional<std::string> setAsidePath();

 private:
  void run();

  const std::string path_;
  const Claim claim_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::string> pending_;
  bool writing_ = false;
  bool stopping_ = false;
  bool setAside_;       // the writer's own: before its first write
  bool stuck_ = false;  // setting aside failed: nothing is written
  std::string setAsidePath_;
  Outcome outcome_;
  bool toldFailing_ = false;
  std::thread thread_;  // last: starts once everything it uses exists
};

}  // namespace keep

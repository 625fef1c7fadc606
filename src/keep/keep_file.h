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

#include "state/puzzle.h"

namespace keep {

// Where the game is kept, from the environment; nullopt when there is no home to keep it in.
std::optional<std::string> keptGamePath();

// What reading the kept file gave: a game to play on (unsolved), and a line for the player when
// the file was unusable (it is then renamed with ".bad" and left for the player to look at).
struct Loaded {
  std::optional<state::KeptGame> game;
  std::string message;
};
// Never follows a symbolic link and reads only a regular file of a sane size. A missing file,
// or a solved game, gives neither a game nor a message.
Loaded loadKeptGame(const std::string& path);

class KeepFile {
 public:
  explicit KeepFile(std::string path);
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

 private:
  void run();

  const std::string path_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::string> pending_;
  bool writing_ = false;
  bool stopping_ = false;
  std::string failure_;
  std::thread thread_;  // last: starts once everything it uses exists
};

}  // namespace keep

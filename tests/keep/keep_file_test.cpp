// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The kept game on disk: where it lives, what a damaged or odd file does at the start, and
// that each position is written whole.
#include "keep/keep_file.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "keep/kept_game.h"

namespace {

namespace fs = std::filesystem;

const std::string kGood = "netta game 1\ndiscs 4\nmoves 2\n1 3\n1 2\n";

class KeepFileTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/netta-keep-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    path_ = root_ + "/netta/game";
    fs::create_directories(root_ + "/netta");
  }
  void TearDown() override { fs::remove_all(root_); }

  static void write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_ + "/netta"))
      names.insert(entry.path().filename().string());
    return names;
  }

  std::string root_, path_;
};

TEST_F(KeepFileTest, AGoodUnsolvedGameIsPlayedOnAndStaysWhereItIs) {
  write(path_, kGood);
  const keep::Loaded loaded = keep::loadKeptGame(path_);
  ASSERT_TRUE(loaded.game);
  EXPECT_EQ(*loaded.game, (keep::KeptGame{4, {{1, 3}, {1, 2}}}));
  EXPECT_EQ(loaded.message, "");
  EXPECT_EQ(files(), (std::set<std::string>{"game"}));
}

TEST_F(KeepFileTest, NothingKeptOrASolvedGameStartsAsUsualWithoutAWord) {
  for (const bool solved : {false, true}) {
    if (solved) write(path_, "netta game 1\ndiscs 2\nmoves 2\n1 3\n1 3\n");
    const keep::Loaded loaded = keep::loadKeptGame(path_);
    EXPECT_FALSE(loaded.game) << solved;
    EXPECT_EQ(loaded.message, "") << solved;
  }
  EXPECT_EQ(files(), (std::set<std::string>{"game"}));
}

TEST_F(KeepFileTest, EveryBadFileGivesOneLineAndIsSetAside) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::string reason;
  };
  const Case cases[] = {
      {"cut short", [](const std::string& p) { write(p, kGood.substr(0, 30)); },
       "cut short: 0 of 2 moves"},
      {"another version", [](const std::string& p) { write(p, "netta game 9\n"); },
       "format version 9, this game reads version 1"},
      {"an illegal move",
       [](const std::string& p) { write(p, "netta game 1\ndiscs 2\nmoves 1\n2 1\n"); },
       "line 4: a move from an empty peg"},
      {"a billion moves",
       [](const std::string& p) { write(p, "netta game 1\ndiscs 2\nmoves 1000000000\n"); },
       "line 3: more than 100000 moves"},
      {"binary junk",
       [](const std::string& p) {
         write(p, std::string("\x7f"
                              "ELF\0\1\2",
                              7));
       },
       "not a kept game"},
      {"too large",
       [](const std::string& p) { write(p, std::string(keep::kMaxTextSize + 1, 'x')); },
       "too large to be a kept game"},
      {"a symbolic link (to a good game)",
       [](const std::string& p) {
         write(p + ".elsewhere", kGood);
         fs::create_symlink(p + ".elsewhere", p);
       },
       "a symbolic link, not followed"},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, "not a regular file"},
      {"a FIFO (no writer: must not hang)", [](const std::string& p) { mkfifo(p.c_str(), 0600); },
       "not a regular file"},
  };
  for (const Case& c : cases) {
    c.make(path_);
    const keep::Loaded loaded = keep::loadKeptGame(path_);
    EXPECT_FALSE(loaded.game) << c.name;
    EXPECT_EQ(loaded.message, "the kept game '" + path_ + "' cannot be played on (" + c.reason +
                                  "); it is now '" + path_ + ".bad'; a new game starts")
        << c.name;
    EXPECT_FALSE(fs::exists(fs::symlink_status(path_))) << c.name;
    EXPECT_TRUE(fs::exists(fs::symlink_status(path_ + ".bad"))) << c.name;
    fs::remove_all(path_ + ".bad");
    fs::remove_all(path_ + ".elsewhere");
  }
}

TEST_F(KeepFileTest, WritesWholeFilesInFoldersOnlyTheOwnerCanEnter) {
  const std::string deep = root_ + "/state/netta/game";
  {
    keep::KeepFile file(deep);
    file.store("first\n");
    file.store(kGood);
    EXPECT_EQ(file.failure(), "");
    EXPECT_EQ(read(deep), kGood);
    file.store("netta game 1\ndiscs 2\nmoves 0\n");
  }  // the last store is finished before the file is let go
  EXPECT_EQ(read(deep), "netta game 1\ndiscs 2\nmoves 0\n");
  for (const std::string& folder : {root_ + "/state", root_ + "/state/netta"}) {
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u) << folder;
  }
  EXPECT_EQ(fs::directory_iterator(root_ + "/state/netta")->path().filename(), "game");
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ + "/state/netta"), {}), 1);
}

TEST_F(KeepFileTest, AFailedWriteIsReportedOnceAndTheGamePlaysOn) {
  write(root_ + "/blocked", "a file where the folder would be");
  keep::KeepFile file(root_ + "/blocked/netta/game");
  file.store(kGood);
  file.store(kGood);
  const std::string failure = file.failure();
  EXPECT_EQ(failure, "cannot make '" + root_ + "/blocked/netta': '" + root_ + "/blocked' is a file")
      << failure;
  EXPECT_EQ(read(root_ + "/blocked"), "a file where the folder would be");
}

TEST_F(KeepFileTest, ASetAsideFileNeverReplacesAnother) {
  write(path_ + ".bad", "the oldest bad file");
  fs::create_directory(path_ + ".bad.1");  // a name taken by a folder is passed over too
  for (const char* next : {".bad.2", ".bad.3"}) {
    write(path_, "netta game 9\n");
    const keep::Loaded loaded = keep::loadKeptGame(path_);
    EXPECT_NE(loaded.message.find("it is now '" + path_ + next + "'"), std::string::npos)
        << loaded.message;
    EXPECT_FALSE(loaded.keepOff);
    EXPECT_EQ(read(path_ + next), "netta game 9\n");
  }
  EXPECT_EQ(read(path_ + ".bad"), "the oldest bad file");
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(KeepFileTest, ABadFileThatCannotBeSetAsideIsNotWrittenOver) {
  write(path_ + ".bad", "");
  for (int n = 1; n < keep::kMaxSetAside; ++n)
    write(path_ + ".bad." + std::to_string(n), "");
  write(path_, "netta game 9\n");
  const keep::Loaded loaded = keep::loadKeptGame(path_);
  EXPECT_FALSE(loaded.game);
  EXPECT_TRUE(loaded.keepOff);
  EXPECT_NE(loaded.message.find("it cannot be set aside"), std::string::npos) << loaded.message;
  EXPECT_EQ(read(path_), "netta game 9\n");
}

TEST_F(KeepFileTest, TemporaryFilesLeftByAKilledWriteGoAtTheStart) {
  const std::string stale = path_ + ".Ab3xYz", fresh = path_ + ".Qw12Er";
  for (const std::string& name : {stale, fresh, path_ + ".previous", path_ + ".bad"})
    write(name, "netta game 1\ndiscs 2\n");
  fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(1));
  {
    keep::KeepFile file(path_);
    file.store(kGood);
    EXPECT_EQ(file.failure(), "");
  }
  // One that a second game may be writing just now (touched a moment ago) stays.
  EXPECT_EQ(files(), (std::set<std::string>{"game", "game.Qw12Er", "game.previous", "game.bad"}));
}

TEST_F(KeepFileTest, AFreshStartSetsTheKeptGameAsideAtItsFirstWrite) {
  write(path_, kGood);
  write(path_ + ".previous", "an older game");
  EXPECT_TRUE(keep::keptGameToSetAside(path_));
  {
    keep::KeepFile file(path_, true);
    EXPECT_EQ(file.previousPath(), path_ + ".previous");
    file.store("netta game 1\ndiscs 2\nmoves 0\n");
    EXPECT_EQ(file.failure(), "");
    file.store("netta game 1\ndiscs 2\nmoves 1\n1 2\n");
    EXPECT_EQ(file.failure(), "");
  }
  EXPECT_EQ(read(path_ + ".previous"), kGood);  // one generation: the older one gave way
  EXPECT_EQ(read(path_), "netta game 1\ndiscs 2\nmoves 1\n1 2\n");
  // Nothing kept, or a solved game, needs no setting aside; a file that cannot be read does.
  fs::remove(path_);
  EXPECT_FALSE(keep::keptGameToSetAside(path_));
  write(path_, "netta game 1\ndiscs 2\nmoves 3\n1 3\n1 2\n3 2\n");
  EXPECT_FALSE(keep::keptGameToSetAside(path_));
  write(path_, "netta game 9\n");
  EXPECT_TRUE(keep::keptGameToSetAside(path_));
}

TEST_F(KeepFileTest, AFailureIsToldOnceWithoutWaitingAndSaysWhatIsStillKept) {
  write(path_, kGood);
  keep::KeepFile file(path_);
  // Even root cannot write there: the folder made a file.
  const std::string folder = root_ + "/netta";
  fs::rename(folder, root_ + "/moved");
  write(folder, "a file where the folder was");
  file.store(kGood);
  const std::string failure = file.failure();
  EXPECT_NE(failure, "");
  EXPECT_EQ(file.newFailure(), failure);
  EXPECT_EQ(file.newFailure(), std::nullopt);
  EXPECT_FALSE(file.busy());
}

TEST_F(KeepFileTest, EveryFailureNamesItsOwnCause) {
  struct Case {
    std::string path;
    std::string failure;
  };
  write(root_ + "/netta/old", "");
  const Case cases[] = {
      // A folder that cannot be made is not "missing" (sysfs refuses even root).
      {"/sys/netta-test/game", "cannot make '/sys/netta-test': Operation not permitted"},
      {"/dev/null/netta/game", "cannot make '/dev/null/netta': '/dev/null' is a file"},
  };
  for (const Case& c : cases) {
    keep::KeepFile file(c.path);
    file.store(kGood);
    EXPECT_EQ(file.failure(), c.failure);
  }
  // A write that fails names the folder (its temporary file is gone) and what is still kept.
  write(path_, kGood);
  keep::KeepFile file(path_);
  fs::rename(path_, root_ + "/kept");
  fs::create_directory(path_);  // the rename over it fails
  write(path_ + "/inside", "");
  file.store(kGood);
  EXPECT_EQ(file.failure(), "cannot replace '" + path_ + "': Is a directory; '" + path_ +
                                "' still holds the position kept before");
}

// Signals go to the game's thread, which handles them: the writer blocks them all.
TEST_F(KeepFileTest, TheWriterThreadBlocksSignals) {
  keep::KeepFile file(path_);
  const std::string self = std::to_string(gettid());
  int writers = 0;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    if (task.path().filename() == self) continue;
    std::ifstream status(task.path() / "status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("SigBlk:", 0) != 0) continue;
      const unsigned long long blocked = std::stoull(line.substr(7), nullptr, 16);
      for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGCONT, SIGPIPE})
        EXPECT_NE(blocked & (1ull << (signal - 1)), 0u) << "signal " << signal;
      ++writers;
    }
  }
  EXPECT_EQ(writers, 1);
}

TEST(KeptGamePath, FollowsTheXdgStateHomeElseHome) {
  struct Case {
    const char* state;  // nullptr: unset
    const char* home;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"/srv/state", "/home/a", "/srv/state/netta/game"},
      {nullptr, "/home/a", "/home/a/.local/state/netta/game"},
      {"", "/home/a", "/home/a/.local/state/netta/game"},
      {"relative/state", "/home/a", "/home/a/.local/state/netta/game"},
  };
  const char* savedState = std::getenv("XDG_STATE_HOME");
  const char* savedHome = std::getenv("HOME");
  const std::string oldState = savedState ? savedState : "", oldHome = savedHome ? savedHome : "";
  for (const Case& c : cases) {
    if (c.state)
      setenv("XDG_STATE_HOME", c.state, 1);
    else
      unsetenv("XDG_STATE_HOME");
    setenv("HOME", c.home, 1);
    EXPECT_EQ(keep::keptGamePath(), c.path) << (c.state ? c.state : "(unset)");
  }
  if (savedState)
    setenv("XDG_STATE_HOME", oldState.c_str(), 1);
  else
    unsetenv("XDG_STATE_HOME");
  if (savedHome)
    setenv("HOME", oldHome.c_str(), 1);
  else
    unsetenv("HOME");
}

}  // namespace

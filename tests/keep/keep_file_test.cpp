// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The kept game on disk: where it lives, what a damaged or odd file does at the start, and
// that each position is written whole.
#include "keep_file/keep_file.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "keep/kept_game.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

// An unsolved game: four discs, two moves. Several tests store it or cut it up, so its length
// matters: the three header lines take 29 bytes.
const std::string kGood = "netta game 1\ndiscs 4\nmoves 2\n1 3\n1 2\n";

// Gives each test its own folder under /tmp, with the game's folder already made but no kept game
// in it. Tests that need missing folders use other paths under root_.
class KeepFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so the pattern has to be a writable array and
    // not a pointer to a literal.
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
  // The names in the game's folder as a set, since a directory is listed in no fixed order.
  // Comparing the whole set also catches temporary or set-aside files nobody expected.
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
  EXPECT_EQ(*loaded.game, testing_support::kept(4, {{1, 3}, {1, 2}}));
  EXPECT_FALSE(loaded.damaged);
  EXPECT_EQ(files(), (std::set<std::string>{"game"}));
}

TEST_F(KeepFileTest, NothingKeptOrASolvedGameStartsAsUsualWithoutAWord) {
  for (const bool solved : {false, true}) {
    if (solved) write(path_, "netta game 1\ndiscs 2\nmoves 2\n1 3\n1 3\n");
    const keep::Loaded loaded = keep::loadKeptGame(path_);
    EXPECT_FALSE(loaded.game) << solved;
    EXPECT_FALSE(loaded.damaged) << solved;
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
    ASSERT_TRUE(loaded.damaged) << c.name;
    EXPECT_EQ(loaded.damaged->path, path_) << c.name;
    EXPECT_EQ(loaded.damaged->fault, c.reason) << c.name;
    EXPECT_EQ(loaded.damaged->setAsideAs, path_ + ".bad") << c.name;
    EXPECT_FALSE(loaded.keepOff) << c.name;
    EXPECT_FALSE(fs::exists(fs::symlink_status(path_))) << c.name;
    EXPECT_TRUE(fs::exists(fs::symlink_status(path_ + ".bad"))) << c.name;
    fs::remove_all(path_ + ".bad");
    fs::remove_all(path_ + ".elsewhere");
  }
}

TEST_F(KeepFileTest, WritesWholeFilesInFoldersOnlyTheOwnerCanEnter) {
  const std::string deep = root_ + "/state/netta/game";
  {
    keep::KeepFile file(deep, keep::Claim(deep));
    file.store("first\n");
    file.store(kGood);
    EXPECT_EQ(file.outcome().cause, "");
    EXPECT_EQ(read(deep), kGood);
    file.store("netta game 1\ndiscs 2\nmoves 0\n");
  }  // the last store is finished before the file is let go
  EXPECT_EQ(read(deep), "netta game 1\ndiscs 2\nmoves 0\n");
  for (const std::string& folder : {root_ + "/state", root_ + "/state/netta"}) {
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u) << folder;
  }
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(root_ + "/state/netta"))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"game", "game.lock"}));
}

TEST_F(KeepFileTest, AFailedWriteIsReportedOnceAndTheGamePlaysOn) {
  write(root_ + "/blocked", "a file where the folder would be");
  const std::string path = root_ + "/blocked/netta/game";
  keep::KeepFile file(path, keep::Claim(path));
  file.store(kGood);
  file.store(kGood);
  const std::string failure = file.outcome().cause;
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
    ASSERT_TRUE(loaded.damaged);
    EXPECT_EQ(loaded.damaged->setAsideAs, path_ + next);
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
  ASSERT_TRUE(loaded.damaged);
  EXPECT_EQ(loaded.damaged->setAsideAs, "");
  EXPECT_EQ(loaded.damaged->setAsideError, "too many set aside already");
  EXPECT_EQ(read(path_), "netta game 9\n");
}

// What a killed write leaves is the game's own: its temporaries' name and what a write begins
// with. Every other file stays, however old, however named like one.
TEST_F(KeepFileTest, OnlyTheTemporariesAKilledWriteLeftGoAtTheStart) {
  struct Case {
    std::string name;
    std::string text;
    bool removed;
  };
  const Case cases[] = {
      {".game.netta-write.Ab3xYz", kGood, true},
      {".game.netta-write.Qw12Er", "", true},             // killed before its first byte
      {".game.netta-write.Zx98Cv", "netta ga", true},     // killed within its first line
      {".game.netta-write.Po09Iu", "my notes\n", false},  // not a write of the game's
      {".game.netta-write.Po09I", kGood, false},          // five letters: not mkstemp's
      {".game.netta-write.Po09I-", kGood, false},
      {"game.Ab3xYz", kGood, false},  // the player's, named as the game once named its own
      {"game.backup", "notes\n", false},
      {"game.before", kGood, false},
      {"game.previous", kGood, false},
      {"game.bad", "netta game 1\ndiscs 2\n", false},
  };
  for (const Case& c : cases) {
    write(root_ + "/netta/" + c.name, c.text);
    fs::last_write_time(root_ + "/netta/" + c.name,
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
  fs::create_directory(root_ + "/netta/.game.netta-write.Dir000");  // not a file: stays
  {
    keep::KeepFile file(path_, keep::Claim(path_));
    file.store(kGood);
    EXPECT_EQ(file.outcome().cause, "");
  }
  const std::set<std::string> left = files();
  for (const Case& c : cases)
    EXPECT_EQ(left.count(c.name), c.removed ? 0u : 1u) << c.name;
  EXPECT_EQ(left.count(".game.netta-write.Dir000"), 1u);
  EXPECT_EQ(read(path_), kGood);
}

// While another run holds the folder, its temporary files may be writes under way: they stay,
// and nothing is written.
TEST_F(KeepFileTest, AnotherRunsTemporariesAndGameAreLeftAlone) {
  const keep::Claim first(path_);
  ASSERT_EQ(first.state(), keep::Claim::State::Held);
  write(path_, kGood);
  write(root_ + "/netta/.game.netta-write.Ab3xYz", kGood);
  keep::KeepFile second(path_, keep::Claim(path_));
  second.store("netta game 1\ndiscs 2\nmoves 0\n");
  const keep::KeepFile::Outcome outcome = second.outcome();
  EXPECT_TRUE(outcome.anotherGame);
  EXPECT_NE(outcome.cause, "");
  EXPECT_EQ(read(path_), kGood);
  EXPECT_EQ(files(), (std::set<std::string>{"game", "game.lock", ".game.netta-write.Ab3xYz"}));
}

// The lock goes with the run that held it, however it ends: a SIGKILL too.
TEST_F(KeepFileTest, TheFolderIsHeldByOneRunAtATimeUntilItEnds) {
  {
    const keep::Claim first(path_);
    EXPECT_EQ(first.state(), keep::Claim::State::Held);
    EXPECT_EQ(keep::Claim(path_).state(), keep::Claim::State::HeldElsewhere);
  }
  EXPECT_EQ(keep::Claim(path_).state(), keep::Claim::State::Held);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    const keep::Claim held(path_);
    const char byte = held.state() == keep::Claim::State::Held ? 'y' : 'n';
    if (::write(ready[1], &byte, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'y');
  EXPECT_EQ(keep::Claim(path_).state(), keep::Claim::State::HeldElsewhere);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(keep::Claim(path_).state(), keep::Claim::State::Held);
  close(ready[0]);
  close(ready[1]);
  // A folder that cannot be made is a failure of its own, with its cause.
  const keep::Claim blocked("/dev/null/netta/game");
  EXPECT_EQ(blocked.state(), keep::Claim::State::Failed);
  EXPECT_EQ(blocked.failure(), "cannot make '/dev/null/netta': '/dev/null' is a file");
}

// Each fresh start over an unfinished game sets it aside at its first write under a name of its
// own, one after the highest, never replacing one.
TEST_F(KeepFileTest, AFreshStartSetsTheKeptGameAsideUnderANewNameAtItsFirstWrite) {
  write(path_ + ".previous.x", "the player's");
  const std::string games[] = {kGood, "netta game 1\ndiscs 2\nmoves 1\n1 2\n",
                               "netta game 1\ndiscs 2\nmoves 1\n1 3\n"};
  write(path_, games[0]);
  for (int run = 1; run <= 2; ++run) {
    const keep::Started started = keep::startKeeping(path_, keep::Start::Fresh);
    EXPECT_TRUE(started.setAsideFirst);
    EXPECT_FALSE(started.game);
    keep::KeepFile file(path_, keep::Claim(path_), started.setAsideFirst);
    EXPECT_EQ(file.setAsidePath(), std::nullopt);  // nothing before the first write
    EXPECT_EQ(read(path_), games[run - 1]);
    file.store(games[run]);
    EXPECT_EQ(file.outcome().cause, "");
    EXPECT_EQ(file.setAsidePath(), path_ + (run == 1 ? ".previous" : ".previous.1"));
  }
  EXPECT_EQ(read(path_ + ".previous"), games[0]);
  EXPECT_EQ(read(path_ + ".previous.1"), games[1]);
  EXPECT_EQ(read(path_), games[2]);
  EXPECT_EQ(read(path_ + ".previous.x"), "the player's");
  // The highest number decides, whatever lies below it.
  fs::remove(path_ + ".previous");
  write(path_ + ".previous.7", kGood);
  EXPECT_EQ(keep::nextSetAsideName(path_), path_ + ".previous.8");
}

// What each start does with what is kept: a table of folders, the game each start plays on
// with, and the files after it.
TEST_F(KeepFileTest, EachStartOverEachKeptFolder) {
  const std::string a = kGood, b = "netta game 1\ndiscs 2\nmoves 1\n1 2\n",
                    c = "netta game 1\ndiscs 2\nmoves 1\n1 3\n";
  const std::string solved = "netta game 1\ndiscs 2\nmoves 2\n1 3\n1 3\n", junk = "netta game 2\n";
  using Files = std::map<std::string, std::string>;
  using keep::Start;
  struct Case {
    const char* name;
    Files before;
    Start start;
    std::optional<std::string> game;  // the game played on, as text
    bool setAsideFirst;
    bool noPrevious;
    Files after;
  };
  const Case cases[] = {
      {"fresh, nothing kept", {}, Start::Fresh, std::nullopt, false, false, {}},
      {"fresh, unfinished", {{"game", a}}, Start::Fresh, std::nullopt, true, false, {{"game", a}}},
      {"fresh, solved",
       {{"game", solved}},
       Start::Fresh,
       std::nullopt,
       false,
       false,
       {{"game", solved}}},
      {"fresh, damaged: set aside as damaged",
       {{"game", junk}},
       Start::Fresh,
       std::nullopt,
       false,
       false,
       {{"game.bad", junk}}},
      {"resume", {{"game", a}}, Start::Resume, a, false, false, {{"game", a}}},
      {"resume, damaged",
       {{"game", junk}},
       Start::Resume,
       std::nullopt,
       false,
       false,
       {{"game.bad", junk}}},
      {"previous: the highest, the kept game set aside in its place",
       {{"game", a}, {"game.previous", b}, {"game.previous.2", c}},
       Start::Previous,
       c,
       false,
       false,
       {{"game", c}, {"game.previous", b}, {"game.previous.3", a}}},
      {"previous over a solved game",
       {{"game", solved}, {"game.previous", b}},
       Start::Previous,
       b,
       false,
       false,
       {{"game", b}}},
      {"previous, none set aside: a fresh start",
       {{"game", a}},
       Start::Previous,
       std::nullopt,
       true,
       true,
       {{"game", a}}},
      {"previous, damaged: set aside as damaged, a fresh start",
       {{"game", a}, {"game.previous", junk}},
       Start::Previous,
       std::nullopt,
       true,
       false,
       {{"game", a}, {"game.previous.bad", junk}}},
  };
  for (const Case& c : cases) {
    fs::remove_all(root_ + "/netta");
    fs::create_directories(root_ + "/netta");
    for (const auto& [name, content] : c.before)
      write(root_ + "/netta/" + name, content);
    const keep::Started started = keep::startKeeping(path_, c.start);
    EXPECT_EQ(started.game ? std::optional(keep::format(*started.game)) : std::nullopt, c.game)
        << c.name;
    EXPECT_EQ(started.setAsideFirst, c.setAsideFirst) << c.name;
    EXPECT_EQ(started.noPrevious, c.noPrevious) << c.name;
    EXPECT_EQ(started.damaged.size(),
              std::string(c.name).find("damaged") != std::string::npos ? 1u : 0u)
        << c.name;
    Files after;
    for (const std::string& name : files())
      after[name] = read(root_ + "/netta/" + name);
    EXPECT_EQ(after, c.after) << c.name;
  }
}

// Writes that begin to fail are told once, and so are writes that succeed again; at the end
// the outcome says what the file holds.
TEST_F(KeepFileTest, FailingAndSucceedingAgainAreEachToldOnce) {
  write(path_, kGood);
  keep::KeepFile file(path_, keep::Claim(path_));
  EXPECT_EQ(file.newOutcome(), std::nullopt);
  // Even root cannot write there: the folder made a file.
  const std::string folder = root_ + "/netta";
  fs::rename(folder, root_ + "/moved");
  write(folder, "a file where the folder was");
  file.store(kGood);
  keep::KeepFile::Outcome outcome = file.outcome();
  const std::string cause = "cannot make '" + folder + "': a file is in its place";
  EXPECT_EQ(outcome.cause, cause);
  EXPECT_FALSE(outcome.olderKept);  // no file at the path: no older position is claimed
  std::optional<keep::KeepFile::Outcome> told = file.newOutcome();
  ASSERT_TRUE(told);
  EXPECT_EQ(told->cause, cause);
  file.store("netta game 1\ndiscs 2\nmoves 0\n");
  EXPECT_EQ(file.outcome().cause, cause);
  EXPECT_FALSE(file.newOutcome());  // still failing: nothing new to tell
  fs::remove(folder);
  fs::rename(root_ + "/moved", folder);
  file.store(kGood);
  outcome = file.outcome();
  EXPECT_EQ(outcome.cause, "");
  EXPECT_EQ(outcome.firstCause, cause);
  told = file.newOutcome();
  ASSERT_TRUE(told);
  EXPECT_EQ(told->cause, "");
  EXPECT_FALSE(file.newOutcome());
  EXPECT_EQ(read(path_), kGood);
}

// A watcher hears of each write on the writer's thread as it is done with, so that a failure
// and a success again are each told as they happen, without anyone asking.
TEST_F(KeepFileTest, AWatcherIsToldOnTheWritersThreadAsWritesFailAndSucceedAgain) {
  write(path_, kGood);
  keep::KeepFile file(path_, keep::Claim(path_));
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> told;  // what a front end would show
  int calls = 0, callsHere = 0;
  const std::thread::id here = std::this_thread::get_id();
  file.watch([&] {
    const std::optional<keep::KeepFile::Outcome> outcome = file.newOutcome();
    const std::lock_guard lock(mutex);
    ++calls;
    if (std::this_thread::get_id() == here) ++callsHere;
    if (outcome) told.push_back(outcome->cause.empty() ? "saved again" : "not saved");
    changed.notify_all();
  });
  const auto toldAfter = [&](int count) {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, std::chrono::seconds(30), [&] { return calls >= count; });
    return told;
  };
  EXPECT_EQ(toldAfter(1), std::vector<std::string>{});  // called at once, with nothing to tell
  const std::string folder = root_ + "/netta";
  fs::rename(folder, root_ + "/moved");
  write(folder, "a file where the folder was");
  file.store(kGood);
  EXPECT_EQ(toldAfter(2), (std::vector<std::string>{"not saved"}));
  file.store(kGood);
  EXPECT_EQ(toldAfter(3), (std::vector<std::string>{"not saved"}));  // nothing new
  fs::remove(folder);
  fs::rename(root_ + "/moved", folder);
  file.store(kGood);
  EXPECT_EQ(toldAfter(4), (std::vector<std::string>{"not saved", "saved again"}));
  file.watch({});
  file.store(kGood);
  file.outcome();
  const std::lock_guard lock(mutex);
  EXPECT_EQ(calls, 4);      // none once it is gone
  EXPECT_EQ(callsHere, 1);  // only the first, as it was set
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
    keep::KeepFile file(c.path, keep::Claim(c.path));
    file.store(kGood);
    EXPECT_EQ(file.outcome().cause, c.failure);
  }
  // A write that fails names the folder (its temporary file is gone) and that an older file
  // is still there.
  write(path_, kGood);
  keep::KeepFile file(path_, keep::Claim(path_));
  fs::rename(path_, root_ + "/kept");
  fs::create_directory(path_);  // the rename over it fails
  write(path_ + "/inside", "");
  file.store(kGood);
  const keep::KeepFile::Outcome outcome = file.outcome();
  EXPECT_EQ(outcome.cause, "cannot replace '" + path_ + "': Is a directory");
  EXPECT_TRUE(outcome.olderKept);
  EXPECT_EQ(files(), (std::set<std::string>{"game", "game.lock", "old"}));
}

// Signals go to the game's thread, which handles them: the writer blocks them all.
TEST_F(KeepFileTest, TheWriterThreadBlocksSignals) {
  keep::KeepFile file(path_, keep::Claim(path_));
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
  // An empty or relative XDG_STATE_HOME counts as unset, and the path then falls back to
  // .local/state under HOME.
  const Case cases[] = {
      {"/srv/state", "/home/a", "/srv/state/netta/game"},
      {nullptr, "/home/a", "/home/a/.local/state/netta/game"},
      {"", "/home/a", "/home/a/.local/state/netta/game"},
      {"relative/state", "/home/a", "/home/a/.local/state/netta/game"},
  };
  const char* savedState = std::getenv("XDG_STATE_HOME");
  const char* savedHome = std::getenv("HOME");
  // The values are copied before the first setenv, which may invalidate what getenv returned;
  // after this the two pointers only tell whether a variable was set.
  const std::string oldState = savedState ? savedState : "", oldHome = savedHome ? savedHome : "";
  for (const Case& c : cases) {
    if (c.state)
      setenv("XDG_STATE_HOME", c.state, 1);
    else
      unsetenv("XDG_STATE_HOME");
    setenv("HOME", c.home, 1);
    EXPECT_EQ(keep::keptGamePath(), c.path) << (c.state ? c.state : "(unset)");
  }
  // The environment belongs to the whole process, so later tests need it back as it was. The loop
  // uses EXPECT and not ASSERT, so a failed case still gets here.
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

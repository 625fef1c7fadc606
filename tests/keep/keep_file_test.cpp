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
  EXPECT_EQ(*loaded.game, (state::KeptGame{4, {{1, 3}, {1, 2}}}));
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
    EXPECT_EQ(loaded.message, "the kept game " + path_ + " cannot be played on (" + c.reason +
                                  "); it is now " + path_ + ".bad; a new game starts")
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
  EXPECT_NE(failure.find("cannot make " + root_ + "/blocked/netta"), std::string::npos) << failure;
  EXPECT_EQ(read(root_ + "/blocked"), "a file where the folder would be");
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

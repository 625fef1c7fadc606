// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "keep/keep_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

#include "console/utf8.h"

#include "keep/kept_game.h"

namespace keep {

namespace {

// How every kept text begins.
constexpr char kFormatHeader[] = "netta game ";

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The text of an error number, safely from any thread (strerror is not). Either form of
// strerror_r the C library declares will do.
[[maybe_unused]] const char* chosen(int, const char* buffer) {
  return buffer;
}
[[maybe_unused]] const char* chosen(const char* text, const char*) {
  return text;
}
std::string errorText(int error) {
  char buffer[256] = "";
  return chosen(strerror_r(error, buffer, sizeof buffer), buffer);
}

std::string systemError(const std::string& what) {
  return what + ": " + errorText(errno);
}

// A path as messages show it: quoted, control bytes escaped, at most a line long.
std::string shown(const std::string& path) {
  return console::quoted(path);
}

// Makes the folder and any missing parents, each new one readable by its owner only; the
// reason when it cannot.
std::string makeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0) {
      const int error = errno;
      struct stat info {};
      if (error != EEXIST) return "cannot make " + shown(part) + ": " + errorText(error);
      if (stat(part.c_str(), &info) != 0) return systemError("cannot reach " + shown(part));
      if (!S_ISDIR(info.st_mode)) {
        return "cannot make " + shown(folder) + ": " +
               (part == folder ? "a file is in its place" : shown(part) + " is a file");
      }
    }
    if (slash == std::string::npos) return {};
  }
}

std::string baseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary files of the writes: hidden, and named for the game, a name no player gives a
// file; the six letters or digits that mkstemp adds make each one new.
std::string temporaryPrefix(const std::string& path) {
  return folderOf(path) + "/." + baseName(path) + ".netta-write.";
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// Writes `text` whole to `path` through a flushed temporary file; the reason on failure.
std::string writeWhole(const std::string& path, const std::string& text) {
  const std::string folder = folderOf(path);
  if (std::string error = makeFolders(folder); !error.empty()) return error;
  std::string temporary = temporaryPrefix(path) + "XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return systemError("cannot write in " + shown(folder));
  const bool written = writeAll(fd, text) && fsync(fd) == 0;
  std::string error = written ? std::string() : systemError("cannot write in " + shown(folder));
  if (close(fd) != 0 && error.empty()) error = systemError("cannot write in " + shown(folder));
  if (error.empty() && rename(temporary.c_str(), path.c_str()) != 0)
    error = systemError("cannot replace " + shown(path));
  if (!error.empty()) {
    unlink(temporary.c_str());
    return error;
  }
  // The rename itself reaches the disk with the folder.
  const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    fsync(folderFd);
    close(folderFd);
  }
  return {};
}

// The file's text, or why it cannot be read as a kept game; nullopt text and empty reason when
// it does not exist.
struct FileText {
  std::optional<std::string> text;
  std::string fault;
};

FileText readKept(const std::string& path) {
  // O_NONBLOCK: a FIFO put in its place must not hang the start.
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};  // nothing kept there
    if (errno == ELOOP) return {std::nullopt, "a symbolic link, not followed"};
    return {std::nullopt, errorText(errno)};
  }
  FileText result;
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    result.fault = errorText(errno);
  } else if (!S_ISREG(info.st_mode)) {
    result.fault = "not a regular file";
  } else if (static_cast<unsigned long long>(info.st_size) > kMaxTextSize) {
    result.fault = "too large to be a kept game";
  } else {
    std::string text(kMaxTextSize + 1, '\0');
    std::size_t size = 0;
    for (;;) {
      const ssize_t got = read(fd, text.data() + size, text.size() - size);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        result.fault = errorText(errno);
        break;
      }
      if (got == 0 || (size += static_cast<std::size_t>(got)) == text.size()) {
        text.resize(size);
        result.text = std::move(text);
        break;
      }
    }
  }
  close(fd);
  return result;
}

// Renames `from` to `to` unless `to` exists; 0, or the error number.
int renameWithoutReplacing(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system that cannot rename without replacing: look first (a race only with the
  // player's own hands).
  struct stat info {};
  if (lstat(to.c_str(), &info) == 0) return EEXIST;
  return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The temporary files of writes that a kill cut short, removed by the run that holds the
// folder's lock (no other run is alive to be writing one). Only a file of the temporaries' name
// that holds what a write of ours begins with (the start of "netta game ", whole or cut short,
// or nothing yet) is one of them; anything else is the player's and stays.
void removeTemporaries(const std::string& path) {
  const std::string folder = folderOf(path);
  const std::string prefix = temporaryPrefix(path).substr(folder.size() + 1);
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) continue;
    bool made = true;
    for (const char c : name.substr(prefix.size()))
      made = made && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    const std::string file = folder + "/" + std::string(name);
    const int fd = made ? open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC) : -1;
    if (fd < 0) continue;
    struct stat info {};
    char start[sizeof kFormatHeader - 1] = {};
    const ssize_t got =
        fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? read(fd, start, sizeof start) : -1;
    close(fd);
    if (got >= 0 && (got == static_cast<ssize_t>(sizeof start) || got == info.st_size) &&
        std::string_view(start, static_cast<std::size_t>(got)) ==
            std::string_view(kFormatHeader, static_cast<std::size_t>(got)))
      unlink(file.c_str());
  }
  closedir(dir);
}

// The number of a set-aside name (game.previous is 0, game.previous.N is N), or -1.
long long setAsideNumber(std::string_view name, std::string_view base) {
  if (name == base) return 0;
  if (name.size() <= base.size() + 1 || name.substr(0, base.size()) != base ||
      name[base.size()] != '.' || name[base.size() + 1] == '0')
    return -1;
  long long number = 0;
  for (const char c : name.substr(base.size() + 1)) {
    if (c < '0' || c > '9' || number > 1'000'000'000) return -1;
    number = number * 10 + (c - '0');
  }
  return number;
}

// The highest set-aside number beside `path`, or -1 when there is none.
long long highestSetAside(const std::string& path) {
  const std::string base = baseName(path) + ".previous";
  long long highest = -1;
  DIR* dir = opendir(folderOf(path).c_str());
  if (dir == nullptr) return highest;
  while (const dirent* entry = readdir(dir))
    highest = std::max(highest, setAsideNumber(entry->d_name, base));
  closedir(dir);
  return highest;
}

std::string setAsideName(const std::string& path, long long number) {
  return path + ".previous" + (number == 0 ? std::string() : "." + std::to_string(number));
}

// Sets the kept file aside under a new set-aside name; 0 and that name, or the error number.
int setKeptAside(const std::string& path, std::string& name) {
  int error = EEXIST;
  for (int tries = 0; tries < kMaxSetAside && error == EEXIST; ++tries) {
    name = nextSetAsideName(path);
    error = renameWithoutReplacing(path, name);
  }
  return error;
}

// Starts the writer with every signal blocked, so that signals go to the game's thread, which
// handles them.
std::thread startWithSignalsBlocked(std::function<void()> body) {
  sigset_t all, saved;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &saved);
  std::thread thread(std::move(body));
  pthread_sigmask(SIG_SETMASK, &saved, nullptr);
  return thread;
}

}  // namespace

std::optional<std::string> keptGamePath() {
  // A relative XDG_STATE_HOME is to be ignored, as the XDG base directories say.
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/netta/game";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    const passwd* user = getpwuid(getuid());
    home = user != nullptr ? user->pw_dir : nullptr;
  }
  if (home == nullptr || home[0] != '/') return std::nullopt;
  return std::string(home) + "/.local/state/netta/game";
}

Loaded loadKeptGame(const std::string& path) {
  const FileText file = readKept(path);
  std::string fault = file.fault;
  Loaded loaded;
  if (file.text) {
    ReadResult read = parse(*file.text);
    fault = std::move(read.fault);
    if (read.game && !solved(*read.game)) loaded.game = std::move(read.game);
  }
  if (fault.empty()) return loaded;
  // Set aside under the first free name: an older bad file stays as it is.
  std::string bad = path + ".bad";
  int error = EEXIST;
  for (int n = 1; n <= kMaxSetAside && error == EEXIST; ++n) {
    error = renameWithoutReplacing(path, bad);
    if (error == EEXIST) bad = path + ".bad." + std::to_string(n);
  }
  loaded.damaged = Damaged{path, fault, {}, {}};
  if (error == 0) {
    loaded.damaged->setAsideAs = bad;
  } else {
    loaded.keepOff = true;
    loaded.damaged->setAsideError =
        error == EEXIST ? std::string("too many set aside already") : errorText(error);
  }
  return loaded;
}

ReadResult readKeptFile(const std::string& path) {
  const FileText file = readKept(path);
  if (!file.text) return {std::nullopt, file.fault};
  return parse(*file.text);
}

std::string nextSetAsideName(const std::string& path) {
  return setAsideName(path, highestSetAside(path) + 1);
}

Claim::Claim(const std::string& path) {
  const std::string folder = folderOf(path);
  failure_ = makeFolders(folder);
  if (!failure_.empty()) return;
  const std::string lock = path + ".lock";
  fd_ = open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    failure_ = systemError("cannot open " + shown(lock));
    return;
  }
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    return;
  }
  if (errno == EWOULDBLOCK) {
    state_ = State::HeldElsewhere;
  } else {
    failure_ = systemError("cannot lock " + shown(lock));
  }
  close(fd_);
  fd_ = -1;
}

Claim::Claim(Claim&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(other.state_),
      failure_(std::move(other.failure_)) {}

Claim::~Claim() {
  if (fd_ >= 0) close(fd_);
}

Started startKeeping(const std::string& path, Start start) {
  Started started;
  std::optional<std::string> previous;
  if (start == Start::Previous) {
    const long long highest = highestSetAside(path);
    if (highest < 0) {
      started.noPrevious = true;
    } else {
      previous = setAsideName(path, highest);
      Loaded loaded = loadKeptGame(*previous);
      if (loaded.damaged) started.damaged.push_back(std::move(*loaded.damaged));
      started.game = std::move(loaded.game);
      started.keepOff = loaded.keepOff;
    }
  }
  if (started.keepOff) return started;
  // The kept game itself: a damaged one is set aside as damaged, whatever the start.
  Loaded loaded = loadKeptGame(path);
  if (loaded.damaged) started.damaged.push_back(std::move(*loaded.damaged));
  if (loaded.keepOff) {
    started.keepOff = true;
    started.game.reset();
    return started;
  }
  if (start == Start::Resume) {
    started.game = std::move(loaded.game);
    return started;
  }
  if (!started.game) {  // a fresh start
    started.setAsideFirst = loaded.game.has_value();
    return started;
  }
  // The set-aside game takes the kept one's place, which is set aside in its turn. Between the
  // two renames both games are set aside; neither is ever in two files or in none.
  if (loaded.game) {
    if (const int error = setKeptAside(path, started.setAside); error != 0) {
      started.setAsideFailure = errorText(error);
      started.setAside.clear();
      started.keepOff = true;
      started.game.reset();
      return started;
    }
  }
  // What is kept now is nothing or a solved game, which a fresh start's first move would
  // replace too.
  if (rename(previous->c_str(), path.c_str()) != 0) {
    started.setAsideFailure = errorText(errno);
    started.keepOff = true;
    started.game.reset();
  }
  return started;
}

KeepFile::KeepFile(std::string path, Claim claim, bool setAsideFirst, std::string setAside)
    : path_(std::move(path)),
      claim_(std::move(claim)),
      setAside_(setAsideFirst),
      setAsidePath_(std::move(setAside)),
      outcome_{{}, false, {}, claim_.state() == Claim::State::HeldElsewhere, false},
      thread_(startWithSignalsBlocked([this] { run(); })) {}

KeepFile::~KeepFile() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void KeepFile::store(std::string text) {
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(text);
  }
  changed_.notify_all();
}

KeepFile::Outcome KeepFile::outcome() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !pending_ && !writing_; });
  return outcome_;
}

std::optional<KeepFile::Outcome> KeepFile::newOutcome() {
  std::lock_guard lock(mutex_);
  const bool failing = !outcome_.cause.empty();
  if (failing == toldFailing_) return std::nullopt;
  toldFailing_ = failing;
  return outcome_;
}

bool KeepFile::busy() {
  std::lock_guard lock(mutex_);
  return pending_ || writing_;
}

std::optional<std::string> KeepFile::setAsidePath() {
  std::lock_guard lock(mutex_);
  if (setAsidePath_.empty()) return std::nullopt;
  return setAsidePath_;
}

void KeepFile::run() {
  const bool held = claim_.state() == Claim::State::Held;
  if (held) removeTemporaries(path_);
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_ || stopping_; });
    if (!pending_) return;  // stopping, with nothing left to write
    const std::string text = std::move(*pending_);
    pending_.reset();
    if (!held) {
      outcome_.cause = outcome_.anotherGame ? "another game holds the folder" : claim_.failure();
      if (outcome_.firstCause.empty()) outcome_.firstCause = outcome_.cause;
    }
    if (!held || stuck_) {  // nothing is written: the text asked for is done with
      changed_.notify_all();
      continue;
    }
    writing_ = true;
    lock.unlock();
    std::string error, setAsidePath;
    bool stuck = false, olderKept = false;
    if (setAside_) {
      setAside_ = false;
      const int failed = setKeptAside(path_, setAsidePath);
      if (failed != 0 && failed != ENOENT) {
        error = errorText(failed);
        stuck = true;
      }
      if (failed != 0) setAsidePath.clear();
    }
    if (!stuck) {
      error = writeWhole(path_, text);
      // The file as it was is untouched by a failed write; say whether there is one.
      struct stat info {};
      olderKept = !error.empty() && lstat(path_.c_str(), &info) == 0;
    }
    lock.lock();
    stuck_ = stuck_ || stuck;
    outcome_.setAsideFailed = stuck_;
    if (!setAsidePath.empty()) setAsidePath_ = setAsidePath;
    writing_ = false;
    outcome_.cause = error;
    outcome_.olderKept = olderKept;
    if (outcome_.firstCause.empty()) outcome_.firstCause = error;
    changed_.notify_all();
  }
}

}  // namespace keep

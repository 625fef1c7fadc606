// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "keep/keep_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <utility>

#include "console/utf8.h"

#include "keep/kept_game.h"

namespace keep {

namespace {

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
  std::string temporary = path + ".XXXXXX";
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

// The temporary files of writes that a kill cut short: named as mkstemp names them beside the
// kept file, and not touched for a while (a second game may be writing one just now).
constexpr std::time_t kStaleAge = 60;
void removeStaleTemporaries(const std::string& path) {
  const std::string folder = folderOf(path);
  const std::string prefix = path.substr(folder.size() + 1) + ".";
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) continue;
    bool made = true;
    for (const char c : name.substr(prefix.size()))
      made = made && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    struct stat info {};
    const std::string file = folder + "/" + std::string(name);
    if (made && lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        now - info.st_mtime > kStaleAge) {
      unlink(file.c_str());
    }
  }
  closedir(dir);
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
  loaded.message = "the kept game " + shown(path) + " cannot be played on (" + fault + "); ";
  if (error == 0) {
    loaded.message += "it is now " + shown(bad) + "; a new game starts";
  } else {
    loaded.keepOff = true;
    loaded.message +=
        "it cannot be set aside (" +
        (error == EEXIST ? std::string("too many set aside already") : errorText(error)) +
        ") and is left as it is; a new game starts and is not kept";
  }
  return loaded;
}

bool keptGameToSetAside(const std::string& path) {
  const FileText file = readKept(path);
  if (!file.text) return !file.fault.empty();
  const ReadResult read = parse(*file.text);
  return !read.game || !solved(*read.game);
}

KeepFile::KeepFile(std::string path, bool setAsideFirst)
    : path_(std::move(path)),
      setAside_(setAsideFirst),
      thread_(startWithSignalsBlocked([this] { run(); })) {}

KeepFile::~KeepFile() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

std::string KeepFile::previousPath() const {
  return path_ + ".previous";
}

void KeepFile::store(std::string text) {
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(text);
  }
  changed_.notify_all();
}

std::string KeepFile::failure() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !pending_ && !writing_; });
  return failure_;
}

std::optional<std::string> KeepFile::newFailure() {
  std::lock_guard lock(mutex_);
  if (failure_.empty() || failureTold_) return std::nullopt;
  failureTold_ = true;
  return failure_;
}

bool KeepFile::busy() {
  std::lock_guard lock(mutex_);
  return pending_ || writing_;
}

bool KeepFile::setAsideDone() {
  std::lock_guard lock(mutex_);
  return setAsideDone_;
}

void KeepFile::run() {
  removeStaleTemporaries(path_);
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_ || stopping_; });
    if (!pending_) return;  // stopping, with nothing left to write
    const std::string text = std::move(*pending_);
    pending_.reset();
    if (stuck_) continue;
    writing_ = true;
    lock.unlock();
    std::string error;
    bool stuck = false, setAside = false;
    if (setAside_) {
      // One generation: an older game.previous gives way to the newer one.
      setAside_ = false;
      setAside = rename(path_.c_str(), previousPath().c_str()) == 0;
      if (!setAside && errno != ENOENT) {
        error = systemError("cannot set the kept game aside as " + shown(previousPath())) +
                "; it stays as it was, and this game is not kept";
        stuck = true;
      }
    }
    if (!stuck) {
      error = writeWhole(path_, text);
      // The file as it was is untouched by a failed write; say whether there is one.
      struct stat info {};
      if (!error.empty() && lstat(path_.c_str(), &info) == 0)
        error += "; " + shown(path_) + " still holds the position kept before";
    }
    lock.lock();
    stuck_ = stuck_ || stuck;
    setAsideDone_ = setAsideDone_ || setAside;
    writing_ = false;
    if (failure_.empty()) failure_ = std::move(error);
    changed_.notify_all();
  }
}

}  // namespace keep

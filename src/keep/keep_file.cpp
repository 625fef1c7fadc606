#include "keep/keep_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "keep/kept_game.h"

namespace keep {

namespace {

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string systemError(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// Makes the folder and any missing parents, each new one readable by its owner only.
bool makeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    struct stat info {};
    if (mkdir(part.c_str(), 0700) != 0 &&
        (stat(part.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)))
      return false;
    if (slash == std::string::npos) return true;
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
  if (!makeFolders(folder)) return systemError("cannot make " + folder);
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return systemError("cannot write in " + folder);
  const bool written = writeAll(fd, text) && fsync(fd) == 0;
  std::string error = written ? std::string() : systemError("cannot write " + temporary);
  if (close(fd) != 0 && error.empty()) error = systemError("cannot write " + temporary);
  if (error.empty() && rename(temporary.c_str(), path.c_str()) != 0)
    error = systemError("cannot replace " + path);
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
    if (errno == ENOENT) return {};
    if (errno == ELOOP) return {std::nullopt, "a symbolic link, not followed"};
    return {std::nullopt, std::strerror(errno)};
  }
  FileText result;
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    result.fault = std::strerror(errno);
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
        result.fault = std::strerror(errno);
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
  const std::string bad = path + ".bad";
  loaded.message = "the kept game " + path + " cannot be played on (" + fault + "); " +
                   (rename(path.c_str(), bad.c_str()) == 0 ? "it is now " + bad + "; " : "") +
                   "a new game starts";
  return loaded;
}

KeepFile::KeepFile(std::string path) : path_(std::move(path)), thread_([this] { run(); }) {}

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

std::string KeepFile::failure() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !pending_ && !writing_; });
  return failure_;
}

void KeepFile::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_ || stopping_; });
    if (!pending_) return;  // stopping, with nothing left to write
    const std::string text = std::move(*pending_);
    pending_.reset();
    writing_ = true;
    lock.unlock();
    std::string error = writeWhole(path_, text);
    lock.lock();
    writing_ = false;
    if (failure_.empty()) failure_ = std::move(error);
    changed_.notify_all();
  }
}

}  // namespace keep

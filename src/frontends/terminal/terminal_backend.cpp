// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/terminal/terminal_backend.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "console/font.h"
#include "console/utf8.h"
#include "frontends/terminal/terminfo.h"

namespace console {

namespace {

// What the signal handlers tell the backend. Signals are the process's, so this is too: it
// belongs to the one TerminalBackend there may be at a time, from its CaughtSignals on.
volatile std::sig_atomic_t quitSignal = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t suspendSignal = 0;
volatile std::sig_atomic_t continued = 0;

// The self-pipe: a signal that lands just before poll() starts must still wake it.
int wakePipe[2] = {-1, -1};

bool backendExists = false;  // a TerminalBackend holds the terminal and the handlers

void wake() {
  const int saved = errno;
  if (wakePipe[1] >= 0) {
    [[maybe_unused]] const ssize_t n = ::write(wakePipe[1], "!", 1);
  }
  errno = saved;
}
void onQuitSignal(int) {
  quitSignal = 1;
  wake();
}
void onResize(int) {
  resized = 1;
  wake();
}
void onSuspend(int) {
  suspendSignal = 1;
  wake();
}
void onContinue(int) {
  continued = 1;
  wake();
}

// The signals the backend handles.
struct Handled {
  int signal;
  void (*handler)(int);
};
// Sized by its entries, as is every array kept per entry.
const std::array kHandled = {
    Handled{SIGTERM, onQuitSignal}, Handled{SIGHUP, onQuitSignal}, Handled{SIGINT, onQuitSignal},
    Handled{SIGWINCH, onResize},    Handled{SIGTSTP, onSuspend},   Handled{SIGCONT, onContinue},
    Handled{SIGPIPE, SIG_IGN},  // a closed terminal is an EPIPE to handle, not a death
};

// Without SA_RESTART, so that a signal also interrupts a blocking call. False where sigaction
// refuses.
bool installHandler(int signal, void (*handler)(int), struct sigaction* old = nullptr) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  return sigaction(signal, &action, old) == 0;
}

// How long the rest of an escape sequence may take to arrive after its ESC (terminals send a
// sequence at once; over a slow link it may come in pieces).
constexpr std::chrono::milliseconds kEscapeWait{100};
// How long the bytes that give the terminal back may wait for a terminal not taking output.
constexpr std::chrono::seconds kClosingWait{1};

// The game's texts are Japanese, written as UTF-8: a terminal set for another character set
// would show them garbled. The unset C locale says nothing of the terminal; it is taken as
// UTF-8, as nearly every terminal is today. A locale that is not installed is judged by its
// name: the terminal was set up for it all the same.
std::string checkCharacterSet() {
  const std::string codeset = localeCharacterSet();
  if (codeset.empty() || codeset == "UTF-8") return {};
  return "the terminal's character set is " + quoted(codeset, 40) +
         ", not UTF-8, and the game's texts are Japanese (try LANG=C.UTF-8)";
}

// `text` in lines of at most `columns` terminal columns, broken at the last space that fits
// (which goes), or where no space does (a path, Japanese), between two characters.
std::vector<std::string> wrapped(std::string_view text, int columns) {
  std::vector<std::string> lines;
  std::string line;
  int width = 0;
  std::size_t space = std::string::npos;  // in line: the last space, where it may break
  int widthAfterSpace = 0;                // of what line holds after it
  while (!text.empty()) {
    const char32_t code = popCodePoint(text);
    const int codeWidth = displayWidth(code);
    if (code == U' ' && line.empty()) continue;  // a line starts with what follows a break
    if (width + codeWidth > columns && !line.empty()) {
      if (space != std::string::npos) {
        lines.push_back(line.substr(0, space));
        line.erase(0, space + 1);
        width = widthAfterSpace;
      } else {
        lines.push_back(line);
        line.clear();
        width = 0;
      }
      space = std::string::npos;
      if (code == U' ' && line.empty()) continue;
    }
    if (code == U' ') {
      space = line.size();
      widthAfterSpace = 0;
    } else if (space != std::string::npos) {
      widthAfterSpace += codeWidth;
    }
    line += encodeUtf8(code);
    width += codeWidth;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

// The handlers of kHandled and the self-pipe, from install() until the destructor puts back
// the handlers found and closes the pipe.
class TerminalBackend::CaughtSignals {
 public:
  // Every handler, or none: where one is refused, those installed are put back and `error`
  // says which signal could not be handled.
  static std::unique_ptr<CaughtSignals> install(std::string& error);
  ~CaughtSignals();
  CaughtSignals(const CaughtSignals&) = delete;
  CaughtSignals& operator=(const CaughtSignals&) = delete;

 private:
  CaughtSignals() = default;

  std::array<struct sigaction, kHandled.size()> saved_{};  // the handlers replaced
  std::size_t installed_ = 0;                              // the first ones of kHandled
};

std::unique_ptr<TerminalBackend::CaughtSignals> TerminalBackend::CaughtSignals::install(
    std::string& error) {
  quitSignal = 0;
  resized = 0;
  suspendSignal = 0;
  continued = 0;
  std::unique_ptr<CaughtSignals> caught(new CaughtSignals);
  // Without the pipe a signal that lands just before a wait is seen when the wait ends.
  if (pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe[0] = wakePipe[1] = -1;
  for (const Handled& handled : kHandled) {
    if (!installHandler(handled.signal, handled.handler, &caught->saved_[caught->installed_])) {
      const int why = errno;
      const char* name = sigabbrev_np(handled.signal);
      error = "signal " +
              (name != nullptr ? "SIG" + std::string(name) : std::to_string(handled.signal)) +
              " cannot be handled: " + std::strerror(why);
      return nullptr;  // puts back those installed
    }
    ++caught->installed_;
  }
  return caught;
}

TerminalBackend::CaughtSignals::~CaughtSignals() {
  // A handler that cannot be put back stays ours, which only sets a flag; the pipe it writes
  // to is marked closed before it is.
  while (installed_ > 0) {
    --installed_;
    struct sigaction& found = saved_[installed_];
    // A Ctrl+C typed as the game ends (after 9, say) reaches the program as SIGINT once the
    // terminal has its own mode back. The program is ending already: it must not die of it
    // (status 130) nor lose its last lines, so a SIGINT that would have killed it is ignored.
    if (kHandled[installed_].signal == SIGINT && (found.sa_flags & SA_SIGINFO) == 0 &&
        found.sa_handler == SIG_DFL) {
      found.sa_handler = SIG_IGN;
    }
    sigaction(kHandled[installed_].signal, &found, nullptr);
  }
  for (int& end : wakePipe) {
    const int closing = std::exchange(end, -1);
    if (closing >= 0) close(closing);
  }
}

OpenResult<TerminalBackend> TerminalBackend::open(bool mute, bool visualBell, Output output,
                                                  std::string tooSmall) {
  OpenResult<TerminalBackend> result;
  if (backendExists) {
    result.error = "cannot play in the terminal: the game plays in it already";
    return result;
  }
  termios saved{};
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0) {
    result.error = "cannot play in the terminal: standard input and output are not a terminal";
    return result;
  }
  TerminalCapabilities capabilities;
  std::string problem = checkCharacterSet();
  if (problem.empty() && output == Output::Picture) problem = readTerminfo(capabilities);
  if (!problem.empty()) {
    result.error = "cannot play in the terminal: " + problem;
    return result;
  }
  // The handlers first: a signal that comes while the terminal is being set up is not lost.
  std::unique_ptr<CaughtSignals> signals = CaughtSignals::install(problem);
  if (!signals) {
    result.error = "cannot play in the terminal: " + problem;
    return result;
  }
  result.backend.reset(new TerminalBackend(saved, std::move(capabilities), std::move(signals), mute,
                                           visualBell, output, std::move(tooSmall)));
  return result;
}

TerminalBackend::TerminalBackend(const termios& saved, TerminalCapabilities capabilities,
                                 std::unique_ptr<CaughtSignals> signals, bool mute, bool visualBell,
                                 Output output, std::string tooSmall)
    : saved_(saved),
      capabilities_(std::move(capabilities)),
      signals_(std::move(signals)),
      mute_(mute),
      visualBell_(visualBell && output == Output::Picture),
      lines_(output == Output::Lines),
      tooSmall_(std::move(tooSmall)) {
  backendExists = true;
  enterTerminal();
  measure();
  if (!fits_) redraw();
}

TerminalBackend::~TerminalBackend() {
  if (!lost_) leaveTerminal();
  signals_.reset();  // only now: a signal while the terminal was given back is still caught
  backendExists = false;
}

void TerminalBackend::enterTerminal() {
  termios raw = saved_;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  // A terminal that refuses raw mode would echo keys and wait for Return: then it is lost.
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) lost_ = true;
  write(capabilities_.enter);
  shown_ = false;
}

void TerminalBackend::leaveTerminal() {
  // The bytes that give the terminal back (main screen, cursor shown) must arrive, even after
  // output was blocked; but a terminal that takes no output at all must not keep a quitting
  // game alive: they get kClosingWait, signals or not.
  const int flags = fcntl(STDOUT_FILENO, F_GETFL);
  if (flags >= 0) fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
  const std::string leave =
      (flashShown_ ? capabilities_.flashOff : std::string()) + capabilities_.leave;
  flashShown_ = false;
  const TimePoint deadline = Clock::now() + kClosingWait;
  for (std::size_t done = 0; done < leave.size();) {
    const ssize_t n = ::write(STDOUT_FILENO, leave.data() + done, leave.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) break;  // the terminal is gone
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd output{STDOUT_FILENO, POLLOUT, 0};
    poll(&output, 1, static_cast<int>(left.count()));
  }
  if (flags >= 0) fcntl(STDOUT_FILENO, F_SETFL, flags);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
}

// Ctrl+Z or SIGTSTP: gives the terminal back as the shell expects it and stops; returns once
// the job is continued, with the game's terminal set up again.
void TerminalBackend::suspend() {
  leaveTerminal();
  // Stops here until SIGCONT, as the shell's own Ctrl+Z would; SIGSTOP, which nothing catches,
  // where the default action cannot be had.
  raise(installHandler(SIGTSTP, SIG_DFL) ? SIGTSTP : SIGSTOP);
  // Where the handler cannot be put back, a SIGTSTP from outside is ignored rather than stop
  // the game with the terminal still raw (Ctrl+Z typed still suspends).
  if (!installHandler(SIGTSTP, onSuspend)) installHandler(SIGTSTP, SIG_IGN);
  continued = 0;
  enterTerminal();
  measure();
  redraw();
}

void TerminalBackend::write(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size() && !lost_ && quitSignal == 0) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      // A signal while the terminal is not taking output: a quit must not wait for it, and
      // after a suspend everything is drawn again anyway.
      if (quitSignal != 0 || suspendSignal != 0) {
        shown_ = false;
        return;
      }
    } else {
      lost_ = true;  // EIO, EPIPE: the terminal is gone
    }
  }
}

void TerminalBackend::flush() {
  if (unwritten_.empty()) return;
  write(unwritten_);
  unwritten_.clear();
}

void TerminalBackend::measure() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  }
  fits_ = rows_ >= kRows && columns_ >= kColumns;
  shown_ = false;
}

// Shows the whole picture again (after a resize or a suspend), or the request for a larger
// terminal.
void TerminalBackend::redraw() {
  if (lines_) return;
  unwritten_.clear();  // the whole frame follows
  std::string out = "\x1b[0m\x1b[2J";
  if (!fits_) {
    std::string request = tooSmall_;
    for (const auto& [mark, value] : {std::pair{std::string_view("{columns}"), columns_},
                                      std::pair{std::string_view("{rows}"), rows_}}) {
      for (auto at = request.find(mark); at != std::string::npos; at = request.find(mark, at))
        request.replace(at, mark.size(), std::to_string(value));
    }
    const std::vector<std::string> lines = wrapped(request, std::max(columns_, 2));
    for (int row = 0; row < std::min(static_cast<int>(lines.size()), rows_); ++row)
      out += "\x1b[" + std::to_string(row + 1) + ";1H" + lines[static_cast<std::size_t>(row)];
  } else if (frame_) {
    out += terminalUpdate(nullptr, *frame_, capabilities_.mode, 1 + (rows_ - kRows) / 2,
                          1 + (columns_ - kColumns) / 2);
  }
  out += statusRow();
  write(out);
  shown_ = fits_;
}

void TerminalBackend::readInput(KeyBuffer& keys) {
  char buffer[256];
  for (;;) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, 0);
    if (ready < 0 && errno == EINTR) {
      if (quitSignal != 0) return;
      continue;
    }
    if (ready <= 0) return;
    if ((input.revents & (POLLERR | POLLNVAL)) != 0) {
      lost_ = true;
      return;
    }
    if ((input.revents & POLLIN) == 0) {
      if ((input.revents & POLLHUP) != 0) lost_ = true;
      return;
    }
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n > 0) {
      if (noticeOver_) {  // the player has seen it: the picture comes back whole
        notice_.clear();
        redraw();
      }
      escapeDeadline_.reset();  // what was waiting is settled now; anything new waits afresh
      if (!decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), keys)) {
        ctrlC_ = true;
        return;
      }
    } else if (n < 0 && errno == EINTR) {
      if (quitSignal != 0) return;
    } else if (n < 0 && errno == EAGAIN) {
      return;
    } else {
      lost_ = true;  // readable but nothing to read: the end of input, or EIO
      return;
    }
  }
}

bool TerminalBackend::pumpEvents(KeyBuffer& keys) {
  char drained[64];
  while (wakePipe[0] >= 0 && read(wakePipe[0], drained, sizeof drained) > 0) {
  }
  if (quitSignal != 0 || lost_ || ctrlC_) return false;
  flush();
  showBell();
  readInput(keys);
  if (quitSignal != 0 || lost_ || ctrlC_) return false;
  if (decoder_.takeSuspend() || suspendSignal != 0) {
    suspendSignal = 0;
    suspend();
  } else if (continued != 0) {
    // Stopped by something else (SIGSTOP): the shell may have set its own terminal modes.
    continued = 0;
    enterTerminal();
    measure();
    redraw();
  }
  if (resized != 0) {
    resized = 0;
    measure();
    redraw();
  }
  if (!decoder_.waiting()) {
    escapeDeadline_.reset();
  } else if (!escapeDeadline_) {
    escapeDeadline_ = Clock::now() + kEscapeWait;
  } else if (Clock::now() >= *escapeDeadline_) {
    decoder_.expire(keys);
    escapeDeadline_.reset();
  }
  return quitSignal == 0 && !lost_;
}

void TerminalBackend::waitEvents(TimePoint deadline) {
  flush();
  if (lost_) return;
  if (escapeDeadline_) deadline = std::min(deadline, *escapeDeadline_);
  deadline = std::min(deadline, bell_.nextRing());
  if (visualBell_) deadline = std::min(deadline, flash_.nextChange(Clock::now()));
  int timeout = -1;
  if (deadline != TimePoint::max()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    timeout = static_cast<int>(std::min<long long>(left, 1000));
  }
  pollfd inputs[2] = {{STDIN_FILENO, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
  poll(inputs, wakePipe[0] >= 0 ? 2 : 1, timeout);  // a key, a hang-up or a signal ends the wait
}

void TerminalBackend::present(const Screen& screen) {
  if (lines_) return;
  TerminalFrame next = toTerminalFrame(screen);
  if (fits_) {
    const int top = 1 + (rows_ - kRows) / 2, left = 1 + (columns_ - kColumns) / 2;
    const bool whole = !shown_ || !frame_;
    shown_ = true;  // a write cut short by a signal sets it back
    if (whole) unwritten_.clear();
    unwritten_ += terminalUpdate(whole ? nullptr : &*frame_, next, capabilities_.mode, top, left);
    // A notice over the grid given before the whole picture (a shared game's, at the start)
    // stays over it until the next key.
    if (whole && noticeOver_) unwritten_ += statusRow();
  }
  frame_ = std::move(next);
}

void TerminalBackend::beep(int mostWaiting) {
  flush();  // the picture before the bell
  if (!mute_) bell_.beep(mostWaiting);
  if (visualBell_) flash_.beep(Clock::now());
  showBell();
}

// Rings a bell that is due, and turns the flash on or off as its pacing says.
void TerminalBackend::showBell() {
  const TimePoint now = Clock::now();
  if (bell_.ringNow(now)) write("\a");
  const bool flash = visualBell_ && flash_.showing(now);
  if (flash == flashShown_) return;
  flashShown_ = flash;
  // A terminfo flash that does not pause is one sequence: flashOn alone, at each start.
  if (flash) {
    write(capabilities_.flashOn);
  } else {
    write(capabilities_.flashOff);
  }
}

void TerminalBackend::showPaused(bool paused, std::string_view mark) {
  paused_ = paused;
  pauseMark_ = mark;
  flush();
  if (visualBell_) write(statusRow());
}

void TerminalBackend::showNotice(std::string_view line) {
  flush();
  if (lines_) {
    // A line of its own, as every other text in this mode.
    if (!line.empty()) write(std::string(line) + "\r\n");
    return;
  }
  notice_ = line;
  write(statusRow());
}

// Each announcement as whole lines; the terminal is in raw mode, so a line ends with CR LF.
void TerminalBackend::announce(std::string_view lines) {
  if (!lines_ || lines.empty()) return;
  std::string out;
  for (const char c : lines) {
    if (c == '\n') out += '\r';
    out += c;
  }
  write(out + "\r\n");
}

// The rows under the grid: the pause mark while a replay is paused (with the visual bell), else
// the notice, wrapped to the grid's width, else blank. A notice longer than the rows to spare
// (any on an 80 x 24 terminal, which has none) is drawn over the grid's bottom rows instead,
// ending on the terminal's last row, until the next key: then the picture is drawn
// whole again and the notice is gone (it is said again on the terminal after the game).
std::string TerminalBackend::statusRow() {
  noticeOver_ = false;
  if (!fits_) return {};
  const int top = 1 + (rows_ - kRows) / 2, left = 1 + (columns_ - kColumns) / 2;
  const int below = rows_ - (top - 1) - kRows, last = top + kRows - 1 + below;
  const auto at = [left](int row, int column) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(left + column) + "H";
  };
  std::string out;
  for (int row = top + kRows; row <= last; ++row)
    out += at(row, 0) + "\x1b[0m" + std::string(kColumns, ' ');
  if (visualBell_ && paused_) {
    if (below > 0)
      out += at(top + kRows, (kColumns - textWidth(pauseMark_)) / 2) + "\x1b[7m" + pauseMark_ +
             "\x1b[0m";
    return out;
  }
  if (notice_.empty()) return out;
  const std::vector<std::string> lines = wrapped(notice_, kColumns);
  const int shown = std::min(static_cast<int>(lines.size()), kRows + below);
  const int first = std::min(top + kRows, last - shown + 1);
  noticeOver_ = first < top + kRows;
  for (int i = 0; i < shown; ++i) {
    const std::string& line = lines[lines.size() - static_cast<std::size_t>(shown - i)];
    out += at(first + i, 0) + "\x1b[7m" + line + std::string(kColumns - textWidth(line), ' ') +
           "\x1b[0m";
  }
  return out;
}

}  // namespace console

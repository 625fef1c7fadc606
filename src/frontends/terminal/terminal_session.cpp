// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

#include "console/utf8.h"

namespace console {

namespace {

// What the signal handlers tell the session. Signals are the process's, so this is too: it
// belongs to the one TerminalSession there may be at a time, from its CaughtSignals on.
volatile std::sig_atomic_t quitSignal = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t suspendSignal = 0;
volatile std::sig_atomic_t continued = 0;

// The self-pipe: a signal that lands just before poll() starts must still wake it.
int wakePipe[2] = {-1, -1};

bool sessionExists = false;  // a TerminalSession holds the terminal and the handlers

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

// The signals the session handles.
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

}  // namespace

// The handlers of kHandled and the self-pipe, from install() until the destructor puts back
// the handlers found and closes the pipe.
class TerminalSession::CaughtSignals {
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

std::unique_ptr<TerminalSession::CaughtSignals> TerminalSession::CaughtSignals::install(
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

TerminalSession::CaughtSignals::~CaughtSignals() {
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

std::unique_ptr<TerminalSession> TerminalSession::open(bool mute, std::string& error,
                                                       const std::function<std::string()>& check) {
  const std::string cannot = "cannot play in the terminal: ";
  if (sessionExists) {
    error = cannot + "the game plays in it already";
    return nullptr;
  }
  termios saved{};
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0) {
    error = cannot + "standard input and output are not a terminal";
    return nullptr;
  }
  std::string problem = checkCharacterSet();
  if (problem.empty() && check) problem = check();
  if (!problem.empty()) {
    error = cannot + problem;
    return nullptr;
  }
  // The handlers first: a signal that comes while the terminal is being set up is not lost.
  std::unique_ptr<CaughtSignals> signals = CaughtSignals::install(problem);
  if (!signals) {
    error = cannot + problem;
    return nullptr;
  }
  return std::unique_ptr<TerminalSession>(new TerminalSession(saved, std::move(signals), mute));
}

TerminalSession::TerminalSession(const termios& saved, std::unique_ptr<CaughtSignals> signals,
                                 bool mute)
    : saved_(saved), signals_(std::move(signals)), mute_(mute) {
  sessionExists = true;
}

TerminalSession::~TerminalSession() {
  view_ = nullptr;  // going with its front end, or gone already
  giveBack();
  signals_.reset();  // only now: a signal while the terminal was given back is still caught
  sessionExists = false;
}

void TerminalSession::take(View* view) {
  view_ = view;
  held_ = true;
  enter();
  measure();
}

void TerminalSession::giveBack() {
  if (held_ && !lost_) leave();
  held_ = false;
  view_ = nullptr;
}

void TerminalSession::enter() {
  termios raw = saved_;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  // A terminal that refuses raw mode would echo keys and wait for Return: then it is lost.
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) lost_ = true;
  if (view_ != nullptr) write(view_->entering());
}

void TerminalSession::leave() {
  // The bytes that give the terminal back (main screen, cursor shown) must arrive, even after
  // output was blocked; but a terminal that takes no output at all must not keep a quitting
  // game alive: they get kClosingWait, signals or not.
  const int flags = fcntl(STDOUT_FILENO, F_GETFL);
  if (flags >= 0) fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
  const std::string leaving = view_ != nullptr ? view_->leaving() : std::string();
  const TimePoint deadline = Clock::now() + kClosingWait;
  for (std::size_t done = 0; done < leaving.size();) {
    const ssize_t n = ::write(STDOUT_FILENO, leaving.data() + done, leaving.size() - done);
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
// the job is continued, with the terminal set up again and the view shown whole.
void TerminalSession::suspend() {
  leave();
  // Stops here until SIGCONT, as the shell's own Ctrl+Z would; SIGSTOP, which nothing catches,
  // where the default action cannot be had.
  raise(installHandler(SIGTSTP, SIG_DFL) ? SIGTSTP : SIGSTOP);
  // Where the handler cannot be put back, a SIGTSTP from outside is ignored rather than stop
  // the game with the terminal still raw (Ctrl+Z typed still suspends).
  if (!installHandler(SIGTSTP, onSuspend)) installHandler(SIGTSTP, SIG_IGN);
  continued = 0;
  enter();
  measure();
  if (view_ != nullptr) view_->redraw();
}

bool TerminalSession::write(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size() && !lost_ && quitSignal == 0) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      // A signal while the terminal is not taking output: a quit must not wait for it, and
      // after a suspend everything is drawn again anyway.
      if (quitSignal != 0 || suspendSignal != 0) return false;
    } else {
      lost_ = true;  // EIO, EPIPE: the terminal is gone
    }
  }
  return done == bytes.size();
}

void TerminalSession::measure() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  }
}

void TerminalSession::readInput(Events& keys) {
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
      if (view_ != nullptr) view_->typed();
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

bool TerminalSession::going() {
  char drained[64];
  while (wakePipe[0] >= 0 && read(wakePipe[0], drained, sizeof drained) > 0) {
  }
  return quitSignal == 0 && !lost_ && !ctrlC_;
}

bool TerminalSession::readEvents(Events& keys) {
  readInput(keys);
  if (quitSignal != 0 || lost_ || ctrlC_) return false;
  if (decoder_.takeSuspend() || suspendSignal != 0) {
    suspendSignal = 0;
    suspend();
  } else if (continued != 0) {
    // Stopped by something else (SIGSTOP): the shell may have set its own terminal modes.
    continued = 0;
    enter();
    measure();
    if (view_ != nullptr) view_->redraw();
  }
  if (resized != 0) {
    resized = 0;
    measure();
    if (view_ != nullptr) view_->redraw();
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

void TerminalSession::wait(TimePoint deadline) {
  if (lost_) return;
  if (escapeDeadline_) deadline = std::min(deadline, *escapeDeadline_);
  deadline = std::min(deadline, bell_.nextRing());
  int timeout = -1;
  if (deadline != TimePoint::max()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    timeout = static_cast<int>(std::min<long long>(left, 1000));
  }
  pollfd inputs[2] = {{STDIN_FILENO, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
  poll(inputs, wakePipe[0] >= 0 ? 2 : 1, timeout);  // a key, a hang-up or a signal ends the wait
}

void TerminalSession::wake() {
  console::wake();  // a thread may write to the signal handlers' self-pipe as well
}

void TerminalSession::beep(int mostWaiting) {
  if (!mute_) bell_.beep(mostWaiting);
}

void TerminalSession::ringBell() {
  if (bell_.ringNow(Clock::now())) write("\a");
}

}  // namespace console

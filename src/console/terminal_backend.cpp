#include "console/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace console {

namespace {

volatile std::sig_atomic_t quitSignal = 0;
volatile std::sig_atomic_t resized = 0;

// The self-pipe: a signal that lands just before poll() starts must still wake it.
int wakePipe[2] = {-1, -1};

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

// Without SA_RESTART, so that a signal also interrupts a blocking call.
void installHandler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

ColourMode detectColourMode() {
  const char* colourTerm = std::getenv("COLORTERM");
  if (colourTerm != nullptr &&
      (std::strcmp(colourTerm, "truecolor") == 0 || std::strcmp(colourTerm, "24bit") == 0)) {
    return ColourMode::TrueColour;
  }
  return ColourMode::Cube256;
}

// How long the rest of an escape sequence may take to arrive after its ESC (terminals send a
// sequence at once; over a slow link it may come in pieces).
constexpr std::chrono::milliseconds kEscapeWait{100};

constexpr const char* kEnter = "\x1b[?1049h\x1b[?25l\x1b[2J";         // alternate screen, no cursor
constexpr const char* kLeave = "\x1b[0m\x1b[2J\x1b[?25h\x1b[?1049l";  // and back

}  // namespace

std::unique_ptr<TerminalBackend> TerminalBackend::open(bool mute) {
  termios saved{};
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0) {
    return nullptr;
  }
  return std::unique_ptr<TerminalBackend>(new TerminalBackend(saved, mute));
}

TerminalBackend::TerminalBackend(const termios& saved, bool mute)
    : saved_(saved), mode_(detectColourMode()), mute_(mute) {
  termios raw = saved_;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0)
    wakePipe[0] = wakePipe[1] = -1;
  installHandler(SIGTERM, onQuitSignal);
  installHandler(SIGHUP, onQuitSignal);
  installHandler(SIGINT, onQuitSignal);
  installHandler(SIGWINCH, onResize);
  write(kEnter);
  measure();
  if (!fits_) redraw();
}

TerminalBackend::~TerminalBackend() {
  write(kLeave);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
  signal(SIGWINCH, SIG_DFL);
}

void TerminalBackend::write(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone; nothing more to show
    done += static_cast<std::size_t>(n);
  }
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

// Shows the whole picture again (after a resize), or the request for a larger terminal.
void TerminalBackend::redraw() {
  std::string out = "\x1b[0m\x1b[2J";
  if (!fits_) {
    const std::string message = "Please make the terminal at least 80x24 (now " +
                                std::to_string(columns_) + "x" + std::to_string(rows_) + ")";
    out += "\x1b[1;1H" + message.substr(0, static_cast<std::size_t>(std::max(columns_, 1)));
  } else if (frame_) {
    out += terminalUpdate(nullptr, *frame_, mode_, 1 + (rows_ - kRows) / 2,
                          1 + (columns_ - kColumns) / 2);
  }
  write(out);
  shown_ = fits_;
}

bool TerminalBackend::pumpEvents(KeyBuffer& keys) {
  char drained[64];
  while (wakePipe[0] >= 0 && read(wakePipe[0], drained, sizeof drained) > 0) {
  }
  if (quitSignal != 0) return false;
  if (resized != 0) {
    resized = 0;
    measure();
    redraw();
  }
  char buffer[256];
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n > 0) {
      if (!decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), keys)) return false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // n == 0 after a hang-up means the terminal is gone: end as if the window closed.
    if (n == 0 && quitSignal != 0) return false;
    break;
  }
  if (!decoder_.waiting()) {
    escapeDeadline_.reset();
  } else if (!escapeDeadline_) {
    escapeDeadline_ = Clock::now() + kEscapeWait;
  } else if (Clock::now() >= *escapeDeadline_) {
    decoder_.expire(keys);
    escapeDeadline_.reset();
  }
  return quitSignal == 0;
}

void TerminalBackend::waitEvents(TimePoint deadline) {
  if (escapeDeadline_) deadline = std::min(deadline, *escapeDeadline_);
  int timeout = -1;
  if (deadline != TimePoint::max()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    timeout = static_cast<int>(std::min<long long>(left, 1000));
  }
  pollfd inputs[2] = {{STDIN_FILENO, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
  poll(inputs, wakePipe[0] >= 0 ? 2 : 1, timeout);  // a key or a signal ends the wait
}

void TerminalBackend::present(const Screen& screen) {
  TerminalFrame next = toTerminalFrame(screen);
  if (fits_) {
    const int top = 1 + (rows_ - kRows) / 2, left = 1 + (columns_ - kColumns) / 2;
    write(terminalUpdate(shown_ && frame_ ? &*frame_ : nullptr, next, mode_, top, left));
    shown_ = true;
  }
  frame_ = std::move(next);
}

void TerminalBackend::beep() {
  if (!mute_) write("\a");
}

}  // namespace console

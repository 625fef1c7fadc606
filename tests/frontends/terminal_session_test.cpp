// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal session on a pseudo-terminal of its own, in a child process: one at a time,
// the handlers it found put back when it goes, a handler refused; and however the program
// ends (a quit signal, Ctrl+C, an exception) or stops, the terminal given back as it was
// found, with the front end's own bytes undone once.
#include "frontends/terminal/terminal_session.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "frontends/on_terminal.h"

namespace {
int refusedSignal = 0;  // sigaction refuses to set a handler for it
}  // namespace

// The C library's sigaction, except for refusedSignal. (Its declaration names the parameters
// with names reserved to the C library.)
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int sigaction(int signal, const struct sigaction* action,
                         struct sigaction* old) noexcept {
  using Real = int (*)(int, const struct sigaction*, struct sigaction*);
  static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "sigaction"));
  if (action != nullptr && signal == refusedSignal) {
    errno = EINVAL;
    return -1;
  }
  return real(signal, action, old);
}

namespace console {
namespace {

void testHandler(int) {}

void handleForTest(int signal) {
  struct sigaction action {};
  action.sa_handler = testHandler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

bool handledForTest(int signal) {
  struct sigaction now {};
  sigaction(signal, nullptr, &now);
  return now.sa_handler == testHandler;
}

void inUtf8Locale() {
  setenv("LANG", "C.UTF-8", 1);
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
}

std::unique_ptr<TerminalSession> openSession() {
  std::string error;
  return TerminalSession::open(true, error);
}

// The checks below run in the child on the pseudo-terminal: 0 when all hold, else the first
// that fails.

int oneAtATime() {
  inUtf8Locale();
  for (const int signal : {SIGTERM, SIGINT, SIGWINCH, SIGCONT})
    handleForTest(signal);
  {
    const auto first = openSession();
    if (!first) return 10;
    if (handledForTest(SIGTERM) || handledForTest(SIGWINCH)) return 11;  // the session's now
    std::string error;
    const auto second = TerminalSession::open(true, error);
    if (second) return 12;
    if (error != "cannot play in the terminal: the game plays in it already") return 13;
  }
  for (const int signal : {SIGTERM, SIGINT, SIGWINCH, SIGCONT}) {
    if (!handledForTest(signal)) return 14;
  }
  // One at a time, not once: with the first gone, another opens.
  if (!openSession()) return 15;
  return 0;
}

int refusedHandler() {
  inUtf8Locale();
  for (const int signal : {SIGTERM, SIGHUP, SIGINT})
    handleForTest(signal);
  refusedSignal = SIGWINCH;  // after those three in the session's list
  std::string error;
  if (TerminalSession::open(true, error)) return 20;
  if (error != "cannot play in the terminal: signal SIGWINCH cannot be handled: Invalid argument")
    return 21;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    if (!handledForTest(signal)) return 22;  // those installed before it are put back
  }
  refusedSignal = 0;
  if (!openSession()) return 23;
  return 0;
}

// The check of a front end's own, and what it answers: the front end's check runs after the
// session's, and its clause is the whole reason.
int frontEndsCheck() {
  inUtf8Locale();
  std::string error;
  if (TerminalSession::open(true, error, [] { return std::string("no colours"); })) return 30;
  if (error != "cannot play in the terminal: no colours") return 31;
  setenv("LC_ALL", "C.ISO-8859-1", 1);  // the character set comes first
  bool asked = false;
  if (TerminalSession::open(true, error, [&asked] {
        asked = true;
        return std::string();
      })) {
    return 32;
  }
  if (asked || error.find("not UTF-8") == std::string::npos) return 33;
  return 0;
}

TEST(TerminalSession, OneAtATimeAndTheHandlersFoundPutBack) {
  EXPECT_EQ(onTerminal(oneAtATime).status, 0);
}

TEST(TerminalSession, ARefusedHandlerFailsTheOpeningAndLeavesNoneBehind) {
  EXPECT_EQ(onTerminal(refusedHandler).status, 0);
}

TEST(TerminalSession, TheFrontEndsOwnCheckComesLastAndNamesTheCause) {
  EXPECT_EQ(onTerminal(frontEndsCheck).status, 0);
}

// A front end as the two real ones are: a view on the session, given back by its destructor.
class FrontEnd final : private TerminalSession::View {
 public:
  explicit FrontEnd(std::unique_ptr<TerminalSession> session) : session_(std::move(session)) {
    session_->take(this);
  }
  ~FrontEnd() { session_->giveBack(); }
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  TerminalSession& session() { return *session_; }
  int redrawn = 0;

  // Runs as the console would until the program is to end or `until` holds; false after
  // the deadline (a broken session).
  template <typename Until>
  bool run(Until until) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    Events keys;
    while (session_->going() && session_->readEvents(keys) && !until()) {
      if (Clock::now() > deadline) return false;
      session_->wait(Clock::now() + std::chrono::milliseconds(200));
    }
    return true;
  }

 private:
  std::string entering() override { return "<in>"; }
  std::string leaving() override { return "<out>"; }
  void redraw() override { ++redrawn; }
  void typed() override {}

  std::unique_ptr<TerminalSession> session_;
};

bool raw() {
  termios now{};
  return tcgetattr(STDIN_FILENO, &now) == 0 && (now.c_lflag & (ECHO | ICANON | ISIG)) == 0 &&
         (now.c_oflag & OPOST) == 0;
}

bool sameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

// How a game on the terminal ends, and what is typed once the front end is on it.
struct Ending {
  const char* name;
  int signal;         // raised in the game; 0 for none
  const char* typed;  // on the terminal once the front end has set up
  bool exception;     // the game throws
};

int endedBy(const Ending& ending) {
  inUtf8Locale();
  termios found{};
  if (tcgetattr(STDIN_FILENO, &found) != 0) return 40;
  if (raw()) return 41;  // a pty starts in its cooked mode
  try {
    FrontEnd front(openSession());
    if (!raw()) return 42;
    if (ending.signal != 0) raise(ending.signal);
    if (ending.exception) throw std::runtime_error("the game failed");
    if (!front.run([] { return false; })) return 43;  // ends by the signal or Ctrl+C
  } catch (const std::runtime_error&) {
  }
  termios left{};
  if (tcgetattr(STDIN_FILENO, &left) != 0 || !sameModes(found, left)) return 44;
  struct sigaction now {};
  sigaction(SIGINT, nullptr, &now);
  if (now.sa_handler != SIG_IGN) return 45;  // a late Ctrl+C cannot kill the ending program
  return 0;
}

class TerminalSessionEnding : public testing::TestWithParam<Ending> {};

TEST_P(TerminalSessionEnding, GivesTheTerminalBackAsFoundWithTheViewUndoneOnce) {
  const Ending& ending = GetParam();
  const OnTerminal run = onTerminal([&ending] { return endedBy(ending); }, "<in>", ending.typed);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "<in><out>");
}

INSTANTIATE_TEST_SUITE_P(
    Endings, TerminalSessionEnding,
    testing::Values(Ending{"SIGTERM", SIGTERM, "", false}, Ending{"SIGHUP", SIGHUP, "", false},
                    Ending{"SIGINT", SIGINT, "", false}, Ending{"CtrlC", 0, "\x03", false},
                    Ending{"CtrlCInsideASequence", 0, "\x1b[\x03", false},
                    Ending{"Exception", 0, "", true}),
    [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

// Ctrl+Z: the terminal given back, then taken again (raw, the view set up and redrawn) when
// the job goes on. The child is alone in its session, so the stop itself does not hold it.
int stopped() {
  inUtf8Locale();
  FrontEnd front(openSession());
  if (!front.run([&front] { return front.redrawn > 0; })) return 50;
  if (front.redrawn != 1) return 51;
  if (!raw()) return 52;
  return 0;
}

TEST(TerminalSession, CtrlZGivesTheTerminalBackAndTakesItAgain) {
  const OnTerminal run = onTerminal(stopped, "<in>", "\x1a");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "<in><out><in><out>");
}

}  // namespace
}  // namespace console

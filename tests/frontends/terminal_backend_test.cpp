// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal backend on a pseudo-terminal of its own, in a child process (the backend takes
// over standard input and output, and the process's signal handlers): one at a time, the
// handlers it found put back when it goes, and a handler refused.
#include "frontends/terminal/terminal_backend.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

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

// The checks below run in the child on the pseudo-terminal: 0 when all hold, else the first
// that fails.

int oneAtATime() {
  inUtf8Locale();
  for (const int signal : {SIGTERM, SIGINT, SIGWINCH, SIGCONT})
    handleForTest(signal);
  {
    const auto first = TerminalBackend::open(true, false, TerminalBackend::Output::Lines);
    if (!first.backend) return 10;
    if (handledForTest(SIGTERM) || handledForTest(SIGWINCH)) return 11;  // the backend's now
    const auto second = TerminalBackend::open(true, false, TerminalBackend::Output::Lines);
    if (second.backend) return 12;
    if (second.error != "cannot play in the terminal: the game plays in it already") return 13;
  }
  for (const int signal : {SIGTERM, SIGINT, SIGWINCH, SIGCONT}) {
    if (!handledForTest(signal)) return 14;
  }
  // One at a time, not once: with the first gone, another opens.
  const auto again = TerminalBackend::open(true, false, TerminalBackend::Output::Lines);
  if (!again.backend) return 15;
  return 0;
}

// Runs `checks` in a child process on a pseudo-terminal of its own; its exit status.
int onTerminal(int (*checks)()) {
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child < 0) return -1;
  if (child == 0) _exit(checks());
  // The child's output is read until it closes the terminal; the deadline only keeps a broken
  // backend from hanging the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  char buffer[256];
  bool ended = false;
  while (!ended && std::chrono::steady_clock::now() < deadline) {
    pollfd output{terminal, POLLIN, 0};
    if (poll(&output, 1, 100) > 0) ended = read(terminal, buffer, sizeof buffer) <= 0;
  }
  if (!ended) kill(child, SIGKILL);
  int status = 0;
  const bool waited = waitpid(child, &status, 0) == child;
  close(terminal);
  if (!ended || !waited || !WIFEXITED(status)) return -2;  // it hung or crashed
  return WEXITSTATUS(status);
}

int refusedHandler() {
  inUtf8Locale();
  for (const int signal : {SIGTERM, SIGHUP, SIGINT})
    handleForTest(signal);
  refusedSignal = SIGWINCH;  // after those three in the backend's list
  const auto refused = TerminalBackend::open(true, false, TerminalBackend::Output::Lines);
  if (refused.backend) return 20;
  if (refused.error !=
      "cannot play in the terminal: signal SIGWINCH cannot be handled: Invalid argument") {
    return 21;
  }
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    if (!handledForTest(signal)) return 22;  // those installed before it are put back
  }
  refusedSignal = 0;
  if (!TerminalBackend::open(true, false, TerminalBackend::Output::Lines).backend) return 23;
  return 0;
}

// Each exit status is the check that failed (see the functions above); -1: no child, -2: the
// child hung or crashed.
TEST(TerminalBackend, OneAtATimeAndTheHandlersFoundPutBack) {
  EXPECT_EQ(onTerminal(oneAtATime), 0);
}

TEST(TerminalBackend, ARefusedHandlerFailsTheOpeningAndLeavesNoneBehind) {
  EXPECT_EQ(onTerminal(refusedHandler), 0);
}

}  // namespace
}  // namespace console

// The terminal backend on a pseudo-terminal of its own, in a child process (the backend takes
// over standard input and output, and the process's signal handlers): one at a time, and the
// handlers it found put back when it goes.
#include "frontends/terminal/terminal_backend.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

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

// The checks, in the child on the pseudo-terminal: 0 when all hold, else the first that fails.
int checksOnTerminal() {
  setenv("LANG", "C.UTF-8", 1);
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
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

TEST(TerminalBackend, OneAtATimeAndTheHandlersFoundPutBack) {
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) _exit(checksOnTerminal());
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
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(terminal);
  ASSERT_TRUE(ended) << "the child did not finish";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the check that failed (see checksOnTerminal)";
}

}  // namespace
}  // namespace console

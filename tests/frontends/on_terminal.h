// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Runs checks in a child process on a pseudo-terminal of its own (a terminal front end takes
// over standard input and output, and the process's signal handlers), with what the child
// writes to its terminal as the terminal receives it.
#pragma once

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace console {

struct OnTerminal {
  int status = -1;  // the child's exit status; -1: no child, -2: it hung or crashed
  std::string output;
};

// Runs `checks` in the child (its exit status: 0 when all hold, else which failed), on a
// terminal of `rows` x `columns`. Once the child has written `cue`, `typed` is typed on its
// terminal, once.
inline OnTerminal onTerminal(const std::function<int()>& checks, std::string_view cue = {},
                             std::string_view typed = {}, int rows = 24, int columns = 80) {
  OnTerminal result;
  int terminal = -1;
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  const pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
  if (child < 0) return result;
  if (child == 0) _exit(checks());
  // The child's output is read until it closes the terminal; the deadline only keeps a broken
  // front end from hanging the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  char buffer[256];
  bool ended = false;
  bool cued = typed.empty();
  while (!ended && std::chrono::steady_clock::now() < deadline) {
    pollfd output{terminal, POLLIN, 0};
    if (poll(&output, 1, 100) <= 0) continue;
    const ssize_t n = read(terminal, buffer, sizeof buffer);
    ended = n <= 0;
    if (n > 0) result.output.append(buffer, static_cast<std::size_t>(n));
    if (!cued && result.output.find(cue) != std::string::npos) {
      cued = true;
      ended = write(terminal, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size());
    }
  }
  if (!ended) kill(child, SIGKILL);
  int status = 0;
  const bool waited = waitpid(child, &status, 0) == child;
  close(terminal);
  result.status = ended && waited && WIFEXITED(status) ? WEXITSTATUS(status) : -2;
  return result;
}

}  // namespace console

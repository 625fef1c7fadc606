// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal's picture on a pseudo-terminal, in a child process, where it meets its session:
// a flash showing when the game ends is turned off before the terminal is given back, and a
// notice drawn over the grid goes at the next key typed, one drawn under it stays.
#include "frontends/terminal/terminal_picture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frontends/on_terminal.h"

namespace console {
namespace {

constexpr std::string_view kFlashOn = "\x1b[?5h", kFlashOff = "\x1b[?5l";  // xterm's
constexpr std::string_view kClear = "\x1b[2J";
constexpr const char* kNotice = "The game could not be saved";

std::unique_ptr<Backend> openPicture(bool visualBell) {
  setenv("LANG", "C.UTF-8", 1);
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
  setenv("TERM", "xterm", 1);
  unsetenv("COLORTERM");
  return std::move(TerminalPicture::open(true, visualBell, "larger, please").backend);
}

// Straight to the terminal, past the picture: where the test is.
void mark(std::string_view marker) {
  [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, marker.data(), marker.size());
}

// The bytes after `marker` (and before `until`, if given).
std::string after(const std::string& output, std::string_view marker, std::string_view until = {}) {
  const std::size_t from = output.find(marker);
  if (from == std::string::npos) return "(no " + std::string(marker) + ")";
  const std::size_t start = from + marker.size();
  const std::size_t end = until.empty() ? std::string::npos : output.find(until, start);
  return output.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int endsShowing(bool flash) {
  std::unique_ptr<Backend> picture = openPicture(true);
  if (!picture) return 10;
  picture->present(Screen(), Damage::whole());
  Events keys;
  picture->waitEvents(keys, kNoWait);  // the picture written
  if (flash) picture->beep(1);         // the flash shows at once, for a tenth of a second
  mark("<end>");
  picture.reset();
  return 0;
}

TEST(TerminalPicture, AFlashShowingAtTheEndIsTurnedOffBeforeTheTerminalGoesBack) {
  for (const bool flash : {true, false}) {
    SCOPED_TRACE(flash ? "flash showing" : "no flash");
    const OnTerminal run = onTerminal([flash] { return endsShowing(flash); });
    ASSERT_EQ(run.status, 0);
    const std::string before = run.output.substr(0, run.output.find("<end>"));
    const std::string leaving = after(run.output, "<end>");
    EXPECT_EQ(before.find(kFlashOn) != std::string::npos, flash);
    if (flash) {
      EXPECT_EQ(leaving.substr(0, kFlashOff.size()), kFlashOff);
    } else {
      EXPECT_EQ(leaving.find(kFlashOff), std::string::npos);
    }
    EXPECT_NE(leaving.find("\x1b[?1049l"), std::string::npos);  // the main screen back
  }
}

int noticeUntilAKey() {
  std::unique_ptr<Backend> picture = openPicture(false);
  if (!picture) return 20;
  picture->present(Screen(), Damage::whole());
  picture->showNotice(kNotice);
  mark("<notice>");
  Events keys;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  picture->waitEvents(keys, kNoWait);
  while (keys.empty()) {
    if (keys.closed() || Clock::now() > deadline) return 21;
    picture->waitEvents(keys, Clock::now() + std::chrono::milliseconds(200));
  }
  mark("<key>");
  return 0;
}

TEST(TerminalPicture, ANoticeOverTheGridGoesAtTheNextKeyOneUnderItStays) {
  struct Case {
    int rows;
    bool over;  // no row to spare under the grid
  };
  for (const Case& terminal : {Case{24, true}, Case{26, false}}) {
    SCOPED_TRACE(terminal.rows);
    const OnTerminal run = onTerminal(noticeUntilAKey, "<notice>", "x", terminal.rows, 80);
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.output.substr(0, run.output.find("<notice>")).find(kNotice), std::string::npos);
    const std::string onTheKey = after(run.output, "<notice>", "<key>");
    EXPECT_EQ(onTheKey.find(kClear) != std::string::npos, terminal.over) << onTheKey;
    EXPECT_EQ(onTheKey.find(kNotice), std::string::npos);
  }
}

}  // namespace
}  // namespace console

// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The screen reader's lines on a pseudo-terminal, in a child process: whatever notice,
// announcement, pause mark or screen they are handed, the terminal gets only plain lines
// and the bell, never a control sequence; and they need no terminfo.
#include "frontends/terminal/terminal_lines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "frontends/on_terminal.h"

namespace console {
namespace {

struct Handed {
  bool notice;  // else an announcement
  std::string text;
  std::string written;  // what the terminal gets for it
};

const std::vector<Handed>& handed() {
  static const std::vector<Handed> cases = {
      {true, "The game could not be saved: No space left on device",
       "The game could not be saved: No space left on device\r\n"},
      {false, "棒１：４ ３ ２ １\n棒２：なし", "棒１：４ ３ ２ １\r\n棒２：なし\r\n"},
      {true, "\x1b[2J\x1b[1;1Hcleared", "[2J[1;1Hcleared\r\n"},  // ESC: dropped
      {false,
       "\xc2\x9b"
       "2J 8-bit CSI",
       "2J 8-bit CSI\r\n"},  // U+009B: dropped
      {true,
       "\x9b"
       "2J stray byte",
       "2J stray byte\r\n"},                                 // no UTF-8: dropped
      {true, "\x1b]0;title\x07 bell", "]0;title bell\r\n"},  // only the bell rings the bell
      {false, "back\rspace\x08\x7f tab\there", "backspace tab here\r\n"},
      {false, "\xef\xbf\xbd as itself", "\xef\xbf\xbd as itself\r\n"},
      {true, "\x1b\x1b\x07", ""},  // nothing left: no empty line either
      {false, "", ""},
  };
  return cases;
}

int handedEverything() {
  setenv("LANG", "C.UTF-8", 1);
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
  unsetenv("TERM");  // a screen reader's terminal may have no terminfo entry
  OpenResult<TerminalLines> opened = TerminalLines::open(false);
  if (!opened.backend) return 10;
  Backend& lines = *opened.backend;
  Screen screen;
  screen.print("\x1b[2J on the screen", LineEnd::Yes);
  lines.present(screen, Damage::whole());  // no picture: nothing
  lines.showPaused(true, "\x1b[7mPaused");
  for (const Handed& each : handed()) {
    if (each.notice)
      lines.showNotice(each.text);
    else
      lines.announce(each.text);
  }
  lines.beep(1);
  lines.showPaused(false, "\x1b[7mPaused");
  return 0;
}

TEST(TerminalLines, WritesPlainLinesAndTheBellWhateverItIsHanded) {
  std::string expected;
  for (const Handed& each : handed())
    expected += each.written;
  const OnTerminal run = onTerminal(handedEverything);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.output, expected + "\a");
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace console

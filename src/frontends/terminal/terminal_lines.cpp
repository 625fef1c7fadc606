// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/terminal/terminal_lines.h"

#include <string>
#include <utility>

#include "console/utf8.h"

namespace console {

OpenResult<TerminalLines> TerminalLines::open(bool mute) {
  OpenResult<TerminalLines> result;
  std::unique_ptr<TerminalSession> session = TerminalSession::open(mute, result.error);
  if (session) result.backend.reset(new TerminalLines(std::move(session)));
  return result;
}

TerminalLines::TerminalLines(std::unique_ptr<TerminalSession> session)
    : session_(std::move(session)) {
  session_->take(nullptr);  // nothing to set up or redraw: lines already written stay
}

TimePoint TerminalLines::waitEvents(Events& events, TimePoint deadline) {
  session_->wait(deadline);
  session_->ringBell();
  if (!session_->going() || !session_->readEvents(events)) events.close();
  return Clock::now();
}

void TerminalLines::beep(int mostWaiting) {
  session_->beep(mostWaiting);
  session_->ringBell();
}

// A line of its own, as every other text here.
void TerminalLines::showNotice(std::string_view line) {
  writeLines(line);
}

void TerminalLines::announce(std::string_view lines) {
  writeLines(lines);
}

void TerminalLines::writeLines(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const std::string_view rest = text;
    const char32_t code = popCodePoint(text);
    // U+FFFD stands for a byte that is no UTF-8 unless it is written as itself.
    const bool malformed = code == 0xFFFD && rest.substr(0, 3) != "\xEF\xBF\xBD";
    if (code == U'\n') {
      out += "\r\n";
    } else if (code == U'\t') {
      out += ' ';  // words stay apart
    } else if (!malformed && code >= 0x20 && (code < 0x7F || code >= 0xA0)) {
      out += rest.substr(0, rest.size() - text.size());
    }  // else a control character (C0, DEL, C1 such as CSI) or a stray byte: dropped
  }
  if (!out.empty()) session_->write(out + "\r\n");
}

}  // namespace console

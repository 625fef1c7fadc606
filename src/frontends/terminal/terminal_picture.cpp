// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/terminal/terminal_picture.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "console/font.h"
#include "console/utf8.h"

namespace console {

namespace {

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

OpenResult<TerminalPicture> TerminalPicture::open(bool mute, bool visualBell,
                                                  std::string tooSmall) {
  OpenResult<TerminalPicture> result;
  TerminalCapabilities capabilities;
  std::unique_ptr<TerminalSession> session = TerminalSession::open(
      mute, result.error, [&capabilities] { return readTerminfo(capabilities); });
  if (!session) return result;
  result.backend.reset(new TerminalPicture(std::move(session), std::move(capabilities), visualBell,
                                           std::move(tooSmall)));
  return result;
}

TerminalPicture::TerminalPicture(std::unique_ptr<TerminalSession> session,
                                 TerminalCapabilities capabilities, bool visualBell,
                                 std::string tooSmall)
    : session_(std::move(session)),
      capabilities_(std::move(capabilities)),
      visualBell_(visualBell),
      tooSmall_(std::move(tooSmall)) {
  session_->take(this);
  if (!fits()) redraw();
}

TerminalPicture::~TerminalPicture() {
  session_->giveBack();
}

std::string TerminalPicture::entering() {
  shown_ = false;
  return capabilities_.enter;
}

std::string TerminalPicture::leaving() {
  std::string bytes = (flashShown_ ? capabilities_.flashOff : std::string()) + capabilities_.leave;
  flashShown_ = false;
  return bytes;
}

void TerminalPicture::typed() {
  if (!noticeOver_) return;
  notice_.clear();  // the player has seen it: the picture comes back whole
  redraw();
}

bool TerminalPicture::fits() const {
  return session_->rows() >= kRows && session_->columns() >= kColumns;
}

void TerminalPicture::write(const std::string& bytes) {
  if (!session_->write(bytes)) shown_ = false;
}

void TerminalPicture::flush() {
  if (unwritten_.empty()) return;
  write(unwritten_);
  unwritten_.clear();
}

// Shows the whole picture again (after a resize or a suspend), or the request for a larger
// terminal.
void TerminalPicture::redraw() {
  const bool fitting = fits();
  const int rows = session_->rows(), columns = session_->columns();
  unwritten_.clear();  // the whole frame follows
  std::string out = "\x1b[0m\x1b[2J";
  if (!fitting) {
    std::string request = tooSmall_;
    for (const auto& [mark, value] : {std::pair{std::string_view("{columns}"), columns},
                                      std::pair{std::string_view("{rows}"), rows}}) {
      for (auto at = request.find(mark); at != std::string::npos; at = request.find(mark, at))
        request.replace(at, mark.size(), std::to_string(value));
    }
    const std::vector<std::string> lines = wrapped(request, std::max(columns, 2));
    for (int row = 0; row < std::min(static_cast<int>(lines.size()), rows); ++row)
      out += "\x1b[" + std::to_string(row + 1) + ";1H" + lines[static_cast<std::size_t>(row)];
  } else if (frame_) {
    out += terminalUpdate(nullptr, *frame_, capabilities_.mode, 1 + (rows - kRows) / 2,
                          1 + (columns - kColumns) / 2);
  }
  out += statusRow();
  write(out);
  shown_ = fitting;
}

TimePoint TerminalPicture::waitEvents(Events& events, TimePoint deadline) {
  flush();
  if (visualBell_) deadline = std::min(deadline, flash_.nextChange(Clock::now()));
  session_->wait(deadline);
  if (session_->going()) {
    flush();
    showBell();
    if (session_->readEvents(events)) return Clock::now();
  }
  events.close();
  return Clock::now();
}

void TerminalPicture::present(const Screen& screen, const Damage& damage) {
  const bool first = !frame_;
  if (first) frame_.emplace();
  TerminalChanges changes;
  updateTerminalFrame(*frame_, screen, first ? Damage::whole() : damage, changes);
  if (fits()) {
    const int top = 1 + (session_->rows() - kRows) / 2;
    const int left = 1 + (session_->columns() - kColumns) / 2;
    const bool whole = !shown_ || first;
    shown_ = true;  // a write cut short by a signal sets it back
    if (whole) unwritten_.clear();
    unwritten_ +=
        terminalUpdate(whole ? nullptr : &changes, *frame_, capabilities_.mode, top, left);
    // A notice over the grid given before the whole picture (a shared game's, at the start)
    // stays over it until the next key.
    if (whole && noticeOver_) unwritten_ += statusRow();
  }
}

void TerminalPicture::beep(int mostWaiting) {
  flush();  // the picture before the bell
  session_->beep(mostWaiting);
  if (visualBell_) flash_.beep(Clock::now());
  showBell();
}

// Rings a bell that is due, and turns the flash on or off as its pacing says.
void TerminalPicture::showBell() {
  session_->ringBell();
  const bool flash = visualBell_ && flash_.showing(Clock::now());
  if (flash == flashShown_) return;
  flashShown_ = flash;
  // A terminfo flash that does not pause is one sequence: flashOn alone, at each start.
  if (flash) {
    write(capabilities_.flashOn);
  } else {
    write(capabilities_.flashOff);
  }
}

void TerminalPicture::showPaused(bool paused, std::string_view mark) {
  paused_ = paused;
  pauseMark_ = mark;
  flush();
  if (visualBell_) write(statusRow());
}

void TerminalPicture::showNotice(std::string_view line) {
  flush();
  notice_ = line;
  write(statusRow());
}

// The rows under the grid: the pause mark while a replay is paused (with the visual bell), else
// the notice, wrapped to the grid's width, else blank. A notice longer than the rows to spare
// (any on an 80 x 24 terminal, which has none) is drawn over the grid's bottom rows instead,
// ending on the terminal's last row, until the next key: then the picture is drawn
// whole again and the notice is gone (it is said again on the terminal after the game).
std::string TerminalPicture::statusRow() {
  noticeOver_ = false;
  if (!fits()) return {};
  const int rows = session_->rows();
  const int top = 1 + (rows - kRows) / 2, left = 1 + (session_->columns() - kColumns) / 2;
  const int below = rows - (top - 1) - kRows, last = top + kRows - 1 + below;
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

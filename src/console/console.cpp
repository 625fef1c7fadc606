// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/console.h"

#include <algorithm>
#include <optional>

#include "console/panel.h"

namespace console {

namespace {

void addLine(std::string& lines, std::string_view line) {
  if (line.empty()) return;
  if (!lines.empty()) lines += '\n';
  lines += line;
}

}  // namespace

Console::Console(Backend& backend, Pace pace)
    : backend_(backend),
      pace_(pace),
      pollsPerKeyPoll_(pollsFor(kKeyPollTime)),
      pollsPerSync_(pollsFor(kSyncTime)),
      nanosPerPoll_(static_cast<double>(pace.time.count()) / static_cast<double>(pace.polls)),
      clockBase_(backend.now()),
      nextFrame_(clockBase_) {}

std::int64_t Console::pollsFor(std::chrono::nanoseconds time) const {
  return std::max<std::int64_t>(pace_.polls * time.count() / pace_.time.count(), 1);
}

std::string Console::numberText(long long number) {
  std::string digits = std::to_string(number);
  if (number >= 0) digits.insert(digits.begin(), ' ');
  digits += ' ';
  return digits;
}

std::string Console::waitKey() {
  waitingForKey_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{waitingForKey_};
  announce();
  for (;;) {
    pump();
    const TimePoint now = backend_.now();
    if (!keys_.empty()) {
      rebase(now);  // time spent waiting is not program time to catch up on
      return keys_.pop();
    }
    presentIfDue(now);
    backend_.waitEvents(screen_.damage().empty() ? TimePoint::max() : nextFrame_);
  }
}

std::string Console::pollKey() {
  polls_ += pollsPerKeyPoll_;
  announce();
  if (polls_ >= nextSync_) sync();
  takeRequests();  // a request may have come to the front since the last event check
  return keys_.pop();
}

void Console::countPolls(int& counter, int last) {
  // The whole count at once: one wait until the program time at its end, which any event (a
  // key, a closed window, a signal) still cuts short to be handled.
  counter = std::max(last + 1, 0);
  polls_ += counter;
  if (polls_ >= nextSync_) sync();
}

void Console::end() {
  backend_.present(screen_, screen_.damage());
  backend_.programEnded();
  throw ProgramEnd{ProgramEnd::Reason::Quit};
}

void Console::setWait(int id, const Panel& guide, std::string_view pauseMark) {
  const bool paused = !pauseMark.empty();
  if (paused != !pauseMark_.empty()) backend_.showPaused(paused, paused ? pauseMark : pauseMark_);
  waitId_ = id;
  guide_ = &guide;
  pauseMark_ = pauseMark;
}

void Console::say(std::string_view line) {
  addLine(said_, line);
}

void Console::tellAgain(int first, int last) {
  for (int row = std::max(first, 0); row <= std::min(last, kRows - 1); ++row)
    announced_[static_cast<std::size_t>(row)].fill(U'\0');
  tellAgain_ = true;
}

void Console::announce() {
  if (screen_.textVersion() == announcedVersion_ && said_.empty() && !tellAgain_) return;
  std::string lines = std::move(said_);
  said_.clear();
  if (screen_.textVersion() != announcedVersion_ || tellAgain_) {
    // Rows told again are read whatever their version: every other row read reads as told.
    const std::uint64_t since = tellAgain_ ? 0 : announcedVersion_;
    if (tellScreen_) {
      for (const std::string& text : changedTexts(announced_, screen_, since, unspoken_))
        addLine(lines, text);
    }
    updateTextPlane(announced_, screen_, since);
    announcedVersion_ = screen_.textVersion();
    tellAgain_ = false;
  }
  if (lines.empty()) return;
  backend_.announce(lines);
  lastTold_ = std::move(lines);
}

void Console::pump() {
  if (!backend_.pumpEvents(keys_)) throw ProgramEnd{ProgramEnd::Reason::Closed};
  takeRequests();
}

void Console::takeRequests() {
  // Requests are taken in their place among the keys: a key typed before F1 reaches the
  // program first, and one typed after it closes the guide.
  while (const std::optional<Request> request = keys_.takeRequest()) {
    if (guide_ == nullptr) continue;  // no wait to show anything for
    switch (*request) {
      case Request::Guide:
        showGuide();
        break;
      case Request::Hint:
        if (hint_) showHint();
        break;
      case Request::Look:
      case Request::Repeat:
        retell(*request);
        break;
    }
  }
}

void Console::retell(Request request) {
  if (request == Request::Look && look_) lastTold_ = look_();
  if (!lastTold_.empty()) backend_.announce(lastTold_);
}

void Console::showGuide() {
  const TimePoint opened = backend_.now();
  Screen shown = screen_;  // the program's own screen stays as it is
  drawPanel(shown, *guide_);
  backend_.present(shown, shown.damage());
  announcePanel(shown, *guide_);
  holdClosed(opened, *guide_, shown.damage());
}

void Console::showHint() {
  const TimePoint opened = backend_.now();
  Screen shown = screen_;  // the program's own screen stays as it is
  const Panel hint = hint_();
  drawPanel(shown, hint);
  backend_.present(shown, shown.damage());
  announcePanel(shown, hint);
  holdClosed(opened, hint, shown.damage());
}

void Console::announcePanel(const Screen& shown, const Panel& panel) {
  std::string lines;
  if (panel.said.empty()) {
    for (const std::string& text : changedTexts(textPlane(screen_), shown, screen_.textVersion()))
      addLine(lines, text);
  }
  for (const std::string& line : panel.said)
    addLine(lines, line);
  backend_.announce(lines);
  lastTold_ = std::move(lines);
}

void Console::holdClosed(TimePoint opened, const Panel& panel, const Damage& covered) {
  // The next entry of the queue, typed ahead or still to come (a key, F1, F2), closes the
  // panel and goes nowhere; the entries after it stay for the program. F3 and F4 tell again
  // and leave it open.
  for (;;) {
    while (keys_.empty()) {
      if (!backend_.pumpEvents(keys_)) throw ProgramEnd{ProgramEnd::Reason::Closed};
      if (keys_.empty()) backend_.waitEvents(TimePoint::max());
    }
    const std::optional<Request> request = keys_.takeRequest();
    if (!request) keys_.drop();
    if (request != Request::Look && request != Request::Repeat) break;
    retell(*request);
  }
  if (!panel.closed.empty()) backend_.announce(panel.closed);
  screen_.widenDamage(covered);  // what the panel covered shows again
  backend_.present(screen_, screen_.damage());
  screen_.clearDamage();
  // The program was held: its clock moves on by the time the panel was open, so a delay the
  // panel cut into still lasts its whole time.
  const TimePoint now = backend_.now();
  clockBase_ += now - opened;
  nextFrame_ = now + kFrameTime;
}

void Console::sync() {
  nextSync_ = polls_ + pollsPerSync_;
  pump();
  const TimePoint target = programTime();
  TimePoint now = backend_.now();
  if (now - target > kMaxLag) rebase(now);
  while (now < target) {
    presentIfDue(now);
    backend_.waitEvents(screen_.damage().empty() ? target : std::min(target, nextFrame_));
    pump();
    now = backend_.now();
  }
  presentIfDue(now);
}

void Console::presentIfDue(TimePoint now) {
  if (screen_.damage().empty() || now < nextFrame_) return;
  backend_.present(screen_, screen_.damage());
  screen_.clearDamage();
  nextFrame_ = now + kFrameTime;
}

TimePoint Console::programTime() const {
  const auto elapsed = std::chrono::duration<double, std::nano>(
      static_cast<double>(polls_ - basePolls_) * nanosPerPoll_);
  return clockBase_ + std::chrono::duration_cast<Clock::duration>(elapsed);
}

void Console::rebase(TimePoint now) {
  clockBase_ = now;
  basePolls_ = polls_;
}

}  // namespace console

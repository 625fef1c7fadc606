// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/headless_backend.h"

#include <algorithm>

#include "console/utf8.h"

namespace console {

void HeadlessBackend::type(std::string_view keys) {
  while (!keys.empty())
    script_.push_back({encodeUtf8(popCodePoint(keys))});
}

TimePoint HeadlessBackend::waitEvents(Events& events, TimePoint deadline) {
  wait(deadline);
  if (ended_) {
    events.close();
    return now_;
  }
  if (events.empty() && !armed_ && scriptDone() && source_) {
    auto key = source_();
    if (!key) {
      ended_ = true;  // the source is done: end now, even in a loop that only polls
      events.close();
      return now_;
    }
    script_.push_back(std::move(*key));
  }
  if (next_ < script_.size() && events.empty()) {
    if (!armed_) {
      armed_ = true;
      due_ = now_ + script_[next_].delay;
    }
    if (now_ >= due_) {
      const ScriptedKey& scripted = script_[next_++];
      const std::string& key = scripted.text;
      if (scripted.press) {
        events.press(*scripted.press);
      } else if (key == kGuideKey) {
        events.push(Request::WaitPage);
      } else if (key == kHintKey) {
        events.push(Request::AskedPage);
      } else if (key == kLookKey) {
        events.push(Request::Look);
      } else if (key == kRepeatKey) {
        events.push(Request::Repeat);
      } else {
        events.push(key);
      }
      armed_ = false;
      doneAt_ = now_;
    }
  }
  return now_;
}

void HeadlessBackend::wait(TimePoint deadline) {
  if (armed_) deadline = std::min(deadline, due_);
  if (deadline == TimePoint::max()) {
    // Waiting for a key that the script will never type: the run is over (a key source is
    // asked for more at the next event check, and ends the run itself).
    if (scriptDone() && !source_) ended_ = true;
    return;
  }
  now_ = std::max(now_, deadline);
  // A paused replay stays paused until a key: a minute shows that. Otherwise a day, so that a
  // long replay after the last key still ends on its own.
  const Clock::duration quiet =
      paused_ ? Clock::duration(std::chrono::minutes(1)) : Clock::duration(std::chrono::hours(24));
  if (scriptDone() && now_ - doneAt_ > quiet) ended_ = true;
}

}  // namespace console

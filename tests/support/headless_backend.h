// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// A backend without a window, for tests, soaks and the build's pictures (never in the game).
//   keys: a script, one key offered whenever the type-ahead buffer is empty and its delay has
//         passed; when the script is used up the next key wait ends the run like closing the
//         window (so a test can run the game to a point and inspect it); a program that only
//         polls is ended after a virtual day without keys (a paused replay after a virtual
//         minute, as pausing is all it does); a key source
//         can choose further keys on the fly (soaks and fuzzers)
//   time: virtual; waiting and pacing advance it, nothing sleeps
//   sound: a log of beep times; presents are counted, and may be watched
//   announcements: the last kAnnouncementsKept kept in order, for tests of what a screen
//                  reader is told (a soak makes millions)
//   key guide and hint: the scripted keys kGuideKey and kHintKey stand for F1 and F2, kLookKey
//   and kRepeatKey for F3 and F4
//   pointer: scripted presses at picture points, in their place among the keys
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/backend.h"

namespace console {

// In a script: F1, the key guide.
inline constexpr const char* kGuideKey = "<F1>";
// In a script: F2, the hint.
inline constexpr const char* kHintKey = "<F2>";
// In a script: F3 and F4, the board in words and the last announcement again.
inline constexpr const char* kLookKey = "<F3>";
inline constexpr const char* kRepeatKey = "<F4>";

struct ScriptedKey {
  std::string text;
  // Virtual time between the moment the key could first be offered (the buffer being empty)
  // and the key press.
  Clock::duration delay{};
  std::optional<Point> press{};  // set: a press (click, tap) at this picture point, not a key
};

class HeadlessBackend final : public Backend {
 public:
  // Appends keys without delay: each character of `keys` (UTF-8) is one key press.
  void type(std::string_view keys);
  void add(ScriptedKey key) { script_.push_back(std::move(key)); }
  // Appends a press at a picture point, without delay.
  void press(Point at) { script_.push_back({{}, {}, at}); }
  bool scriptDone() const { return next_ == script_.size(); }
  // Called whenever the next key is due to be chosen and the script is used up; nullopt ends
  // the run at once, like closing the window. The key it returns is appended to the script, so
  // script() can replay the run.
  using KeySource = std::function<std::optional<ScriptedKey>()>;
  void setKeySource(KeySource source) { source_ = std::move(source); }
  const std::vector<ScriptedKey>& script() const { return script_; }

  const std::vector<TimePoint>& beeps() const { return beeps_; }
  std::size_t presents() const { return presents_; }
  // Called with every screen presented (tests that look at what the player saw).
  void setPresentWatcher(std::function<void(const Screen&, const Damage&)> watcher) {
    watcher_ = std::move(watcher);
  }
  // Whether a replay is shown as paused (showPaused()).
  bool shownPaused() const { return paused_; }
  // The pause mark the console handed over with it.
  std::string_view pauseMark() const { return pauseMark_; }
  static constexpr std::size_t kAnnouncementsKept = 256;
  const std::deque<std::string>& announcements() const { return announcements_; }
  // Total virtual time elapsed.
  Clock::duration elapsed() const { return now_ - TimePoint{}; }

  bool pumpEvents(KeyBuffer& keys) override;
  void waitEvents(TimePoint deadline) override;
  TimePoint now() override { return now_; }
  void present(const Screen& screen, const Damage& damage) override {
    ++presents_;
    if (watcher_) watcher_(screen, damage);
  }
  void beep(int /*mostWaiting*/) override { beeps_.push_back(now_); }
  void showPaused(bool paused, std::string_view mark) override {
    paused_ = paused;
    pauseMark_ = mark;
  }
  void announce(std::string_view lines) override {
    if (announcements_.size() == kAnnouncementsKept) announcements_.pop_front();
    announcements_.emplace_back(lines);
  }

 private:
  std::vector<ScriptedKey> script_;
  KeySource source_;
  std::size_t next_ = 0;
  bool armed_ = false;  // the next key's delay is running
  TimePoint due_{};
  bool ended_ = false;
  TimePoint doneAt_{};  // when the last scripted key was pressed
  TimePoint now_{};
  std::vector<TimePoint> beeps_;
  std::size_t presents_ = 0;
  std::function<void(const Screen&, const Damage&)> watcher_;
  bool paused_ = false;
  std::string_view pauseMark_;
  std::deque<std::string> announcements_;
};

}  // namespace console

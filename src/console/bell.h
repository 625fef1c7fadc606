// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Pacing of the bell for front ends whose beep is not a tone of their own.
//
// FlashPacer: the visual bell's flashes, kept safe for photosensitive players: at most three
// flashes begin in any one second. A beep while a flash shows makes it last longer; beeps that
// come sooner after the last flash than that are merged into one flash, shown as soon as the
// limit allows. A front end shows the flash while showing() says so, asking whenever it can
// show a change; a flash first seen late counts from then, so the limit holds for what is seen.
#pragma once

#include <algorithm>
#include <chrono>

#include "console/backend.h"

namespace console {

class FlashPacer {
 public:
  static constexpr std::chrono::milliseconds kLength{100};
  // Between the starts of two flashes: three starts at most in any second, with room for a
  // frame's lateness.
  static constexpr std::chrono::milliseconds kSpacing{350};

  void beep(TimePoint now) {
    if (now >= end_) {  // nothing shows or waits: a flash now, or once the limit allows
      start_ = std::max(now, start_ + kSpacing);
      end_ = start_ + kLength;
      seen_ = false;
    } else if (now >= start_) {
      end_ = std::max(end_, now + kLength);
    }  // else a flash waits to start already, and this beep is merged into it
  }
  bool showing(TimePoint now) {
    if (!seen_ && now >= start_ && now < end_) {
      seen_ = true;
      end_ += now - start_;
      start_ = now;
    }
    return now >= start_ && now < end_;
  }
  // When showing() next changes; TimePoint::max() when it will not.
  TimePoint nextChange(TimePoint now) const {
    if (now < start_) return start_;
    return now < end_ ? end_ : TimePoint::max();
  }
  TimePoint start() const { return start_; }
  TimePoint end() const { return end_; }

 private:
  TimePoint start_ = TimePoint::min();
  TimePoint end_ = TimePoint::min();
  bool seen_ = true;  // the flash in [start_, end_) has been shown
};

// The terminal's bell, rung to the beep's own rhythm (0.1 s of tone and a gap): bells rung
// faster would run together, or flood the terminal. At most the beep's `mostWaiting` wait.
class BellPacer {
 public:
  void beep(int mostWaiting) {
    if (waiting_ < mostWaiting) ++waiting_;
  }
  // Whether a bell is to ring now; it is then taken from those waiting.
  bool ringNow(TimePoint now) {
    if (waiting_ == 0 || now < next_) return false;
    --waiting_;
    next_ = now + kBeepLength;
    return true;
  }
  // When the next waiting bell is due; TimePoint::max() when none waits.
  TimePoint nextRing() const { return waiting_ > 0 ? next_ : TimePoint::max(); }

 private:
  int waiting_ = 0;
  TimePoint next_ = TimePoint::min();
};

}  // namespace console

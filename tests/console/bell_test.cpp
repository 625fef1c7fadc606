// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The pacing of flashes and bells: three flashes a second at most whatever the beeps, and
// bells to the beep's rhythm.
#include "console/bell.h"

#include <gtest/gtest.h>

#include <vector>

namespace console {
namespace {

using namespace std::chrono_literals;
using Ms = std::chrono::milliseconds;

// The flashes shown for beeps at `beeps` (ms), as [start, end) in ms, sampled each ms.
std::vector<std::pair<int, int>> flashes(const std::vector<int>& beeps, int until) {
  FlashPacer pacer;
  const TimePoint zero = Clock::now();
  std::vector<std::pair<int, int>> shown;
  bool on = false;
  std::size_t next = 0;
  for (int ms = 0; ms < until; ++ms) {
    const TimePoint now = zero + Ms(ms);
    while (next < beeps.size() && beeps[next] == ms) {
      pacer.beep(now);
      ++next;
    }
    const bool showing = pacer.showing(now);
    if (showing && !on) shown.push_back({ms, ms});
    if (showing) shown.back().second = ms + 1;
    on = showing;
  }
  return shown;
}

std::vector<int> every(int gap, int count, int from = 0) {
  std::vector<int> times;
  times.reserve(count);
  for (int i = 0; i < count; ++i)
    times.push_back(from + i * gap);
  return times;
}

TEST(FlashPacer, ThreeFlashesASecondAtMostAndNoBeepUnseen) {
  struct Case {
    const char* name;
    std::vector<int> beeps;
    std::size_t flashes;  // how many flashes show
  };
  const Case cases[] = {
      {"one beep: one flash of 0.1 s", {0}, 1},
      {"beeps far apart: each its flash", every(500, 4), 4},
      {"a refused key every 125 ms", every(125, 16), 7},
      {"a key burst, a beep every ms", every(1, 300), 1},
      {"every 150 ms, the beep's own rhythm", every(150, 20), 9},
      {"two at once", {0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto shown = flashes(c.beeps, 10'000);
    EXPECT_EQ(shown.size(), c.flashes);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_GE(shown[i].second - shown[i].first, 100) << "flash " << i;
      // Any one second holds three starts at most.
      if (i >= 3) {
        EXPECT_GE(shown[i].first - shown[i - 3].first, 1000) << "flash " << i;
      }
    }
    // Every beep is seen: it falls in a flash, or a flash follows it within the spacing.
    for (const int beep : c.beeps) {
      bool seen = false;
      for (const auto& [start, end] : shown)
        seen = seen || (beep >= start && beep < end) ||
               (start > beep && start - beep <= FlashPacer::kSpacing.count());
      EXPECT_TRUE(seen) << "beep at " << beep;
    }
  }
}

TEST(FlashPacer, AFlashSeenLateCountsFromWhenItWasSeen) {
  FlashPacer pacer;
  const TimePoint zero = Clock::now();
  pacer.beep(zero);
  EXPECT_TRUE(pacer.showing(zero + 50ms));   // the front end could show it only now
  EXPECT_TRUE(pacer.showing(zero + 149ms));  // still its whole length
  EXPECT_FALSE(pacer.showing(zero + 150ms));
  pacer.beep(zero + 200ms);
  EXPECT_FALSE(pacer.showing(zero + 399ms));  // the spacing from the start that was seen
  EXPECT_TRUE(pacer.showing(zero + 400ms));
}

TEST(BellPacer, BellsRingOneBeepApartAndABoundedNumberWait) {
  BellPacer bell;
  const TimePoint zero = Clock::now();
  constexpr int kMostWaiting = 68;
  for (int i = 0; i < kMostWaiting + 10; ++i)
    bell.beep(kMostWaiting);
  std::vector<int> rung;
  for (int ms = 0; ms < 60'000; ++ms) {
    if (bell.ringNow(zero + Ms(ms))) rung.push_back(ms);
  }
  ASSERT_EQ(rung.size(), static_cast<std::size_t>(kMostWaiting));
  for (std::size_t i = 1; i < rung.size(); ++i)
    EXPECT_EQ(rung[i] - rung[i - 1], 150);
  EXPECT_EQ(bell.nextRing(), TimePoint::max());
}

}  // namespace
}  // namespace console

// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/keys.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace console {
namespace {

TEST(Events, KeepsOrderAndDropsKeysBeyondItsCapacity) {
  Events keys;
  for (int i = 0; i < 40; ++i)
    keys.push(std::to_string(i % 10));
  EXPECT_EQ(keys.size(), Events::kCapacity);
  for (std::size_t i = 0; i < Events::kCapacity; ++i)
    EXPECT_EQ(keys.pop(), std::to_string(i % 10));
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(keys.pop(), "");
}

TEST(Events, AHintRequestIsTakenOnlyFromTheFrontAndCountsAsAnEntry) {
  Events keys;
  keys.push("1");
  keys.push(Request::AskedPage);
  EXPECT_EQ(keys.takeRequest(), std::nullopt);  // a key typed before F2 comes first
  EXPECT_EQ(keys.pop(), "1");
  EXPECT_EQ(keys.takeRequest(), Request::AskedPage);
  EXPECT_EQ(keys.takeRequest(), std::nullopt);
  EXPECT_TRUE(keys.empty());
  for (std::size_t i = 0; i < Events::kCapacity; ++i)
    keys.push(Request::AskedPage);
  keys.push("1");  // beyond the capacity: dropped
  EXPECT_EQ(keys.size(), Events::kCapacity);
}

TEST(Events, APressJoinsTheQueueAsTheKeyItsMapGivesThere) {
  Events keys;
  keys.press({10, 10});  // no map yet: nothing
  EXPECT_TRUE(keys.empty());
  EXPECT_FALSE(keys.acts({10, 10}));
  keys.setPointerMap([](Point at) { return at.x < 100 ? std::string("1") : std::string(); });
  EXPECT_TRUE(keys.acts({10, 10}));
  EXPECT_FALSE(keys.acts({200, 10}));
  keys.push("a");
  keys.press({10, 10});
  keys.press({200, 10});  // where no key acts: nothing
  keys.push("b");
  for (const char* expected : {"a", "1", "b"})
    EXPECT_EQ(keys.pop(), expected);
  EXPECT_TRUE(keys.empty());
  for (std::size_t i = 0; i < 2 * Events::kCapacity; ++i)
    keys.press({10, 10});
  EXPECT_EQ(keys.size(), Events::kCapacity);  // bounded like typed keys
}

// Notices come from writers' threads: each wakes the front end, they keep their order, and a
// flood of them keeps only the newest (each replaces the one before it on screen). Neither
// they nor the end asked for are entries among the keys.
TEST(Events, NoticesFromOtherThreadsAreBoundedAndEachWakesTheFrontEnd) {
  std::atomic<int> wakes = 0;
  Events events([&wakes] { ++wakes; });
  events.push("1");
  constexpr int kPosted = static_cast<int>(Events::kNoticesKept) + 5;
  std::thread writer([&events] {
    for (int i = 0; i < kPosted; ++i)
      events.notice("notice " + std::to_string(i));
  });
  writer.join();
  events.close();
  EXPECT_EQ(wakes, kPosted);
  std::vector<std::string> expected;
  for (int i = kPosted - static_cast<int>(Events::kNoticesKept); i < kPosted; ++i)
    expected.push_back("notice " + std::to_string(i));
  EXPECT_EQ(events.takeNotices(), expected);
  EXPECT_TRUE(events.takeNotices().empty());
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(events.pop(), "1");
  EXPECT_TRUE(events.closed());  // and stays so
}

TEST(Events, RequestsWaitInTheirPlaceAmongTheKeys) {
  Events keys;
  keys.push("1");
  keys.push(Request::WaitPage);
  keys.push("2");
  EXPECT_EQ(keys.takeRequest(), std::nullopt);  // a key is first
  EXPECT_EQ(keys.pop(), "1");
  EXPECT_EQ(keys.pop(), "");  // the request is first now, and is no key
  EXPECT_EQ(keys.takeRequest(), Request::WaitPage);
  EXPECT_EQ(keys.pop(), "2");
  EXPECT_TRUE(keys.empty());
  for (std::size_t i = 0; i < 2 * Events::kCapacity; ++i)
    keys.push(Request::WaitPage);
  EXPECT_EQ(keys.size(), Events::kCapacity);  // requests count toward the bound
}

TEST(TypedText, EachCharacterIsOneKeyAndFullWidthDigitsAreDigits) {
  Events keys;
  pushTypedText("１９a あ\t0", keys);
  for (const char* expected : {"1", "9", "a", " ", "あ", "0"})
    EXPECT_EQ(keys.pop(), expected);
  EXPECT_TRUE(keys.empty());
}

TEST(KeyValue, DigitsGiveTheirValueAndEverythingElseZero) {
  struct Case {
    const char* key;
    int value;
  };
  // A full-width digit counts as zero here, since pushTypedText has already turned those into
  // plain digits. A result of 0 does not tell the key "0" from a key that is no digit.
  for (const Case& c : {Case{"0", 0}, Case{"1", 1}, Case{"5", 5}, Case{"9", 9}, Case{"a", 0},
                        Case{" ", 0}, Case{"\r", 0}, Case{"", 0}, Case{"12", 0}, Case{"５", 0}}) {
    EXPECT_EQ(keyValue(c.key), c.value) << c.key;
  }
}

}  // namespace
}  // namespace console

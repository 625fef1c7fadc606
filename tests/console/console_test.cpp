// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "support/headless_backend.h"

namespace console {
namespace {

using namespace std::chrono_literals;

// A program's pace: its delay of 3,000,001 polls lasts 200 ms.
constexpr Pace kPace{3'000'001, 200ms};
// Program time between two looks at the clock.
constexpr auto kSlice = Console::kSyncTime;

// A key guide with its title on row 6, and a hint panel with its title on row 4.
constexpr PanelPlace kGuidePlace{5, 18, 8, 71, 11, 1};
constexpr PanelPlace kHintPlace{4, 0, 8, 62, 11, 0};

TEST(Console, NumbersPrintWithASignPlaceAndATrailingBlank) {
  struct Case {
    long long number;
    const char* text;
  };
  for (const Case& c : {Case{0, " 0 "}, Case{6, " 6 "}, Case{30, " 30 "}, Case{300, " 300 "},
                        Case{-3, "-3 "}, Case{123456789, " 123456789 "}}) {
    EXPECT_EQ(Console::numberText(c.number), c.text);
  }
  EXPECT_EQ(Console::spaces(5), "     ");
  EXPECT_EQ(Console::spaces(-1), "");
  EXPECT_EQ(Console::character(13), "\r");
}

TEST(Pacing, AStepDelayAsksForItsWallTimeWhateverTheMachine) {
  HeadlessBackend backend;
  Console con(backend, kPace);
  int counter = -1;
  con.countPolls(counter, 3'000'000);
  EXPECT_EQ(counter, 3'000'001);  // the loop's exit value, as a counted loop leaves it
  // One sync slice of granularity either way.
  EXPECT_GE(backend.elapsed(), 200ms - kSlice);
  EXPECT_LE(backend.elapsed(), 200ms + kSlice);

  con.countPolls(counter, 3'000'000);
  con.countPolls(counter, 3'000'000);
  EXPECT_GE(backend.elapsed(), 600ms - kSlice);
  EXPECT_LE(backend.elapsed(), 600ms + kSlice);
}

TEST(Pacing, ACountLastsAsTheProgramsPaceSaysAndAKeyPollOneMillisecond) {
  struct Case {
    Pace pace;
    int last;  // the count runs from 0 to last
    std::chrono::milliseconds lasts;
  };
  const Case cases[] = {
      {{3'000'001, 200ms}, 3'000'000, 200ms},
      {{3'000'001, 200ms}, 2'000, 0ms},
      {{1'001, 1s}, 1'000, 1s},
      {{1'001, 1s}, 10'009, 10s},
      {{200'000'000, 100ms}, 399'999'999, 200ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pace.polls) + " polls, count to " + std::to_string(c.last));
    HeadlessBackend backend;
    Console con(backend, c.pace);
    int counter = 0;
    con.countPolls(counter, c.last);
    EXPECT_GE(backend.elapsed(), c.lasts - kSlice);
    EXPECT_LE(backend.elapsed(), c.lasts + kSlice);
    const auto before = backend.elapsed();
    for (int i = 0; i < 100; ++i)
      ASSERT_EQ(con.pollKey(), "");
    EXPECT_GE(backend.elapsed() - before, 100ms - kSlice);
    EXPECT_LE(backend.elapsed() - before, 100ms + kSlice);
  }
}

TEST(Pacing, CountedPollsLastAsLongAsSinglePolls) {
  HeadlessBackend batched, single;
  Console a(batched, kPace), b(single, kPace);
  int counter = 0;
  for (int i = 0; i < 5; ++i)
    a.countPolls(counter, 199'999);
  for (int i = 0; i < 1'000'000; ++i)
    b.poll();
  // Single polls look at the clock every slice; the count waits for its very end.
  EXPECT_GE(batched.elapsed(), single.elapsed());
  EXPECT_LE(batched.elapsed(), single.elapsed() + kSlice);
}

TEST(Pacing, ADelayWaitsOnceAndStillSeesEvents) {
  HeadlessBackend backend;
  Console con(backend, kPace);
  con.clearScreen();
  int counter = 0;
  const std::size_t presents = backend.presents();
  con.countPolls(counter, 3'000'000);
  // The changed screen is shown once, at the start of the wait, not once a slice.
  EXPECT_EQ(backend.presents(), presents + 1);
  EXPECT_GE(backend.elapsed(), 200ms);
}

TEST(Pacing, KeyPollsNeverWaitForKeysButAreTimed) {
  HeadlessBackend backend;
  backend.add({"x", 10s});
  Console con(backend, kPace);
  for (int i = 0; i < 1000; ++i)
    ASSERT_EQ(con.pollKey(), "");
  EXPECT_GE(backend.elapsed(), 1000ms - kSlice);  // about 1 ms of program time per poll
  EXPECT_LE(backend.elapsed(), 1000ms + kSlice);
  std::string key;
  while (key.empty())
    key = con.pollKey();
  EXPECT_EQ(key, "x");
  EXPECT_GE(backend.elapsed(), 10s);
}

TEST(Keys, WaitKeyReturnsScriptedKeysInOrderThenEndsTheRun) {
  HeadlessBackend backend;
  backend.type("4\r あ");
  Console con(backend, kPace);
  for (const char* expected : {"4", "\r", " ", "あ"})
    EXPECT_EQ(con.waitKey(), expected);
  try {
    con.waitKey();
    FAIL() << "the run should have ended";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, ProgramEnd::Reason::Closed);
  }
}

TEST(Keys, WaitingDoesNotCountAsProgramTimeToCatchUp) {
  HeadlessBackend backend;
  backend.add({"1", 5s});
  Console con(backend, kPace);
  EXPECT_EQ(con.waitKey(), "1");
  const auto before = backend.elapsed();
  int counter = 0;
  con.countPolls(counter, 3'000'000);
  EXPECT_GE(backend.elapsed() - before, 200ms - kSlice);  // the delay still lasts its full time
}

// Delivers a burst of keys at the first event pump, as a flood of typing during a delay would.
class BurstBackend final : public Backend {
 public:
  TimePoint waitEvents(Events& keys, TimePoint deadline) override {
    if (deadline == TimePoint::max())
      closed = true;
    else
      now_ = std::max(now_, deadline);
    if (!sent_) {
      for (int i = 0; i < 100; ++i)
        keys.push(std::to_string(i % 10));
      sent_ = true;
    }
    if (closed) keys.close();
    return now_;
  }
  void present(const Screen&, const Damage&) override { ++presents; }
  void beep(int) override {}

  bool closed = false;
  int presents = 0;

 private:
  bool sent_ = false;
  TimePoint now_{};
};

TEST(Keys, TypeAheadIsBounded) {
  BurstBackend backend;
  Console con(backend, kPace);
  int counter = 0;
  con.countPolls(counter, 3'000'000);
  int read = 0;
  for (std::string key = con.pollKey(); !key.empty(); key = con.pollKey())
    ++read;
  EXPECT_EQ(read, static_cast<int>(Events::kCapacity));
}

// Keys and F2 typed in one burst: the hint entry keeps its place among the keys. The program
// reads the key typed before F2 first, the hint then shows for the wait reached by it, the key
// typed after F2 closes it and goes nowhere, and the program reads the next one. A hint entry
// is never a key, whether or not a hint is shown.
TEST(Keys, AHintRequestKeepsItsPlaceAmongTheKeys) {
  struct Case {
    const char* name;
    bool polled;    // read by pollKey (a replay) rather than waitKey
    bool withHint;  // a hint source is set
  };
  for (const Case& c : {Case{"waited for", false, true}, Case{"polled", true, true},
                        Case{"no hint source", false, false}}) {
    class HintBurst final : public Backend {
     public:
      TimePoint waitEvents(Events& keys, TimePoint deadline) override {
        if (deadline != TimePoint::max()) now_ = std::max(now_, deadline);
        if (!sent_) {
          keys.push("1");
          keys.push(Request::AskedPage);
          keys.push("x");
          keys.push("2");
          keys.push(Request::AskedPage);
          keys.push(Request::AskedPage);
          keys.push("3");
          sent_ = true;
        }
        return now_;
      }
      void present(const Screen& screen, const Damage&) override {
        shown.push_back(screen.rowText(4));
      }
      void beep(int) override {}
      std::vector<std::string> shown;

     private:
      bool sent_ = false;
      TimePoint now_{};
    } backend;
    Console con(backend, kPace);
    std::vector<int> asked;
    if (c.withHint) {
      con.setAskedPage([&] {
        asked.push_back(con.waitId());
        return Panel{"HINT TITLE", {{"a", "b"}}, "close", kHintPlace};
      });
    }
    const auto read = [&] { return c.polled ? con.pollKey() : con.waitKey(); };
    int counter = 0;
    if (c.polled) con.countPolls(counter, 3'000'000);  // the burst comes during a delay
    const Panel guide;
    con.setWait(2, guide);
    EXPECT_EQ(read(), "1") << c.name;
    EXPECT_TRUE(asked.empty()) << c.name;
    con.setWait(3, guide);
    if (!c.withHint) {
      EXPECT_EQ(read(), "x") << c.name;  // no hint: F2 does nothing
    }
    EXPECT_EQ(read(), "2") << c.name;  // with a hint, "x" closed it
    EXPECT_EQ(read(), "3") << c.name;  // the second F2 closed the one the first opened
    if (c.withHint) {
      EXPECT_EQ(asked, (std::vector<int>{3, 3})) << c.name;
      const auto hints = std::count_if(
          backend.shown.begin(), backend.shown.end(),
          [](const std::string& row) { return row.find("HINT TITLE") != std::string::npos; });
      EXPECT_EQ(hints, 2) << c.name;
    } else {
      EXPECT_TRUE(backend.shown.empty()) << c.name;
    }
  }
}

// A test backend's waiting keys and requests, in the order typed.
using Typed = std::vector<std::variant<std::string, Request>>;

// Hands every waiting entry to the console's events and empties the list.
void deliver(Typed& typed, Events& events) {
  for (const auto& entry : typed) {
    if (const auto* key = std::get_if<std::string>(&entry))
      events.push(*key);
    else
      events.push(std::get<Request>(entry));
  }
  typed.clear();
}

// Delivers its whole queue in the first event check, as one read of a pasted or delayed burst
// does, and records what each present showed: the guide or the program's own screen.
class QueueBackend final : public Backend {
 public:
  explicit QueueBackend(Typed entries) : entries_(std::move(entries)) {}
  TimePoint waitEvents(Events& keys, TimePoint deadline) override {
    if (deadline == TimePoint::max()) closed = true;
    deliver(entries_, keys);
    if (closed) keys.close();
    return {};
  }
  void present(const Screen& screen, const Damage&) override {
    shown.push_back(screen.rowText(6).find("GUIDE") != std::string::npos ? "guide" : "game");
  }
  void beep(int) override {}

  bool closed = false;
  std::vector<std::string> shown;

 private:
  Typed entries_;
};

TEST(Keys, F1TakesItsPlaceAmongTheKeys) {
  struct Case {
    const char* name;
    Typed typed;
    std::vector<std::string> read;   // what the program's key waits return
    std::vector<std::string> shown;  // presents, in order, with a "read" mark per key read
  };
  const std::vector<Case> cases = {
      {"F1 and a key in one read: the key closes the guide",
       {Request::WaitPage, "1", "2"},
       {"2"},
       {"guide", "game", "read"}},
      {"a key before F1 reaches the program first",
       {"1", Request::WaitPage, "3", "4"},
       {"1", "4"},
       {"read", "guide", "game", "read"}},
      {"F1 closes the guide too",
       {Request::WaitPage, Request::WaitPage, "5"},
       {"5"},
       {"guide", "game", "read"}},
  };
  for (const Case& c : cases) {
    QueueBackend backend(c.typed);
    Console con(backend, kPace);
    const Panel guide{"GUIDE", {}, "", kGuidePlace};
    con.setWait(2, guide);
    std::vector<std::string> read;
    try {
      for (;;) {
        read.push_back(con.waitKey());
        backend.shown.push_back("read");
      }
    } catch (const ProgramEnd&) {
    }
    EXPECT_EQ(read, c.read) << c.name;
    EXPECT_EQ(backend.shown, c.shown) << c.name;
  }
}

std::vector<PaletteIndex> composed(const Screen& screen) {
  std::vector<PaletteIndex> picture(kPlaneWidth * kPlaneHeight);
  screen.compose(std::span<PaletteIndex, kPlaneWidth * kPlaneHeight>(picture));
  return picture;
}

// Once a panel closes, the backend shows the program's screen as it stands: the picture the
// panel covered, with the change the program made just before the panel opened (not yet
// presented then), whether the program waited for a key or was in a delay. The backend
// keeps its picture and redraws only each present's damage, as the window and the page do.
TEST(Panels, TheScreenIsPresentedAgainWhenAPanelCloses) {
  struct Case {
    const char* name;
    const char* request;
    const char* title;
    bool inDelay;
  };
  for (const Case& c : {Case{"key guide at a key wait", kGuideKey, "GUIDE", false},
                        Case{"hint at a key wait", kHintKey, "HINT", false},
                        Case{"key guide in a delay", kGuideKey, "GUIDE", true},
                        Case{"hint in a delay", kHintKey, "HINT", true}}) {
    HeadlessBackend backend;
    std::vector<PaletteIndex> shown(kPlaneWidth * kPlaneHeight);
    bool panelShown = false;
    backend.setPresentWatcher([&](const Screen& screen, const Damage& damage) {
      for (const Rect& area : damage.rects())
        screen.compose(std::span<PaletteIndex, kPlaneWidth * kPlaneHeight>(shown), area);
      for (int row = 0; row < kRows; ++row)
        panelShown = panelShown || screen.rowText(row).find(c.title) != std::string::npos;
    });
    Console con(backend, kPace);
    const Panel guide{"GUIDE", {{"g", "h"}}, "close", kGuidePlace};
    con.setAskedPage([] { return Panel{"HINT", {{"a", "b"}}, "close", kHintPlace}; });
    con.setWait(1, guide);
    con.box({0, 0}, {639, 399}, 1, BoxStyle::Filled);
    int counter = 0;
    con.countPolls(counter, 3'000'000);                    // the picture so far is presented...
    con.box({100, 100}, {300, 200}, 4, BoxStyle::Filled);  // ...and this change not yet
    con.locate(30, 8);
    con.print("PICTURE", LineEnd::No);
    backend.add({c.request});
    backend.type("x");  // closes the panel
    try {
      if (c.inDelay) con.countPolls(counter, 3'000'000);
      con.waitKey();  // the script is used up: the run ends here
      ADD_FAILURE() << c.name << ": the run did not end";
    } catch (const ProgramEnd&) {
    }
    EXPECT_TRUE(panelShown) << c.name;
    EXPECT_TRUE(shown == composed(con.screen())) << c.name;
  }
}

TEST(Present, AtMostOncePerFrameAndOnlyWhenChanged) {
  BurstBackend backend;
  Console con(backend, kPace);
  int counter = 0;
  for (int i = 0; i < 300; ++i) {  // a change every 2 ms for 0.6 s
    con.box({0, 0}, {10, 10}, static_cast<PaletteIndex>(i % 16), BoxStyle::Filled);
    con.countPolls(counter, 29'999);
  }
  EXPECT_GE(backend.presents, 30);
  EXPECT_LE(backend.presents, 38);     // 0.6 s / 16.7 ms = 36 frames
  con.countPolls(counter, 3'000'000);  // the last change shows within a frame...
  const int settled = backend.presents;
  con.countPolls(counter, 3'000'000);  // ...and an unchanged screen is not presented again
  EXPECT_EQ(backend.presents, settled);
}

TEST(Console, EndShowsTheFinalScreenTellsTheBackendAndUnwinds) {
  // What the backend is asked, in order (a backend that cannot unwind holds at the end).
  struct Calls final : Backend {
    std::vector<std::string> calls;
    TimePoint waitEvents(Events&, TimePoint) override { return {}; }
    void present(const Screen&, const Damage&) override { calls.emplace_back("present"); }
    void beep(int) override {}
    void programEnded() override { calls.emplace_back("ended"); }
  } backend;
  Console con(backend, kPace);
  try {
    con.end();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, ProgramEnd::Reason::Quit);
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"present", "ended"}));
    return;
  }
  FAIL();
}

// What a listener is told at the waits: the program's words first, then the screen's new text;
// text erased and printed again unchanged is not new, after a cleared screen it is; rows told
// again are; F3 and F4 tell at once, also over an open panel, which stays open.
TEST(Announcements, WordsScreenAndTellingAgain) {
  struct Step {
    std::function<void(Console&)> act;
    std::vector<std::string> keys;  // typed before the wait
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;  // each ends at a key wait
    std::vector<std::string> told;
  };
  const auto print = [](int column, int row, const char* text) {
    return [=](Console& con) {
      con.locate(column, row);
      con.print(text, LineEnd::No);
    };
  };
  const auto say = [](const char* line) { return [=](Console& con) { con.say(line); }; };
  const auto both = [](const std::function<void(Console&)>& a,
                       const std::function<void(Console&)>& b) {
    return [=](Console& con) {
      a(con);
      b(con);
    };
  };
  const Case cases[] = {
      {"words before the screen",
       {{both(print(1, 1, "prompt"), say("reply")), {}}},
       {"reply\nprompt"}},
      {"erased and shown again unchanged",
       {{print(1, 1, "prompt"), {}}, {both(print(1, 1, "      "), print(1, 1, "prompt")), {}}},
       {"prompt"}},
      {"changed",
       {{print(1, 1, "prompt 1"), {}}, {print(1, 1, "prompt 2"), {}}},
       {"prompt 1", "prompt 2"}},
      {"after a cleared screen",
       {{print(1, 1, "prompt"), {}},
        {both([](Console& con) { con.clearScreen(); }, print(1, 1, "prompt")), {}}},
       {"prompt", "prompt"}},
      {"a row told again",
       {{print(1, 5, "done"), {}},
        {both([](Console& con) { con.tellAgain(5, 5); }, print(1, 5, "done")), {}}},
       {"done", "done"}},
      {"screen not told, words still",
       {{both([](Console& con) { con.tellScreen(false); }, print(1, 1, "counter")), {}},
        {both(say("step"), [](Console& con) { con.tellScreen(true); }), {}}},
       {"step"}},
      {"F3 and F4", {{say("reply"), {kLookKey, kRepeatKey}}}, {"reply", "BOARD", "BOARD"}},
      {"F3 and F4 over the key guide",
       {{say("reply"), {kGuideKey, kLookKey, kRepeatKey, "x"}}},
       {"reply", "GUIDE", "BOARD", "BOARD", "closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessBackend backend;
    Console con(backend, kPace);
    Panel guide{"G", {{"g", ""}}, "c", kGuidePlace};
    guide.said = {"GUIDE"};
    guide.closed = "closed";
    con.setWait(1, guide);
    con.setLook([] { return std::string("BOARD"); });
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      c.steps[i].act(con);
      for (const std::string& key : c.steps[i].keys)
        backend.add({key});
      backend.add({"k"});
      try {
        con.waitKey();
      } catch (const ProgramEnd&) {
        ADD_FAILURE() << "the run ended at step " << i;
      }
    }
    const auto& told = backend.announcements();
    EXPECT_EQ(std::vector<std::string>(told.begin(), told.end()), c.told);
  }
}

// Sleeps as a real front end does, until a deadline or until another thread wakes it or gives
// it an event; for what comes from other threads (a writer's notice, the end asked for).
class SleepingBackend final : public Backend {
 public:
  TimePoint waitEvents(Events& events, TimePoint deadline) override {
    std::unique_lock lock(mutex_);
    waiting_ = deadline;
    changed_.notify_all();
    const auto due = [this] { return woken_ || closed_ || !keys_.empty(); };
    if (deadline == TimePoint::max())
      changed_.wait(lock, due);
    else
      changed_.wait_until(lock, deadline, due);
    waiting_ = kNoWait;
    woken_ = false;
    deliver(keys_, events);
    if (closed_) events.close();
    return Clock::now();
  }
  void wake() override {
    const std::lock_guard lock(mutex_);
    woken_ = true;
    changed_.notify_all();
  }
  void present(const Screen&, const Damage&) override {}
  void beep(int) override {}
  void showNotice(std::string_view line) override {
    const std::lock_guard lock(mutex_);
    notices_.emplace_back(line);
    changed_.notify_all();
  }

  // From another thread.
  void type(std::variant<std::string, Request> entry) {
    const std::lock_guard lock(mutex_);
    keys_.push_back(std::move(entry));
    changed_.notify_all();
  }
  void close() {
    const std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
  }
  // Whether, before a deadline far off, the console came to sleep until after `later`
  // (TimePoint::max(): for an event only).
  bool sleepsPast(TimePoint later) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 30s, [&] { return waiting_ != kNoWait && waiting_ >= later; });
  }
  // Whether, before a deadline far off, `count` notices were shown; then all shown.
  std::vector<std::string> noticesShown(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, 30s, [&] { return notices_.size() >= count; });
    return notices_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  TimePoint waiting_ = kNoWait;  // the deadline of the wait under way
  bool woken_ = false;
  bool closed_ = false;
  Typed keys_;
  std::vector<std::string> notices_;
};

// A writer's notice, posted from its thread while the program waits for a key and nothing
// else happens, reaches the front end before any key does.
TEST(Events, ANoticeFromAWritersThreadReachesTheFrontEndDuringAWait) {
  SleepingBackend backend;
  Console con(backend, kPace);
  std::vector<std::string> shownBeforeTheKey;
  std::thread writer([&] {
    if (backend.sleepsPast(TimePoint::max())) con.notice("could not be kept");
    shownBeforeTheKey = backend.noticesShown(1);
    backend.type("1");
  });
  EXPECT_EQ(con.waitKey(), "1");
  writer.join();
  EXPECT_EQ(shownBeforeTheKey, (std::vector<std::string>{"could not be kept"}));
}

// The end asked for while the program sleeps, whatever it sleeps in, ends it at once.
TEST(Events, ACloseDuringAWaitEndsTheProgram) {
  struct Case {
    const char* name;
    std::function<void(Console&, SleepingBackend&)> wait;
  };
  const Panel guide{"GUIDE", {{"a", ""}}, "close", kGuidePlace};
  const Case cases[] = {
      {"waiting for a key", [](Console& con, SleepingBackend&) { con.waitKey(); }},
      {"in a delay",
       [](Console& con, SleepingBackend&) {
         int counter = 0;
         con.countPolls(counter, 1'000'000);  // an hour at the pace below
       }},
      {"with the key guide open",
       [&guide](Console& con, SleepingBackend& backend) {
         con.setWait(1, guide);
         backend.type(Request::WaitPage);
         con.waitKey();
       }},
  };
  for (const Case& c : cases) {
    SleepingBackend backend;
    Console con(backend, Pace{1'000'000, 1h});
    std::thread user([&backend] {
      if (backend.sleepsPast(Clock::now() + 30min)) backend.close();
    });
    try {
      c.wait(con, backend);
      ADD_FAILURE() << c.name << ": the program went on";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.reason, ProgramEnd::Reason::Closed) << c.name;
    }
    user.join();
  }
}

// Notices are shown at the next event check, ahead of the keys that wait as type-ahead, and the
// keys and requests keep their order among themselves.
TEST(Events, NoticesGoAheadOfTheKeysWaitingAndKeysKeepTheirOrder) {
  struct Burst final : Backend {
    TimePoint waitEvents(Events& events, TimePoint deadline) override {
      if (deadline == TimePoint::max()) events.close();
      if (!sent) {
        events.push("1");
        events.notice("first");
        events.push(Request::Repeat);
        events.push("2");
        events.notice("second");
        sent = true;
      }
      return {};
    }
    void present(const Screen&, const Damage&) override {}
    void beep(int) override {}
    void showNotice(std::string_view line) override {
      log.push_back("notice " + std::string(line));
    }
    void announce(std::string_view lines) override { log.push_back("told " + std::string(lines)); }
    bool sent = false;
    std::vector<std::string> log;
  } backend;
  Console con(backend, kPace);
  const Panel guide;
  con.setWait(1, guide);
  con.say("said");
  backend.log.push_back("key " + con.waitKey());
  backend.log.push_back("key " + con.waitKey());
  EXPECT_EQ(backend.log, (std::vector<std::string>{"told said", "notice first", "notice second",
                                                   "key 1", "told said", "key 2"}));
}

}  // namespace
}  // namespace console

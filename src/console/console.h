// The console runtime the game stands on: the screen model, single-key input with type-ahead,
// the beep, the event poll and the pacing of busy delays, over any Backend.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/announce.h"
#include "console/backend.h"
#include "console/keys.h"
#include "console/screen.h"

namespace console {

// Thrown to end the program; main catches it, shuts the backend down and exits with status 0.
struct ProgramEnd {
  enum class Reason { Quit, Closed };  // the program's own end; window closed or script done
  Reason reason;
};

// What the program is waiting for: the key guide (F1) shows the keys that act there, and the
// hint (F2) is asked for what it says there.
enum class Guide { None, DiscCount, FirstPrompt, Destination, Replay, Paused };
inline constexpr int kGuideKinds = static_cast<int>(Guide::Paused) + 1;

// The texts the console shows for the program, in the program's language: the console has none
// of its own. The key guide: its title, for each kind of wait its lines (each with a line under
// it, which may be empty), and how it closes. The pause mark: what a front end with the visual
// bell shows beside the picture while a replay is paused.
struct GuideLine {
  std::string_view text, under;
};
struct GuideTexts {
  std::string_view title, closing;
  std::array<std::vector<GuideLine>, kGuideKinds> lines;  // by Guide
};
struct ConsoleTexts {
  GuideTexts guide;
  std::string_view pauseMark;
};

// What the hint (F2) shows, made by the program when it is asked for (Console::setHint): a
// title, lines each with a line under it (which may be empty), and how it closes.
struct PanelLine {
  std::string text, under;
};
struct Panel {
  std::string title;
  std::vector<PanelLine> lines;
  std::string closing;
};

class Console {
 public:
  // Every event poll stands for this much program time, so a busy count of
  // kPollsPerStep polls lasts kStepTime of wall time on any machine.
  static constexpr std::int64_t kPollsPerStep = 3'000'001;
  static constexpr std::chrono::milliseconds kStepTime{200};
  // A key poll stands for 1 ms, so a loop of key polls sleeps instead of spinning.
  static constexpr std::int64_t kPollsPerKeyPoll = kPollsPerStep / 200;
  // How often, in polls, events are handled and the clock checked: every 10 ms of program
  // time. Often enough for a prompt window; each check wakes the process, so not more often.
  static constexpr std::int64_t kPollsPerSync = kPollsPerKeyPoll * 10;
  static constexpr std::chrono::microseconds kFrameTime{16'667};
  // Falling further behind the wall clock than this is not caught up (the machine was busy).
  static constexpr std::chrono::milliseconds kMaxLag{50};

  // Borrows the backend, which must outlive the console.
  explicit Console(Backend& backend);

  const Screen& screen() const { return screen_; }

  // The texts to show for the program (borrowed; they must outlive the console). Until they
  // are given, the guide is an empty panel and the pause mark empty.
  void setTexts(const ConsoleTexts& texts) { texts_ = &texts; }

  // Screen operations; each lets pending events be handled first.
  void clearScreen() {
    poll();
    screen_.clear();
  }
  void setWindow(Point first, Point second) {
    poll();
    screen_.setWindow(first, second);
  }
  void box(Point first, Point second, PaletteIndex colour, BoxStyle style,
           Corner corner = Corner::Absolute) {
    poll();
    screen_.box(first, second, colour, style, corner);
  }
  void setTextColour(PaletteIndex colour) {
    poll();
    screen_.setTextColour(colour);
  }
  void locate(int column, int row) {
    poll();
    screen_.locate(column, row);
  }
  void print(std::string_view text, LineEnd end) {
    poll();
    screen_.print(text, end);
  }
  void printNumber(long long number, LineEnd end) { print(numberText(number), end); }

  // A number as the console prints it: a sign place (blank or '-'), the digits, one trailing
  // blank: 6 -> " 6 ", -3 -> "-3 ".
  static std::string numberText(long long number);
  static std::string spaces(int count) { return std::string(count > 0 ? count : 0, ' '); }
  // The one-character text of a character code (13: the Return key's text).
  static std::string character(int code) { return std::string(1, static_cast<char>(code)); }

  void beep() {
    poll();
    backend_.beep();
  }

  // Sleeps in the event loop until a key arrives; returns its key text.
  std::string waitKey();
  // Never waits: the oldest typed key, or the empty text.
  std::string pollKey();
  // True while waitKey() is waiting (for backends and tests that act on what the program does).
  bool waitingForKey() const { return waitingForKey_; }

  // Says what the program waits for from now on. No poll, no change to the screen: the program
  // runs exactly as without it. F1 then shows the guide to those keys over the picture until a
  // key is typed (that key is discarded), with the program held meanwhile; the screen model is
  // not touched, and the picture under the guide comes back exactly.
  void setGuide(Guide guide);
  // What the hint (F2) says at the wait last set by setGuide(), asked for while the program is
  // held, with the program's state as it stands. F2 then shows that panel over the picture
  // exactly as F1 shows the guide; without a source (or before any wait) F2 does nothing.
  using HintSource = std::function<Panel(Guide)>;
  void setHint(HintSource source) { hint_ = std::move(source); }

  // Where presses at picture points (clicks, taps) go: the program's map gives the key each
  // types, which then reaches the program like a typed key. Without a map a press is nothing.
  void setPointerMap(PointerMap map) { keys_.setPointerMap(map); }

  // The program's own words for what its picture shows, in one line, for players who cannot
  // see it: told first at the next wait; a later line replaces one not yet told.
  void describePicture(std::string line) { description_ = std::move(line); }

  // The event poll: handles pending events, presents a changed screen at most once a frame,
  // and keeps program time paced to the wall clock. The fast path is one increment.
  void poll() {
    if (++polls_ >= nextSync_) sync();
  }
  // A busy delay: runs `counter` from 0 to `last` with one event poll per value. Lasts as that
  // loop would, but waits once for its end instead of doing the polls (events that arrive
  // meanwhile are handled at once).
  void countPolls(int& counter, int last);

  // Ends the program: shows the final screen, then unwinds to main. Never returns.
  [[noreturn]] void end();

 private:
  void sync();
  void pump();
  void takeRequests();
  void showGuide();
  void showHint();
  // A panel shown over the picture (the key guide, the hint): its texts are told as it opens.
  void announcePanel(const Screen& shown);
  void holdClosed(TimePoint opened);
  // At a wait (for a key, or between polls for one): tells the backend what the screen says
  // now that it did not at the last wait, then `extra` as a line of its own.
  void announce(std::string_view extra = {});
  void presentIfDue(TimePoint now);
  TimePoint programTime() const;
  void rebase(TimePoint now);

  Backend& backend_;
  Screen screen_;
  KeyBuffer keys_;
  std::int64_t polls_ = 0;
  std::int64_t nextSync_ = kPollsPerSync;
  std::int64_t basePolls_ = 0;  // polls_ at clockBase_
  TimePoint clockBase_;
  TimePoint nextFrame_;
  bool waitingForKey_ = false;
  Guide guide_ = Guide::None;
  const ConsoleTexts* texts_;
  HintSource hint_;
  TextPlane announced_{};  // the text plane as last announced
  std::uint64_t announcedVersion_ = ~std::uint64_t{0};
  std::string description_;  // the program's line about its picture, not yet told
};

}  // namespace console

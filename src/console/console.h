// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The console runtime the game stands on: the screen model, single-key input with type-ahead,
// the beep, the event poll and the pacing of busy delays, over any Backend.
#pragma once

#include <algorithm>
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

// A page shown over the picture, in the program's words (the console has none of its own): a
// title, lines each with a line under it (which may be empty), and how it closes. The key
// guide (F1) is the page the program gives with its wait (Console::setWait); the hint (F2) is
// made by the program when it is asked for (Console::setHint).
struct PanelLine {
  std::string text, under;
};
// Where a panel stands on the text grid, which the program chooses to suit its picture: rows
// `top` to `bottom` (0: as many as its lines need), columns `left` to `right`, its text from
// `textColumn`, with `pad` blank rows above and below its text and between its lines. Its box
// lies a few points outside these cells.
struct PanelPlace {
  int top = 0, bottom = 0, left = 0, right = 0, textColumn = 0, pad = 0;
};
// `said` is what a listener is told as it opens (told instead of its drawn texts, which may
// hold two languages), and `closed` what is told when a key closes it.
struct Panel {
  std::string title;
  std::vector<PanelLine> lines;
  std::string closing;
  PanelPlace place;
  std::vector<std::string> said = {};
  std::string closed = {};
};

// How much program time an event poll stands for, as the program paces it by a busy delay of
// its own: `polls` polls last `time`, so that delay lasts that long on any machine.
struct Pace {
  std::int64_t polls = 0;
  std::chrono::nanoseconds time{};
};

class Console {
 public:
  // A key poll stands for 1 ms, so a loop of key polls sleeps instead of spinning.
  static constexpr std::chrono::milliseconds kKeyPollTime{1};
  // How often events are handled and the clock checked: every 10 ms of program time. Often
  // enough for a prompt window; each check wakes the process, so not more often.
  static constexpr std::chrono::milliseconds kSyncTime{10};
  static constexpr std::chrono::microseconds kFrameTime{16'667};
  // Falling further behind the wall clock than this is not caught up (the machine was busy).
  static constexpr std::chrono::milliseconds kMaxLag{50};

  // Borrows the backend, which must outlive the console. `pace` needs polls and time above 0.
  Console(Backend& backend, Pace pace);

  const Screen& screen() const { return screen_; }

  // Screen operations; each lets pending events be handled first.
  void clearScreen() {
    poll();
    screen_.clear();
    announced_ = textPlane(screen_);  // a cleared screen's texts are all new to a listener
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
    backend_.beep(mostWaitingBeeps_);
  }
  // The most beeps one key of the program can cause. A backend lets as many beeps wait to
  // sound as a full type-ahead of such keys and the key in hand can ask for, and drops more:
  // a flood of keys cannot queue more sound than that. Until it is set, one a key.
  void setMostBeepsPerKey(int beeps) {
    mostWaitingBeeps_ = (static_cast<int>(KeyBuffer::kCapacity) + 1) * std::max(beeps, 1);
  }

  // Sleeps in the event loop until a key arrives; returns its key text.
  std::string waitKey();
  // Never waits: the oldest typed key, or the empty text.
  std::string pollKey();
  // True while waitKey() is waiting (for backends and tests that act on what the program does).
  bool waitingForKey() const { return waitingForKey_; }

  // Says what the program waits for from now on. No poll, no change to the screen: the program
  // runs exactly as without it. `id` is the program's own name for the wait: the console only
  // keeps it (waitId()), for the hint and for tests. F1 then shows `guide` (borrowed: it must
  // stay until the next call) over the picture until a key is typed (that key is discarded),
  // with the program held meanwhile; the screen model is not touched, and the picture under
  // the guide comes back exactly. A `pauseMark` (borrowed likewise) says the player holds the
  // program there (a paused replay): a front end may show it outside the picture (a listener
  // is told the program's own words for the pause).
  void setWait(int id, const Panel& guide, std::string_view pauseMark = {});
  // The id of the wait last set; 0 before any.
  int waitId() const { return waitId_; }
  // What the hint (F2) says at the wait last set, asked for while the program is held, with
  // the program's state (and waitId()) as it stands. F2 then shows that panel over the
  // picture exactly as F1 shows the guide; without a source (or before any wait) F2 does
  // nothing.
  using HintSource = std::function<Panel()>;
  void setHint(HintSource source) { hint_ = std::move(source); }

  // Where presses at picture points (clicks, taps) go: the program's map gives the key each
  // types, which then reaches the program like a typed key. Without a map a press is nothing.
  void setPointerMap(PointerMap map) { keys_.setPointerMap(map); }

  // The program's own words for players who cannot see the picture (a reply to a key, the
  // board in words): told at the next wait, before what the screen says anew, in the order said.
  void say(std::string_view line);
  // While off, what the screen says anew is not told at the waits, only what the program says
  // (it tells its own steps of a long run of changes); what was shown meanwhile counts as told.
  void tellScreen(bool on) { tellScreen_ = on; }
  // The texts on rows `first` to `last` are told at the next wait even if unchanged (a check
  // asked for again).
  void tellAgain(int first, int last);
  // What of the screen is never told (see Unspoken).
  void setUnspoken(Unspoken unspoken) { unspoken_ = std::move(unspoken); }
  // What the board-look key (Request::Look) tells, asked for while the program is held, as
  // the hint is; without a source the key tells nothing. The repeat key (Request::Repeat)
  // tells the last announcement made at a wait (or by the look key) again.
  using LookSource = std::function<std::string()>;
  void setLook(LookSource source) { look_ = std::move(source); }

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
  // How many polls stand for `time` (at least one).
  std::int64_t pollsFor(std::chrono::nanoseconds time) const;
  void sync();
  void pump();
  void takeRequests();
  void showGuide();
  void showHint();
  // A panel shown over the picture (the key guide, the hint): its texts are told as it opens.
  void announcePanel(const Screen& shown, const Panel& panel);
  // F3 (the look source's line) or F4 (the last announcement) told at once.
  void retell(Request request);
  void holdClosed(TimePoint opened, const Panel& panel, const Damage& covered);
  // At a wait (for a key, or between polls for one): tells the backend what the program said
  // since the last wait, then what the screen says now that it did not then.
  void announce();
  void presentIfDue(TimePoint now);
  TimePoint programTime() const;
  void rebase(TimePoint now);

  Backend& backend_;
  Pace pace_;
  std::int64_t pollsPerKeyPoll_;
  std::int64_t pollsPerSync_;
  double nanosPerPoll_;
  Screen screen_;
  KeyBuffer keys_;
  std::int64_t polls_ = 0;
  std::int64_t nextSync_ = pollsPerSync_;
  std::int64_t basePolls_ = 0;  // polls_ at clockBase_
  TimePoint clockBase_;
  TimePoint nextFrame_;
  bool waitingForKey_ = false;
  int waitId_ = 0;
  const Panel* guide_ = nullptr;  // the key guide at the wait last set; null before any
  std::string_view pauseMark_;    // not empty while the program is held
  int mostWaitingBeeps_ = static_cast<int>(KeyBuffer::kCapacity) + 1;
  HintSource hint_;
  TextPlane announced_ = textPlane(screen_);  // the text last told in each cell
  std::uint64_t announcedVersion_ = 0;        // the screen's text version then
  std::string said_;                          // the program's lines not yet told
  std::string lastTold_;                      // for the repeat key
  bool tellScreen_ = true;
  bool tellAgain_ = false;  // rows were set to be told again at the next wait
  Unspoken unspoken_;
  LookSource look_;
};

}  // namespace console

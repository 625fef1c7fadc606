// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Key texts, and the stream of events shared by every backend.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace console {

// Which key a press (a click, a tap) at a picture point types: its key text, or the empty text
// where no key acts. The program supplies it; the console and the backends only pass presses on.
using PointerMap = std::string (*)(Point at);

// The key texts of the keys that have a control character on a console keyboard.
inline const std::string kReturnKey = "\r";  // Return and keypad Enter
inline const std::string kEscapeKey = "\x1b";
inline const std::string kBackSpaceKey = "\b";
inline const std::string kTabKey = "\t";
inline const std::string kDeleteKey = "\x7f";

// Keys that ask the console itself for something. They are no keys of the program's: the
// console takes them from the queue when they come to its front, and the program never sees
// them.
enum class Request {
  WaitPage,   // F1: the page the program gave with its wait
  AskedPage,  // F2: a page the program makes when asked, once the keys typed before are played
  Look,       // F3: the board in words, for a listener
  Repeat,     // F4: the last announcement again
};

// What comes to the console, as one stream: keys typed, presses at picture points and
// requests, which wait here as type-ahead, in the order they came, until the program (or, for
// a request, the console) takes them; the end the user asked for (the window closed, SIGTERM);
// and notices for the player, which a writer posts from any thread. The console takes the end
// and the notices at its next event check, ahead of the keys waiting. Like a console keyboard
// buffer it holds a few keys only: keys beyond that are dropped, and notices beyond
// kNoticesKept drop the oldest (each replaces the one shown before it), so nothing grows
// without bound. Only notice() may be called from a thread other than the console's.
class Events {
 public:
  static constexpr std::size_t kCapacity = 16;
  static constexpr std::size_t kNoticesKept = 8;

  // `wake` ends the front end's wait under way, or its next one: called with each notice.
  explicit Events(std::function<void()> wake = {}) : wake_(std::move(wake)) {}

  void push(std::string key);
  void push(Request request);
  // A press at a picture point joins the queue as the key the pointer map gives there, in its
  // place among the typed keys; where no key acts (or without a map) it is nothing.
  void setPointerMap(PointerMap map) { pointerMap_ = map; }
  void press(Point at);
  // Whether a press there would type a key: for the pointer's shape.
  bool acts(Point at) const { return pointerMap_ != nullptr && !pointerMap_(at).empty(); }
  // The user asked to end the program; it stays asked.
  void close() { closed_ = true; }
  bool closed() const { return closed_; }
  // From any thread: one line for the player outside the picture.
  void notice(std::string line);
  // The notices posted since the last call, oldest first.
  std::vector<std::string> takeNotices();

  // The oldest entry when it is a key, or the empty text when none is waiting or the oldest
  // is a request (the console takes that first).
  std::string pop();
  // The oldest entry when it is a request, which is taken; else nothing is taken.
  std::optional<Request> takeRequest();
  // Takes the oldest entry, key or request.
  void drop();
  // No key or request is waiting.
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string key;
    std::optional<Request> request;  // set: the entry is this request, not a key
  };
  std::deque<Entry> entries_;
  PointerMap pointerMap_ = nullptr;
  bool closed_ = false;
  std::mutex noticesMutex_;  // notices_ alone is shared with other threads
  std::deque<std::string> notices_;
  std::function<void()> wake_;
};

// Splits typed UTF-8 text into key texts, one per character; full-width digits typed through an
// input method become the ASCII digits.
void pushTypedText(std::string_view text, Events& keys);

// Numeric value of a key text: the digit's value, else 0.
int keyValue(std::string_view key);

}  // namespace console

// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Key texts and the type-ahead buffer shared by every backend.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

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

// Keys typed while the program is not reading wait here, in the order typed, requests among
// them. Like a console keyboard buffer it holds a few entries only; entries beyond that are
// dropped, so nothing grows without bound.
class KeyBuffer {
 public:
  static constexpr std::size_t kCapacity = 16;

  void push(std::string key);
  void push(Request request);
  // The oldest entry when it is a key, or the empty text when none is waiting or the oldest
  // is a request (the console takes that first).
  std::string pop();
  // The oldest entry when it is a request, which is taken; else nothing is taken.
  std::optional<Request> takeRequest();
  // Takes the oldest entry, key or request.
  void drop();
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

  // A press at a picture point joins the queue as the key the pointer map gives there, in its
  // place among the typed keys; where no key acts (or without a map) it is nothing.
  void setPointerMap(PointerMap map) { pointerMap_ = map; }
  void press(Point at);
  // Whether a press there would type a key: for the pointer's shape.
  bool acts(Point at) const { return pointerMap_ != nullptr && !pointerMap_(at).empty(); }

 private:
  struct Entry {
    std::string key;
    std::optional<Request> request;  // set: the entry is this request, not a key
  };
  std::deque<Entry> entries_;
  PointerMap pointerMap_ = nullptr;
};

// Splits typed UTF-8 text into key texts, one per character; full-width digits typed through an
// input method become the ASCII digits.
void pushTypedText(std::string_view text, KeyBuffer& keys);

// Numeric value of a key text: the digit's value, else 0.
int keyValue(std::string_view key);

}  // namespace console

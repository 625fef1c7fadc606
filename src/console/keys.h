// Key texts and the type-ahead buffer shared by every backend.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>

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

// Keys typed while the program is not reading wait here. Like a console keyboard buffer it
// holds a few keys only; keys beyond that are dropped, so nothing grows without bound.
class KeyBuffer {
 public:
  static constexpr std::size_t kCapacity = 16;

  void push(std::string key);
  // The oldest key, or the empty text when none is waiting.
  std::string pop();
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }

  // F1: the key guide is asked for. It is no key of the program's: the console shows the
  // guide, and the program never sees it.
  void askGuide() { guideAsked_ = true; }
  bool takeGuideRequest() { return std::exchange(guideAsked_, false); }

  // F2: the hint is asked for. It waits in the queue in its place among the keys (so it sees
  // the keys typed before it played), and is no key of the program's: the console takes it
  // from the front before the program reads a key.
  void askHint() { push(std::string(kHintEntry)); }
  // True (and the entry taken) when the oldest entry is a hint request.
  bool takeHintRequest();
  // A press at a picture point joins the queue as the key the pointer map gives there, in its
  // place among the typed keys; where no key acts (or without a map) it is nothing.
  void setPointerMap(PointerMap map) { pointerMap_ = map; }
  void press(Point at);
  // Whether a press there would type a key: for the pointer's shape.
  bool acts(Point at) const { return pointerMap_ != nullptr && !pointerMap_(at).empty(); }

 private:
  // The hint's entry: no key text holds a NUL.
  static constexpr std::string_view kHintEntry{"\0F2", 3};

  std::deque<std::string> keys_;
  bool guideAsked_ = false;
  PointerMap pointerMap_ = nullptr;
};

// Splits typed UTF-8 text into key texts, one per character; full-width digits typed through an
// input method become the ASCII digits.
void pushTypedText(std::string_view text, KeyBuffer& keys);

// Numeric value of a key text: the digit's value, else 0.
int keyValue(std::string_view key);

}  // namespace console

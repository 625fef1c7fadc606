// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Key presses from the bytes a terminal in raw mode sends. Pure, so every sequence is testable
// without a terminal.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "console/keys.h"

namespace console {

// Turns bytes read from a terminal in raw mode into key texts. Return arrives as CR or LF,
// BackSpace as BS or DEL, Tab as HT, Delete as the sequence ESC [ 3 ~; another escape sequence
// (arrows, function keys) is one key press that gives no character; F1 is the key guide's
// request. Escape is an ESC that no sequence follows: another key after it (the next key typed
// quickly, or one with Alt) gives Escape and then that key, and a lone ESC is Escape once the
// reader gives up waiting for more (see expire()). A sequence the reader gave up on is never
// typed: should its rest come after all, however late and in however many pieces, that is
// dropped too (after a lone Escape, a '[' or 'O' and what follows it up to a letter, '~' or
// '$'). A byte no key's sequence holds (Ctrl+C, Return, a space...) ends an unfinished
// sequence, which is dropped, and counts on its own. Bytes that are no UTF-8 are dropped; so is
// a character left unfinished when the reader gives up waiting.
class TerminalKeyDecoder {
 public:
  // Returns false when Ctrl+C was typed.
  bool feed(std::string_view bytes, Events& keys);
  // Whether Ctrl+Z was typed since the last call: the user asks to suspend the program.
  bool takeSuspend() { return std::exchange(suspend_, false); }
  // True while the start of a sequence (perhaps a lone Escape) or of a character waits for
  // its rest.
  bool waiting() const { return !pending_.empty() && !expired_; }
  // Nothing more came: a lone ESC was the Escape key, an unfinished sequence or character is
  // dropped.
  void expire(Events& keys);

 private:
  std::string pending_;   // an escape sequence or UTF-8 character split across reads
  bool expired_ = false;  // pending_ is a sequence's start the reader gave up on
  bool suspend_ = false;
};

}  // namespace console

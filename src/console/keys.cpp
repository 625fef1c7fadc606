// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/keys.h"

#include <iterator>

#include "console/utf8.h"

namespace console {

void Events::push(std::string key) {
  if (entries_.size() < kCapacity) entries_.push_back({std::move(key), std::nullopt});
}

void Events::push(Request request) {
  if (entries_.size() < kCapacity) entries_.push_back({{}, request});
}

std::string Events::pop() {
  // A request at the front hides the keys behind it: this returns the empty text until
  // takeRequest() or drop() removes it.
  if (entries_.empty() || entries_.front().request) return {};
  std::string key = std::move(entries_.front().key);
  entries_.pop_front();
  return key;
}

std::optional<Request> Events::takeRequest() {
  if (entries_.empty() || !entries_.front().request) return std::nullopt;
  const Request request = *entries_.front().request;
  entries_.pop_front();
  return request;
}

void Events::drop() {
  if (!entries_.empty()) entries_.pop_front();
}

void Events::press(Point at) {
  if (pointerMap_ == nullptr) return;
  std::string key = pointerMap_(at);
  // An empty text is not queued here, as pop() uses it to say that no key is waiting.
  if (!key.empty()) push(std::move(key));
}

void Events::notice(std::string line) {
  {
    const std::lock_guard lock(noticesMutex_);
    if (notices_.size() == kNoticesKept) notices_.pop_front();
    notices_.push_back(std::move(line));
  }
  // Called with the lock released, so a wake that leads straight to takeNotices() does not block
  // on the mutex.
  if (wake_) wake_();
}

std::vector<std::string> Events::takeNotices() {
  const std::lock_guard lock(noticesMutex_);
  std::vector<std::string> taken(std::make_move_iterator(notices_.begin()),
                                 std::make_move_iterator(notices_.end()));
  notices_.clear();
  return taken;
}

void pushTypedText(std::string_view text, Events& keys) {
  while (!text.empty()) {
    const char32_t code = popCodePoint(text);
    if (code < 0x20 || code == 0x7F) continue;  // control characters are not key presses
    if (code >= U'０' && code <= U'９') {
      // A full-width 7 lies 7 past the full-width 0, so it becomes the one-byte text "7", which
      // keyValue() can read.
      keys.push(std::string(1, static_cast<char>('0' + (code - U'０'))));
    } else {
      keys.push(encodeUtf8(code));
    }
  }
}

int keyValue(std::string_view key) {
  // The key "0" and a longer text such as "12" both give 0, so the result alone does not tell them
  // apart.
  return key.size() == 1 && key[0] >= '0' && key[0] <= '9' ? key[0] - '0' : 0;
}

}  // namespace console

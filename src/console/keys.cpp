// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/keys.h"

#include "console/utf8.h"

namespace console {

void KeyBuffer::push(std::string key) {
  if (entries_.size() < kCapacity) entries_.push_back({std::move(key), std::nullopt});
}

void KeyBuffer::push(Request request) {
  if (entries_.size() < kCapacity) entries_.push_back({{}, request});
}

std::string KeyBuffer::pop() {
  if (entries_.empty() || entries_.front().request) return {};
  std::string key = std::move(entries_.front().key);
  entries_.pop_front();
  return key;
}

std::optional<Request> KeyBuffer::takeRequest() {
  if (entries_.empty() || !entries_.front().request) return std::nullopt;
  const Request request = *entries_.front().request;
  entries_.pop_front();
  return request;
}

void KeyBuffer::drop() {
  if (!entries_.empty()) entries_.pop_front();
}

void KeyBuffer::press(Point at) {
  if (pointerMap_ == nullptr) return;
  std::string key = pointerMap_(at);
  if (!key.empty()) push(std::move(key));
}

void pushTypedText(std::string_view text, KeyBuffer& keys) {
  while (!text.empty()) {
    const char32_t code = popCodePoint(text);
    if (code < 0x20 || code == 0x7F) continue;  // control characters are not key presses
    if (code >= U'０' && code <= U'９') {
      keys.push(std::string(1, static_cast<char>('0' + (code - U'０'))));
    } else {
      keys.push(encodeUtf8(code));
    }
  }
}

int keyValue(std::string_view key) {
  return key.size() == 1 && key[0] >= '0' && key[0] <= '9' ? key[0] - '0' : 0;
}

}  // namespace console

// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/terminal/terminal_keys.h"

#include <array>
#include <cstddef>
#include <variant>

namespace console {

namespace {

// What a key gives: its key text, or a request to the console.
using Gives = std::variant<const std::string*, Request>;

void give(const Gives& gives, Events& keys) {
  if (const auto* key = std::get_if<const std::string*>(&gives)) {
    keys.push(**key);
  } else {
    keys.push(std::get<Request>(gives));
  }
}

// The control bytes that are keys; the others give no character. Ctrl+C and Ctrl+Z are no keys
// but requests to the program (see feed()).
struct ControlKey {
  char byte;
  const std::string* key;
};
const std::array<ControlKey, 5> kControlKeys = {{
    {'\r', &kReturnKey},
    {'\n', &kReturnKey},
    {'\b', &kBackSpaceKey},  // terminals send either for BackSpace
    {'\x7f', &kBackSpaceKey},
    {'\t', &kTabKey},
}};
constexpr char kCtrlC = '\x03';
constexpr char kCtrlZ = '\x1a';
constexpr char kEsc = '\x1b';

// The escape sequences that mean something; any other is one key without a character.
struct SequenceKey {
  std::string_view bytes;
  Gives gives;
};
const std::array<SequenceKey, 13> kSequenceKeys = {{
    {"\x1b[3~", &kDeleteKey},
    // F1 as xterm and its kin, rxvt, and the Linux console send it.
    {"\x1bOP", Request::WaitPage},
    {"\x1b[11~", Request::WaitPage},
    {"\x1b[[A", Request::WaitPage},
    // F2, the hint, likewise.
    {"\x1bOQ", Request::AskedPage},
    {"\x1b[12~", Request::AskedPage},
    {"\x1b[[B", Request::AskedPage},
    // F3 and F4, the board and the last announcement told again, likewise.
    {"\x1bOR", Request::Look},
    {"\x1b[13~", Request::Look},
    {"\x1b[[C", Request::Look},
    {"\x1bOS", Request::Repeat},
    {"\x1b[14~", Request::Repeat},
    {"\x1b[[D", Request::Repeat},
}};

// Each decoder below reads the front of `bytes`, pushes what it finds and returns how many
// bytes it used, or 0 when what they begin may still be completed by the next read.

// A control byte other than ESC, Ctrl+C and Ctrl+Z.
std::size_t decodeControl(char byte, Events& keys) {
  for (const ControlKey& control : kControlKeys) {
    if (control.byte == byte) {
      keys.push(*control.key);
      break;
    }
  }
  return 1;
}

// How a byte of an escape sequence after its introducer (ESC [ or ESC O) goes on with it.
enum class InSequence { Parameter, Final, Foreign };
InSequence inSequence(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  if (code >= 0x30 && code <= 0x3F) return InSequence::Parameter;
  // rxvt ends its shifted keys with '$'; no key a terminal sends has other intermediates.
  if ((code >= 0x40 && code <= 0x7E) || byte == '$') return InSequence::Final;
  return InSequence::Foreign;
}

// No key's sequence has more parameter bytes than this: a longer run is no key's, and ends
// there, so that a sequence begun by mistake (Alt+[) does not take the digits typed after it.
constexpr std::size_t kMostParameters = 16;

// How the sequence that `bytes` begins (ESC [ or ESC O) ends: its length through its final
// byte; or 0 while that has not come; or, as `cut`, the length of the part before a byte that
// no key's sequence holds (a control byte such as Ctrl+C or Return, a space, a non-ASCII
// byte), which is then a key of its own.
std::size_t sequenceLength(std::string_view bytes, bool& cut) {
  cut = false;
  std::size_t end = 2;
  if (bytes[1] == '[' && end < bytes.size() && bytes[end] == '[')
    ++end;  // the Linux console's F1-F5
  for (; end < bytes.size(); ++end) {
    const InSequence kind = inSequence(bytes[end]);
    if (kind == InSequence::Final) return end + 1;
    if (kind == InSequence::Foreign || end - 2 >= kMostParameters) {
      cut = true;
      return end;
    }
  }
  return 0;
}

// An ESC: the start of a sequence, or Escape. `expired`: this ESC was read before a pause
// longer than the reader waits, so it was already given as Escape (when alone) or dropped (when
// a sequence had begun), and what follows it now is the rest of that sequence, to be dropped.
std::size_t decodeEscape(std::string_view bytes, bool expired, Events& keys) {
  if (bytes.size() == 1) return 0;  // maybe the start of a sequence still on its way
  if (bytes[1] != '[' && bytes[1] != 'O') {
    // No sequence follows: Escape was pressed, and then another key (also Escape, or a key
    // typed quickly after it, or a key with Alt, which terminals send the same way).
    if (!expired) keys.push(kEscapeKey);
    return 1;
  }
  bool cut = false;
  const std::size_t length = sequenceLength(bytes, cut);
  if (length == 0 || cut || expired) return length;
  const std::string_view sequence = bytes.substr(0, length);
  for (const SequenceKey& known : kSequenceKeys) {
    if (known.bytes == sequence) {
      give(known.gives, keys);
      break;
    }
  }
  return length;
}

// The length of the UTF-8 character a byte starts, or 0 for a byte no character starts with
// (a continuation byte, an overlong lead, a lead past U+10FFFF).
std::size_t characterLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF5) return 4;
  return 0;
}

// Whether `byte` may follow `lead` at position `index` of a character: a continuation byte,
// and after the lead one that makes no overlong form, surrogate or code past U+10FFFF.
bool continues(unsigned char lead, std::size_t index, unsigned char byte) {
  if ((byte & 0xC0) != 0x80) return false;
  if (index != 1) return true;
  if (lead == 0xE0) return byte >= 0xA0;
  if (lead == 0xED) return byte < 0xA0;
  if (lead == 0xF0) return byte >= 0x90;
  if (lead == 0xF4) return byte < 0x90;
  return true;
}

// One UTF-8 character. Bytes that make no character are dropped, and the next byte that cannot
// continue one starts afresh.
std::size_t decodeCharacter(std::string_view bytes, Events& keys) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const std::size_t length = characterLength(lead);
  std::size_t got = 1;
  while (got < length && got < bytes.size() &&
         continues(lead, got, static_cast<unsigned char>(bytes[got]))) {
    ++got;
  }
  if (got == length) {
    pushTypedText(bytes.substr(0, length), keys);
  } else if (length > 0 && got == bytes.size()) {
    return 0;
  }
  return got;
}

// Hands the front of `bytes` to the decoder for what it begins.
std::size_t decode(std::string_view bytes, bool expired, Events& keys) {
  const char byte = bytes.front();
  if (byte == kEsc) return decodeEscape(bytes, expired, keys);
  if (static_cast<unsigned char>(byte) < 0x20 || byte == '\x7f') return decodeControl(byte, keys);
  return decodeCharacter(bytes, keys);
}

}  // namespace

bool TerminalKeyDecoder::feed(std::string_view bytes, Events& keys) {
  const std::string data = pending_ + std::string(bytes);
  pending_.clear();
  bool expired = std::exchange(expired_, false);  // only the front of data can have expired
  for (std::string_view rest = data; !rest.empty(); expired = false) {
    if (rest.front() == kCtrlC) return false;
    if (rest.front() == kCtrlZ) suspend_ = true;
    const std::size_t used = decode(rest, expired, keys);
    if (used == 0) {
      pending_ = rest;  // the rest of it may come with the next read
      expired_ = expired;
      break;
    }
    rest.remove_prefix(used);
  }
  return true;
}

void TerminalKeyDecoder::expire(Events& keys) {
  if (expired_) return;
  if (pending_ == kEscapeKey) keys.push(kEscapeKey);
  // The start of a sequence stays, so that its rest, should it come after all, is known as
  // such and dropped rather than typed; a character's rest is dropped as it is, since bytes
  // that continue a character start none.
  if (!pending_.empty() && pending_.front() == kEsc) {
    expired_ = true;
  } else {
    pending_.clear();
  }
}

}  // namespace console

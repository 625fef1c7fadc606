// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/utf8.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>

namespace console {

// Needs a non-empty `text`, since the lead byte is read unchecked. The lead byte's high bits give
// the length, and each continuation byte adds six bits. A bad lead, a cut-off sequence or a wrong
// continuation byte removes one byte only, so a valid character right after it is still found.
char32_t popCodePoint(std::string_view& text) {
  constexpr char32_t kReplacement = 0xFFFD;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(0);
  std::size_t length = 0;
  char32_t code = 0;
  if (lead < 0x80) {
    length = 1;
    code = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    code = lead & 0x07;
  } else {
    text.remove_prefix(1);
    return kReplacement;
  }
  if (text.size() < length) {
    text.remove_prefix(1);
    return kReplacement;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      text.remove_prefix(1);
      return kReplacement;
    }
    code = (code << 6) | (byte(i) & 0x3F);
  }
  text.remove_prefix(length);
  // Smallest code that needs each length, indexed by length. C0 80 decodes to 0, below 0x80, and
  // is refused as overlong; ED A0 80 gives the surrogate 0xD800. These sequences have already been
  // removed whole, unlike the failures above.
  static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return kReplacement;
  }
  return code;
}

// U+20AC takes the three-byte branch: E2, 82, AC.
std::string encodeUtf8(char32_t code) {
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

namespace {

// "utf8", "UTF-8", "Utf_8": the same set.
bool isUtf8(std::string_view name) {
  std::string plain;
  for (const char c : name) {
    // Lowers ASCII letters by hand, so the result does not depend on the locale in force.
    if (c != '-' && c != '_') plain += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return plain == "utf8";
}

}  // namespace

std::string localeCharacterSet() {
  // Also switches the process's LC_CTYPE to the environment's locale, which nl_langinfo then
  // reads.
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    const std::string codeset = nl_langinfo(CODESET);
    // The C library's name for plain ASCII, as the C locale reports it.
    if (codeset == "ANSI_X3.4-1968") return {};
    return isUtf8(codeset) ? "UTF-8" : codeset;
  }
  // Not installed: the name it was asked by.
  std::string_view name;
  // In order of precedence; a variable set to an empty string counts as unset.
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') {
      name = value;
      break;
    }
  }
  if (name.empty() || name == "C" || name == "POSIX") return {};
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return {};
  // Drops a modifier such as "@euro". Without an '@', find gives npos and the huge count is
  // clamped to the end of the name.
  const std::string_view codeset = name.substr(dot + 1, name.find('@', dot) - dot - 1);
  return isUtf8(codeset) ? "UTF-8" : std::string(codeset);
}

std::string quoted(std::string_view text, std::size_t most) {
  std::string out = "'";
  for (std::size_t count = 0; !text.empty(); ++count) {
    // Tested only while text remains, so exactly `most` characters get no "...".
    if (count == most) {
      out += "...";
      break;
    }
    const std::string_view before = text;
    const char32_t code = popCodePoint(text);
    // A real U+FFFD in the text arrives as EF BF BD and is printed as it is; any other source of
    // 0xFFFD is a decoding failure.
    const bool malformed = code == 0xFFFD && before.substr(0, 3) != "\xEF\xBF\xBD";
    if (code == '\n') {
      out += "\\n";
    } else if (code == '\t') {
      out += "\\t";
    } else if (malformed || code < 0x20 || (code >= 0x7F && code < 0xA0)) {
      static constexpr char kHex[] = "0123456789abcdef";
      // Below 0x100 either way, so two hex digits are enough.
      const unsigned byte = malformed ? static_cast<unsigned char>(before[0]) : code;
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
      // Goes back to just after the first byte, as the decoder may have removed a whole sequence:
      // C0 80 shows as \xc0\x80, counted as two characters.
      if (malformed) text = before.substr(1);  // each of its bytes shown, one at a time
    } else {
      out += encodeUtf8(code);
    }
  }
  return out + "'";
}

}  // namespace console

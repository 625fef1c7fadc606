// UTF-8 decoding and encoding of single characters.
#pragma once

#include <string>
#include <string_view>

namespace console {

// Decodes the character at the front of `text` and removes it; malformed bytes decode to U+FFFD
// one byte at a time, so any input makes progress.
char32_t popCodePoint(std::string_view& text);

std::string encodeUtf8(char32_t code);

}  // namespace console

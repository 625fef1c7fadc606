// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// UTF-8 decoding and encoding of single characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// Decodes the character at the front of `text` and removes it; malformed bytes decode to U+FFFD
// one byte at a time, so any input makes progress.
char32_t popCodePoint(std::string_view& text);

std::string encodeUtf8(char32_t code);

// `text` as a one-line message shows it: in single quotes, with control characters and bytes
// that are no UTF-8 written as escapes (\n, \x1b), and cut after `most` characters with "...",
// so that no outside text can break the line, colour the terminal or flood it.
std::string quoted(std::string_view text, std::size_t most = 100);

// The character set of the locale the environment sets for LC_CTYPE (LC_ALL, LC_CTYPE, LANG):
// the C library's own answer when that locale is installed, else what its name says
// ("ja_JP.eucJP" is EUC-JP whether installed or not). "UTF-8" is given as such; "" for the C
// locale and for a name that names no set; the name's own spelling for others.
std::string localeCharacterSet();

}  // namespace console

// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Turns a GNU Unifont .hex file into a C++ source holding the glyphs the game can show.
//
// Usage: fontgen INPUT.hex OUTPUT.cpp DEPFILE INCLUDE_ROOT SOURCE...
// Each input line is "CODEPOINT:BITMAP", 32 hex digits for an 8x16 glyph, 64 for 16x16.
// Every text the game draws is a literal in its sources, so the table holds the characters of
// the string and character literals of SOURCE... (and of the headers they include with quotes,
// found under INCLUDE_ROOT or beside the file), plus printable ASCII, the full-width digits and
// U+FFFD: a few hundred glyphs instead of the font's tens of thousands. DEPFILE names every file
// read, so a text changed in any of them makes the table again. A character of a literal that the
// font lacks stops the build.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool readFile(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Decodes one UTF-8 character at `i` and steps past it; malformed bytes give 0.
char32_t decodeUtf8(const std::string& s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i++]);
  int more = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : 3;
  char32_t code = more == 0 ? lead : lead & (0x3F >> more);
  for (; more > 0; --more) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return code;
}

bool identifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The identifier (or number) that ends just before `end`.
std::string wordBefore(const std::string& s, std::size_t end) {
  std::size_t begin = end;
  while (begin > 0 && identifierChar(s[begin - 1]))
    --begin;
  return s.substr(begin, end - begin);
}

// Adds the characters of the literals of C++ source `s` to `codes`; comments are passed over.
// Returns the quoted #include paths met.
std::vector<std::string> scanLiterals(const std::string& s, std::set<char32_t>& codes) {
  std::vector<std::string> includes;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s.compare(i, 2, "//") == 0) {
      i = s.find('\n', i);
      if (i == std::string::npos) break;
    } else if (s.compare(i, 2, "/*") == 0) {
      i = s.find("*/", i + 2);
      if (i == std::string::npos) break;
      i += 2;
    } else if (s[i] == '"' || s[i] == '\'') {
      const char quote = s[i];
      const std::string prefix = wordBefore(s, i);
      if (quote == '\'' &&
          !(prefix.empty() || prefix == "u8" || prefix == "u" || prefix == "U" || prefix == "L")) {
        ++i;  // a digit separator: 1'000
        continue;
      }
      if (quote == '"' && !prefix.empty() && prefix.back() == 'R') {
        const std::size_t open = s.find('(', i);
        if (open == std::string::npos) break;
        const std::string close = ")" + s.substr(i + 1, open - i - 1) + "\"";
        const std::size_t end = s.find(close, open);
        if (end == std::string::npos) break;
        for (std::size_t j = open + 1; j < end;)
          codes.insert(decodeUtf8(s, j));
        i = end + close.size();
        continue;
      }
      const std::size_t open = i;
      for (++i; i < s.size() && s[i] != quote && s[i] != '\n';) {
        if (s[i] == '\\' && i + 1 < s.size()) {
          const char kind = s[i + 1];
          if (kind == 'u' || kind == 'U') {
            const std::size_t digits = kind == 'u' ? 4 : 8;
            codes.insert(static_cast<char32_t>(std::stoul(s.substr(i + 2, digits), nullptr, 16)));
            i += 2 + digits;
          } else {
            i += 2;  // the other escapes stand for ASCII, which the table holds anyway
          }
          continue;
        }
        codes.insert(decodeUtf8(s, i));
      }
      // A quoted #include: the literal follows "#include" on its line.
      const std::size_t lineEnd = s.rfind('\n', open);
      const std::size_t lineStart = lineEnd == std::string::npos ? 0 : lineEnd + 1;
      if (s.substr(lineStart, open - lineStart).find("#include") != std::string::npos)
        includes.push_back(s.substr(open + 1, i - open - 1));
      ++i;
    } else {
      ++i;
    }
  }
  return includes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: fontgen INPUT.hex OUTPUT.cpp DEPFILE INCLUDE_ROOT SOURCE...\n";
    return 2;
  }
  const fs::path includeRoot = argv[4];
  std::set<char32_t> wanted;
  for (char32_t code = 0x20; code <= 0x7E; ++code)
    wanted.insert(code);
  for (char32_t code = U'０'; code <= U'９'; ++code)
    wanted.insert(code);
  wanted.insert(0xFFFD);  // what malformed UTF-8 decodes to

  // The sources and every header they include, each read once.
  std::vector<fs::path> pending(argv + 5, argv + argc);
  std::set<fs::path> read;
  std::set<char32_t> found;
  while (!pending.empty()) {
    const fs::path path = pending.back();
    pending.pop_back();
    if (!read.insert(path).second) continue;
    std::string text;
    if (!readFile(path, text)) {
      std::cerr << "fontgen: cannot read " << path << "\n";
      return 1;
    }
    for (const std::string& include : scanLiterals(text, found)) {
      for (const fs::path& header : {includeRoot / include, path.parent_path() / include}) {
        if (fs::exists(header)) {
          pending.push_back(header.lexically_normal());
          break;
        }
      }
    }
  }
  for (const char32_t code : found) {
    if (code >= 0x20 && code != 0x7F) wanted.insert(code);  // control characters draw nothing
  }

  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "fontgen: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::string out;
  out +=
      "// Generated by tools/fontgen.cpp from GNU Unifont (unifont_jp.hex). Do not edit.\n"
      "#include \"console/font_data.h\"\n\n"
      "namespace console::font_data {\n\n"
      "const Glyph kGlyphs[] = {\n";
  std::size_t count = 0;
  char32_t previous = 0;
  std::string line;
  char buffer[64];
  while (std::getline(in, line)) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const char32_t code = static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16));
    if (count > 0 && code <= previous) {
      std::cerr << "fontgen: input not sorted at U+" << std::hex << static_cast<unsigned>(code)
                << "\n";
      return 1;
    }
    previous = code;
    if (wanted.erase(code) == 0) continue;
    const std::string bits = line.substr(colon + 1);
    const bool wide = bits.size() == 64;
    if (!wide && bits.size() != 32) {
      std::cerr << "fontgen: bad bitmap for U+" << std::hex << static_cast<unsigned>(code) << "\n";
      return 1;
    }
    std::snprintf(buffer, sizeof buffer, "{0x%04X,%d,{", static_cast<unsigned>(code), wide);
    out += buffer;
    const std::size_t digits = wide ? 4 : 2;
    for (int row = 0; row < 16; ++row) {
      unsigned value =
          static_cast<unsigned>(std::stoul(bits.substr(row * digits, digits), nullptr, 16));
      if (!wide) value <<= 8;  // narrow glyphs sit in the high byte: bit 15 is the leftmost pixel
      std::snprintf(buffer, sizeof buffer, "0x%X%s", value, row < 15 ? "," : "");
      out += buffer;
    }
    out += "}},\n";
    ++count;
  }
  if (!wanted.empty()) {
    std::cerr << "fontgen: " << argv[1] << " has no glyph for";
    for (const char32_t code : wanted)
      std::cerr << " U+" << std::hex << static_cast<unsigned>(code);
    std::cerr << ", which the game's texts use\n";
    return 1;
  }
  out += "};\n\nconst std::size_t kGlyphCount = " + std::to_string(count) +
         ";\n\n}  // namespace console::font_data\n";
  std::ofstream file(argv[2], std::ios::binary);
  file << out;
  std::ofstream depfile(argv[3], std::ios::binary);
  depfile << argv[2] << ":";
  for (const fs::path& path : read)
    depfile << " \\\n  " << path.string();
  depfile << "\n";
  if (!file || !depfile) {
    std::cerr << "fontgen: cannot write " << argv[2] << " or " << argv[3] << "\n";
    return 1;
  }
  return 0;
}

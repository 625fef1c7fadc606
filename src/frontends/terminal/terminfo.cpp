// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/terminal/terminfo.h"

// Kept apart: terminfo's header defines macros (columns, lines...) that clash with any code.
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "console/utf8.h"

namespace console {

namespace {

std::string capability(const char* name) {
  char* value = tigetstr(name);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): tigetstr's own "not a string capability"
  return value == nullptr || value == reinterpret_cast<char*>(-1) ? std::string() : value;
}

// A terminfo string as the terminal is to get it: its padding ("$<50>") done by tputs, which
// gives pad characters or nothing, never the text.
std::string* output = nullptr;
int collect(int c) {
  output->push_back(static_cast<char>(c));
  return c;
}
std::string padded(const std::string& value) {
  std::string out;
  output = &out;
  if (!value.empty()) tputs(value.c_str(), 1, collect);
  output = nullptr;
  return out;
}

// A terminfo string with its parameters, as the terminal gets it but without pad characters.
std::string sent(const std::string& value, long first, long second = 0) {
  std::string out = padded(tparm(value.c_str(), first, second));
  out.erase(std::remove(out.begin(), out.end(), '\0'), out.end());
  return out;
}

// The frame is drawn with ANSI sequences (cursor placing, colours): a terminal whose own
// differ would show garbage.
bool takesAnsi(int colours) {
  const std::string cup = capability("cup"), setaf = capability("setaf");
  if (sent(cup, 4, 9) != "\x1b[5;10H") return false;
  if (setaf.empty() || sent(setaf, 1) != "\x1b[31m") return false;
  return colours < 256 || sent(setaf, 100) == "\x1b[38;5;100m";
}

// Splits terminfo's flash at its first delay ("$<100/>"): what turns it on, and what turns it
// off again once the delay is over. Without a delay the whole of it is the flash.
void splitFlash(const std::string& flash, TerminalCapabilities& out) {
  std::string parts[2];
  int part = 0;
  for (std::size_t i = 0; i < flash.size(); ++i) {
    if (flash.compare(i, 2, "$<") == 0 && flash.find('>', i) != std::string::npos) {
      i = flash.find('>', i);
      part = 1;
      continue;
    }
    parts[part] += flash[i];
  }
  out.flashOn = padded(parts[0]);
  out.flashOff = padded(parts[1]);
}

}  // namespace

std::string readTerminfo(TerminalCapabilities& out) {
  const char* term = std::getenv("TERM");
  const std::string name =
      term != nullptr && term[0] != '\0' ? console::quoted(term, 40) : std::string("(unset)");
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != 0) {
    return status == 0 ? "the terminal TERM=" + name + " is unknown to terminfo"
                       : "no terminfo database to look the terminal TERM=" + name + " up in";
  }
  const bool addressable = !capability("cup").empty();
  const int colours = tigetnum("colors");
  const bool ansi = addressable && colours >= 8 && takesAnsi(colours);
  out.enter =
      padded(capability("smcup")) + padded(capability("civis")) + padded(capability("clear"));
  out.leave = "\x1b[0m" + padded(capability("clear")) + padded(capability("cnorm")) +
              padded(capability("rmcup"));
  if (const std::string flash = capability("flash"); !flash.empty()) splitFlash(flash, out);
  del_curterm(cur_term);
  if (!addressable) return "the terminal TERM=" + name + " cannot place the cursor";
  if (colours < 8) return "the terminal TERM=" + name + " shows no colours";
  if (!ansi)
    return "the terminal TERM=" + name + " places the cursor or sets colours otherwise than " +
           "ANSI terminals do, as the game draws";
  const char* colourTerm = std::getenv("COLORTERM");
  if (colourTerm != nullptr &&
      (std::strcmp(colourTerm, "truecolor") == 0 || std::strcmp(colourTerm, "24bit") == 0)) {
    out.mode = ColourMode::TrueColour;
  } else {
    out.mode = colours >= 256 ? ColourMode::Cube256 : ColourMode::Ansi16;
  }
  return {};
}

}  // namespace console

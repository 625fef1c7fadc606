// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/terminal/terminfo.h"

// Kept apart: terminfo's header defines macros (columns, lines...) that clash with any code.
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "console/utf8.h"

namespace console {

namespace {

// A terminfo entry with this many colours takes them as 0xRRGGBB (xterm-direct and its kin).
constexpr int kDirectColours = 1 << 24;
// ncurses looks up no longer name (measured with Debian 12's ncurses 6.4: 513 characters give
// the same answer as a missing database).
constexpr std::size_t kLongestName = 512;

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

// Whether `sent` is one of the forms an ANSI terminal takes.
bool oneOf(const std::string& sent, std::initializer_list<const char*> forms) {
  return std::any_of(forms.begin(), forms.end(),
                     [&sent](const char* form) { return sent == form; });
}

// The frame is drawn with ANSI sequences (cursor placing, colours): a terminal whose own
// differ would show garbage. terminfo writes the same colour in several ANSI forms (xterm's
// 31, rxvt-unicode's 38;5;1, the direct-colour entries' colons), all of which these take.
bool takesAnsi(int colours) {
  const std::string cup = capability("cup"), setaf = capability("setaf");
  if (sent(cup, 4, 9) != "\x1b[5;10H") return false;
  if (setaf.empty() || !oneOf(sent(setaf, 1), {"\x1b[31m", "\x1b[38;5;1m", "\x1b[38:5:1m"}))
    return false;
  if (colours >= kDirectColours) {  // setaf takes a colour as 0xRRGGBB
    return oneOf(sent(setaf, 100),
                 {"\x1b[38;2;0;0;100m", "\x1b[38:2::0:0:100m", "\x1b[38:2:0:0:100m"});
  }
  return colours < 256 || oneOf(sent(setaf, 100), {"\x1b[38;5;100m", "\x1b[38:5:100m"});
}

// setupterm, with what ncurses writes on standard error meanwhile (its warnings about a
// damaged entry) taken from it: the one line the game writes names the cause instead.
int lookUp(int& status, std::string& warning) {
  int pipeEnds[2];
  const int savedError = dup(STDERR_FILENO);
  const bool caught = savedError >= 0 && pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC) == 0;
  if (caught) dup2(pipeEnds[1], STDERR_FILENO);  // a warning past the pipe's room is lost
  const int result = setupterm(nullptr, STDOUT_FILENO, &status);
  if (caught) {
    dup2(savedError, STDERR_FILENO);
    close(pipeEnds[1]);
    char buffer[512];
    const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
    if (n > 0) warning.assign(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
  }
  if (savedError >= 0) close(savedError);
  // "FILE, line 0, col 0: what": only the what.
  if (const std::size_t colon = warning.rfind(": "); colon != std::string::npos)
    warning.erase(0, colon + 2);
  while (!warning.empty() && (warning.back() == '\n' || warning.back() == '\r'))
    warning.pop_back();
  return result;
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
  if (term == nullptr) return "TERM is not set: the game cannot tell which terminal this is";
  if (term[0] == '\0') return "TERM is empty: the game cannot tell which terminal this is";
  const std::string name = console::quoted(term, 40);
  const std::size_t length = std::strlen(term);
  if (length > kLongestName) {
    return "TERM=" + name + " is " + std::to_string(length) +
           " characters long, longer than any terminal name terminfo looks up";
  }
  int status = 0;
  std::string warning;
  const int found = lookUp(status, warning);
  if (!warning.empty()) {
    if (found == 0) del_curterm(cur_term);
    return "the terminfo entry of the terminal TERM=" + name + " is damaged (" +
           quoted(warning, 60) + ")";
  }
  if (found != 0) {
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
    out.mode = colours >= kDirectColours ? ColourMode::TrueColour
               : colours >= 256          ? ColourMode::Cube256
                                         : ColourMode::Ansi16;
  }
  return {};
}

}  // namespace console

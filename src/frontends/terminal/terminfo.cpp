#include "frontends/terminal/terminfo.h"

// Kept apart: terminfo's header defines macros (columns, lines...) that clash with any code.
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace console {

namespace {

std::string capability(const char* name) {
  char* value = tigetstr(name);
  return value == nullptr || value == reinterpret_cast<char*>(-1) ? std::string() : value;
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
  out.flashOn = parts[0];
  out.flashOff = parts[1];
}

}  // namespace

std::string readTerminfo(TerminalCapabilities& out) {
  const char* term = std::getenv("TERM");
  const std::string name = term != nullptr && term[0] != '\0' ? term : "(unset)";
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != 0) {
    return status == 0 ? "the terminal TERM=" + name + " is unknown to terminfo"
                       : "no terminfo database to look the terminal TERM=" + name + " up in";
  }
  const bool addressable = !capability("cup").empty();
  const int colours = tigetnum("colors");
  out.enter = capability("smcup") + capability("civis") + capability("clear");
  out.leave = "\x1b[0m" + capability("clear") + capability("cnorm") + capability("rmcup");
  if (const std::string flash = capability("flash"); !flash.empty()) splitFlash(flash, out);
  del_curterm(cur_term);
  if (!addressable) return "the terminal TERM=" + name + " cannot place the cursor";
  if (colours < 8) return "the terminal TERM=" + name + " shows no colours";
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

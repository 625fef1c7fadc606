/*
 * Builds the key guide's panel for each wait in both languages and hands the console the one that
 * fits as the game goes from wait to wait. setWait sends the wait's number together with its page
 * from guidePage, and currentWait turns the number the console keeps back into a Wait. The enum's
 * values count from 1, so page and wait are always one apart: DiscCount is at index 0, Paused at
 * index 4.
 */
#include "play/wait.h"

#include <array>
#include <vector>

namespace play {

namespace {

using texts::Language;
using texts::Text;

// Counts the waits by their last value, 5 now. A wait added after Paused must take its place here,
// or its page would lie past the array and currentWait would answer nullopt for it.
constexpr int kWaits = static_cast<int>(Wait::Paused);

// The key guide's lines at each wait, by name: a line and the line under it.
struct PageLine {
  Text text, under;
};
// The order of the pairs is the order on the panel and in what a listener is told.
std::vector<PageLine> pageLines(Wait wait) {
  switch (wait) {
    case Wait::DiscCount:
      return {{Text::GuideDiscCount, Text::GuideDiscCountUnder}};
    case Wait::FirstPrompt:
      return {{Text::GuideLift, Text::GuideLiftUnder},
              {Text::GuideOperations, Text::GuideOperationsUnder},
              {Text::GuideMoreOperations, Text::GuideMoreOperationsUnder}};
    case Wait::Destination:
      return {{Text::GuidePut, Text::GuidePutUnder},
              {Text::GuidePutBack, Text::GuidePutBackUnder},
              {Text::GuideHint, Text::GuideHintUnder}};
    case Wait::Replay:
      return {{Text::GuidePause, Text::GuidePauseUnder}, {Text::GuideStop, Text::GuideStopUnder}};
    case Wait::Paused:
      return {{Text::GuideGoOn, Text::GuideGoOnUnder}};
  }
  // Reached only by a value that names no wait; its page would have a title and closing but no key
  // lines.
  return {};
}

using Pages = std::array<console::Panel, kWaits>;

Pages makePages(Language language) {
  Pages pages;
  for (int id = 1; id <= kWaits; ++id) {
    console::Panel& page = pages[static_cast<std::size_t>(id - 1)];
    page.title = texts::text(language, Text::GuideTitle);
    page.closing = texts::text(language, Text::GuideClosing);
    page.place = kGuidePlace;
    for (const PageLine& line : pageLines(static_cast<Wait>(id)))
      page.lines.push_back({std::string(texts::text(language, line.text)),
                            std::string(texts::text(language, line.under))});
    // A listener hears the game's language only, and the keys that tell again.
    page.said.emplace_back(texts::text(language, Text::SaidGuideTitle));
    // Only `text` is told: in the Japanese table `under` holds the English of the same line, which
    // would say everything twice.
    for (const console::PanelLine& line : page.lines)
      page.said.push_back(line.text);
    page.said.emplace_back(texts::text(language, Text::SaidGuideHear));
    page.said.emplace_back(texts::text(language, Text::SaidGuideClosing));
    page.closed = texts::text(language, Text::SaidGuideClosed);
  }
  return pages;
}

}  // namespace

// The first call builds the pages of both languages; later calls only pick one. The reference
// stays valid because the pages are static. `wait` must be a named value, since the index is not
// checked.
const console::Panel& guidePage(Language language, Wait wait) {
  static const Pages japanese = makePages(Language::Japanese);
  static const Pages english = makePages(Language::English);
  const Pages& pages = language == Language::English ? english : japanese;
  return pages[static_cast<std::size_t>(static_cast<int>(wait) - 1)];
}

void setWait(state::Puzzle& g, Wait wait) {
  // Each wait but Paused passes an empty mark, so PAUSE_REPLAY's return to Wait::Replay hands over
  // none.
  g.con.setWait(static_cast<int>(wait), guidePage(g.language, wait),
                wait == Wait::Paused ? g.text(Text::PauseMark) : std::string_view{});
}

std::optional<Wait> currentWait(const console::Console& con) {
  const int id = con.waitId();
  // Keeps the cast within the named waits; 0, the id before any wait, ends here too.
  if (id < 1 || id > kWaits) return std::nullopt;
  return static_cast<Wait>(id);
}

}  // namespace play

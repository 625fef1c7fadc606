// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "console/palette.h"

// The page's side (web/shell.html) keeps typed key texts ("F1" for the key guide, "F2" for
// the hint, "F3" for the board in words and "F4" for the last announcement again among them,
// which no typed key gives) and presses on the picture ({x, y} in picture
// points) in order in Module.netta.keys, notes the mouse's latest picture point in
// Module.netta.hover, and resolves Module.netta.wake when any of them arrives.

// The bodies are JavaScript, which the formatter would break.
// clang-format off
// A key text into `out` (its length), a press into `at` (-1), or 0 when nothing is waiting.
EM_JS(int, netta_take_key, (char* out, int capacity, double* at), {
  const keys = Module.netta.keys;
  if (keys.length === 0) return 0;
  const key = keys.shift();
  if (typeof key === "string") return stringToUTF8(key, out, capacity);
  HEAPF64[at >> 3] = key.x;
  HEAPF64[(at >> 3) + 1] = key.y;
  return -1;
});

EM_JS(int, netta_take_hover, (double* at), {
  const hover = Module.netta.hover;
  if (!hover) return 0;
  Module.netta.hover = null;
  HEAPF64[at >> 3] = hover.x;
  HEAPF64[(at >> 3) + 1] = hover.y;
  return 1;
});

EM_JS(void, netta_pointer_shape, (int acts), { Module.netta.pointerShape(acts !== 0); });

EM_ASYNC_JS(void, netta_wait_key, (), {
  if (Module.netta.keys.length > 0 || Module.netta.hover) return;
  await new Promise(resolve => { Module.netta.wake = resolve; });
});

EM_JS(void, netta_present, (const void* pixels, int x, int y, int width, int height), {
  Module.netta.present(pixels, x, y, width, height);
});
EM_JS(void, netta_beep, (int most, int frequency, int toneMs, int lengthMs, int flashFrom, int flashTo), {
  Module.netta.beep({ most: most, frequency: frequency, tone: toneMs / 1000, length: lengthMs / 1000 },
                    flashFrom, flashTo);
});
EM_JS(void, netta_announce, (const char* text), { Module.netta.announce(UTF8ToString(text)); });
EM_JS(void, netta_paused, (int paused, const char* mark), {
  Module.netta.showPaused(paused !== 0, UTF8ToString(mark));
});
EM_JS(void, netta_ended, (), { Module.netta.ended(); });
EM_ASYNC_JS(void, netta_hold, (), { await new Promise(() => {}); });
// clang-format on

namespace console {

bool WebBackend::pumpEvents(KeyBuffer& keys) {
  char key[8];
  double at[2];
  for (int taken; (taken = netta_take_key(key, sizeof key, at)) != 0;) {
    // Key texts are one character; the page names the key guide's and the hint's keys.
    if (taken < 0) {
      keys.press({at[0], at[1]});
    } else if (std::string_view(key) == "F1") {
      keys.push(Request::Guide);
    } else if (std::string_view(key) == "F2") {
      keys.push(Request::Hint);
    } else if (std::string_view(key) == "F3") {
      keys.push(Request::Look);
    } else if (std::string_view(key) == "F4") {
      keys.push(Request::Repeat);
    } else {
      keys.push(key);
    }
  }
  if (netta_take_hover(at) != 0) netta_pointer_shape(keys.acts({at[0], at[1]}) ? 1 : 0);
  return true;  // a page is closed with its tab: nothing to unwind
}

void WebBackend::waitEvents(TimePoint deadline) {
  if (deadline == TimePoint::max()) {
    netta_wait_key();
    return;
  }
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  if (left > 0) emscripten_sleep(static_cast<unsigned>(std::min<long long>(left, 1000)));
}

// Only the screen's damage is turned into pixels and goes to the canvas: the browser then
// copies, rasters and composites that much, not the whole picture, at each step of a replay.
void WebBackend::present(const Screen& screen, const Damage& damage) {
  static const PixelColours kColours = rgbaByteColours();
  const Damage area = (hasShown_ ? damage : Damage::whole()).onPlane();
  if (area.empty()) return;
  composePixels(screen, area, frame_, kColours, pixels_.data(), kPlaneWidth);
  hasShown_ = true;
  netta_present(pixels_.data(), area.left, area.top, area.right - area.left,
                area.bottom - area.top);
}

void WebBackend::beep(int mostWaiting) {
  const TimePoint now = Clock::now();
  flash_.beep(now);
  const auto in = [now](TimePoint t) {
    return static_cast<int>(
        std::chrono::ceil<std::chrono::milliseconds>(std::max(t - now, Clock::duration::zero()))
            .count());
  };
  netta_beep(mostWaiting, kBeepFrequency, static_cast<int>(kBeepTone.count()),
             static_cast<int>(kBeepLength.count()), in(flash_.start()), in(flash_.end()));
}

void WebBackend::announce(std::string_view lines) {
  netta_announce(std::string(lines).c_str());
}

void WebBackend::showPaused(bool paused, std::string_view mark) {
  netta_paused(paused ? 1 : 0, std::string(mark).c_str());
}

void WebBackend::programEnded() {
  netta_ended();
  netta_hold();
}

}  // namespace console

#include "frontends/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "console/palette.h"

// The page's side (web/shell.html) keeps typed key texts in Module.netta.keys (F2 among them
// as "F2", which no typed key gives), notes F1 in Module.netta.guideAsked, and resolves
// Module.netta.wake when either arrives.

// The bodies are JavaScript, which the formatter would break.
// clang-format off
EM_JS(int, netta_take_key, (char* out, int capacity), {
  const keys = Module.netta.keys;
  if (keys.length === 0) return 0;
  return stringToUTF8(keys.shift(), out, capacity);
});

EM_JS(int, netta_take_guide, (), {
  const asked = Module.netta.guideAsked;
  Module.netta.guideAsked = false;
  return asked ? 1 : 0;
});

EM_ASYNC_JS(void, netta_wait_key, (), {
  if (Module.netta.keys.length > 0 || Module.netta.guideAsked) return;
  await new Promise(resolve => { Module.netta.wake = resolve; });
});

EM_JS(void, netta_present, (const void* pixels), { Module.netta.present(pixels); });
EM_JS(void, netta_beep, (int most), { Module.netta.beep(most); });
EM_JS(void, netta_paused, (int paused, const char* mark), {
  Module.netta.showPaused(paused !== 0, UTF8ToString(mark));
});
EM_JS(void, netta_ended, (), { Module.netta.ended(); });
// clang-format on

namespace console {

bool WebBackend::pumpEvents(KeyBuffer& keys) {
  char key[8];
  while (netta_take_key(key, sizeof key) > 0) {
    if (std::string_view(key) == "F2") {
      keys.askHint();
    } else {
      keys.push(key);
    }
  }
  if (netta_take_guide() != 0) keys.askGuide();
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

void WebBackend::present(const Screen& screen) {
  static const PixelColours kColours = rgbaByteColours();
  composePixels(screen, scratch_, kColours, pixels_.data(), kPlaneWidth);
  netta_present(pixels_.data());
}

void WebBackend::beep() {
  netta_beep(kMaxWaitingBeeps);
}

void WebBackend::showPaused(bool paused, std::string_view mark) {
  netta_paused(paused ? 1 : 0, std::string(mark).c_str());
}

void WebBackend::showEnded() {
  netta_ended();
}

}  // namespace console

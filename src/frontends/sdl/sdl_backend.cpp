// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/bell.h"
#include "console/font.h"
#include "console/palette.h"
#include "console/utf8.h"

namespace console {

namespace {

// Keys that produce no text input but are key presses all the same, by position: the control
// keys of a console keyboard, and the keypad digits whatever NumLock (their text input, when
// NumLock sends one, is dropped) and layout.
struct KeyDownText {
  SDL_Scancode key;
  char text;
};
constexpr std::array<KeyDownText, 17> kKeyDownTable = {{
    {SDL_SCANCODE_RETURN, '\r'},
    {SDL_SCANCODE_RETURN2, '\r'},
    {SDL_SCANCODE_KP_ENTER, '\r'},
    {SDL_SCANCODE_ESCAPE, '\x1b'},
    {SDL_SCANCODE_BACKSPACE, '\b'},
    {SDL_SCANCODE_TAB, '\t'},
    {SDL_SCANCODE_DELETE, '\x7f'},
    {SDL_SCANCODE_KP_0, '0'},
    {SDL_SCANCODE_KP_1, '1'},
    {SDL_SCANCODE_KP_2, '2'},
    {SDL_SCANCODE_KP_3, '3'},
    {SDL_SCANCODE_KP_4, '4'},
    {SDL_SCANCODE_KP_5, '5'},
    {SDL_SCANCODE_KP_6, '6'},
    {SDL_SCANCODE_KP_7, '7'},
    {SDL_SCANCODE_KP_8, '8'},
    {SDL_SCANCODE_KP_9, '9'},
}};

// The beep's square wave (kBeepFrequency for kBeepTone, silent until kBeepLength).
struct Tone {
  static constexpr int kAmplitude = 2500;  // of 32767: comfortable, not shrill

  // Beeps asked for and not yet begun. The game's thread only adds (beep() checks the bound,
  // then adds) and the audio thread only takes; with one thread adding, the bound cannot be
  // overshot between the check and the add, and a take in between only makes room.
  std::atomic<int> pending{0};
  int rate = 44100;
  int toneSamples = 0;  // left in the current beep, then...
  int gapSamples = 0;   // ...left in the silence after it
  int phase = 0;

  // Whether anything is still to be heard: a beep waiting, playing, or its gap. Only the
  // audio thread changes the playing state, so the game's thread reads it between buffers.
  bool idle() const { return pending.load() == 0 && !sounding.load(); }
  std::atomic<bool> sounding{false};

  // Before the device opens (its callback not running): the beeps waiting are kept.
  void reset() {
    sounding.store(false);
    toneSamples = gapSamples = phase = 0;
  }

  void fill(Sint16* out, int count) {
    const int halfPeriod = std::max(1, rate / (2 * kBeepFrequency));
    for (int i = 0; i < count; ++i) {
      if (toneSamples == 0 && gapSamples == 0 && pending.load() > 0) {
        sounding.store(true);  // before the take, so the beep is never seen as neither
        pending.fetch_sub(1);
        toneSamples = static_cast<int>(rate * kBeepTone / std::chrono::seconds(1));
        gapSamples = static_cast<int>(rate * (kBeepLength - kBeepTone) / std::chrono::seconds(1));
        phase = 0;
      }
      if (toneSamples > 0) {
        out[i] = (phase++ / halfPeriod) % 2 == 0 ? kAmplitude : -kAmplitude;
        --toneSamples;
      } else {
        out[i] = 0;
        if (gapSamples > 0) --gapSamples;
      }
    }
    sounding.store(toneSamples > 0 || gapSamples > 0);
  }
};

void audioCallback(void* userdata, Uint8* stream, int length) {
  static_cast<Tone*>(userdata)->fill(reinterpret_cast<Sint16*>(stream),
                                     length / static_cast<int>(sizeof(Sint16)));
}

bool isInvisibleDriver(const char* name) {
  return name != nullptr &&
         (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

// The libraries SDL loads talk on stderr while they probe: Wayland's without XDG_RUNTIME_DIR,
// ALSA's without a sound card. The game says what matters in one line of its own, so their
// lines are kept off the terminal while the window opens.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
    if (devNull >= 0) close(devNull);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

// The X connection, watched so that its loss or the window's destruction from outside ends the
// game like a closed window: Xlib would otherwise print its own lines and exit() from inside
// any call, past the kept game's last write. One window per process, so plain globals.
std::atomic<bool> xConnectionLost{false};
std::atomic<bool> xWindowGone{false};
::Window xWindow = 0;
Display* xDisplay = nullptr;  // SDL's connection; null where the window is not on X

int onXIOError(Display*) {
  xConnectionLost = true;
  return 0;
}
void onXIOErrorExit(Display*, void*) {
  xConnectionLost = true;  // returning leaves the connection dead: every later call returns
  // A wait for events would otherwise go on for ever: the dead connection brings none. SDL's
  // own SIGTERM handler ends it with a quit at its next pump. A pushed event would wake the
  // wait through SDL's second connection to the same dead server instead, and the loss of
  // that one ends the process in Xlib (status 1, no message) whenever the write fails.
  struct sigaction term {};
  if (sigaction(SIGTERM, nullptr, &term) == 0 && term.sa_handler != SIG_DFL &&
      term.sa_handler != SIG_IGN) {
    raise(SIGTERM);
    return;
  }
  SDL_Event lost{};
  lost.type = SDL_QUIT;
  SDL_PushEvent(&lost);
}
int onXError(Display*, XErrorEvent* error) {
  // Other errors are SDL's to expect (it sets handlers of its own around such calls) or
  // harmless; none is a reason to stop the game.
  if (error->resourceid == xWindow &&
      (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    xWindowGone = true;
  }
  return 0;
}

void watchX(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  xConnectionLost = false;
  xWindowGone = false;
  xWindow = info.info.x11.window;
  xDisplay = info.info.x11.display;
  XSetErrorHandler(onXError);
  XSetIOErrorHandler(onXIOError);
  XSetIOErrorExitHandler(info.info.x11.display, onXIOErrorExit, nullptr);
  // Every X event comes through as well, for the window's DestroyNotify.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

SdlOpenResult failure(std::string what, bool noDisplay = false) {
  SdlOpenResult result;
  result.noDisplay = noDisplay;
  result.error = std::move(what);
  return result;
}

}  // namespace

// How long the audio device stays open after the last beep has sounded, so that beeps close
// together do not open and close it each time.
constexpr std::chrono::milliseconds kAudioLinger{400};
// The visual bell: the frame around the picture (window pixels) and the room under it for the
// pause mark.
constexpr int kFrame = 8;
constexpr int kMarkRoom = 24;

namespace {

// Opens the audio device for beeps and closes it once they have sounded and kAudioLinger has
// passed, on a thread of its own: opening and closing block for tens of milliseconds (a close
// waits for the device to drain), which the game's thread, drawing the answer to the next key,
// must never wait for. While the device is closed the thread sleeps without a deadline, so a
// quiet game wakes no thread.
class AudioKeeper {
 public:
  AudioKeeper() : thread_([this] { run(); }) {}
  ~AudioKeeper() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  AudioKeeper(const AudioKeeper&) = delete;
  AudioKeeper& operator=(const AudioKeeper&) = delete;

  // One more beep, unless `mostWaiting` wait already or no device can be opened.
  void beep(int mostWaiting);

 private:
  void run();
  void open();

  Tone tone_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;            // guarded by mutex_
  bool usable_ = true;           // guarded by mutex_; false once a device failed to open
  TimePoint quietAt_{};          // guarded by mutex_: when the beeps asked for will have sounded
  TimePoint closeAt_{};          // guarded by mutex_: when the device is closed if nothing more
  SDL_AudioDeviceID audio_ = 0;  // the thread's own; 0: closed
  std::thread thread_;           // last: starts once the rest is ready
};

void AudioKeeper::beep(int mostWaiting) {
  {
    const std::lock_guard lock(mutex_);
    if (!usable_ || tone_.pending.load() >= mostWaiting) return;
    tone_.pending.fetch_add(1);
    const TimePoint now = Clock::now();
    quietAt_ = std::max(quietAt_, now) + kBeepLength;
    closeAt_ = quietAt_ + kAudioLinger;
  }
  wake_.notify_one();
}

void AudioKeeper::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (audio_ == 0) {
      wake_.wait(lock, [this] { return stop_ || tone_.pending.load() > 0; });
      if (stop_) return;
      lock.unlock();
      open();
      lock.lock();
      continue;
    }
    if (stop_ || Clock::now() >= closeAt_) {
      if (!stop_ && !tone_.idle()) {
        closeAt_ = Clock::now() + kAudioLinger / 4;  // still sounding: look again shortly
        continue;
      }
      const SDL_AudioDeviceID audio = audio_;
      audio_ = 0;
      lock.unlock();
      SDL_CloseAudioDevice(audio);
      lock.lock();
      if (stop_) return;
      continue;
    }
    wake_.wait_until(lock, closeAt_);
  }
}

// A device that cannot be opened means silence from then on.
void AudioKeeper::open() {
  const QuietStderr quiet;
  tone_.reset();
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;  // 23 ms: a beep starts promptly
  want.callback = audioCallback;
  want.userdata = &tone_;
  // No changes allowed: SDL converts to the device's format itself.
  const SDL_AudioDeviceID audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (audio != 0) SDL_PauseAudioDevice(audio, 0);
  const std::lock_guard lock(mutex_);
  audio_ = audio;
  if (audio == 0) {
    usable_ = false;
    tone_.pending.store(0);
  }
}

}  // namespace

// The pause mark in the game's own font, white on transparent; null if it cannot be made.
SDL_Surface* makePauseMark(std::string_view text) {
  std::vector<const Glyph*> glyphs;
  int width = 0;
  while (!text.empty()) {
    const Glyph* glyph = findGlyph(popCodePoint(text));
    glyphs.push_back(glyph);
    width += glyph != nullptr && glyph->wide ? 16 : 8;
  }
  SDL_Surface* mark = SDL_CreateRGBSurfaceWithFormat(0, width, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  if (mark == nullptr) return nullptr;
  SDL_FillRect(mark, nullptr, 0);
  int left = 0;
  for (const Glyph* glyph : glyphs) {
    const int glyphWidth = glyph != nullptr && glyph->wide ? 16 : 8;
    for (int line = 0; glyph != nullptr && line < 16; ++line) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(mark->pixels) +
                                                   line * mark->pitch);
      for (int x = 0; x < glyphWidth; ++x) {
        if (glyph->rows[line] & (0x8000u >> x)) row[left + x] = 0xFFFFFFFFu;
      }
    }
    left += glyphWidth;
  }
  SDL_SetSurfaceBlendMode(mark, SDL_BLENDMODE_BLEND);
  return mark;
}

// Frees each of SDL's objects (and the trace file) by its own call, for unique_ptr.
struct SdlFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
  void operator()(std::FILE* file) const { std::fclose(file); }
  // With the X connection or the window gone, SDL's shutdown would put Xlib's own error
  // handlers back and then meet the errors still pending, which exit() the process; the
  // process ends right after this, and the X server frees what the window held.
  void operator()(SDL_Window* window) const {
    if (!xConnectionLost && !xWindowGone) SDL_DestroyWindow(window);
  }
};
template <typename T>
using SdlOwned = std::unique_ptr<T, SdlFree>;

// SDL itself, started just before this is made: SDL_Quit once everything made with it is
// freed (unless the X connection or the window is gone, as for the window).
struct SdlStarted {
  SdlStarted() = default;
  ~SdlStarted() {
    if (!xConnectionLost && !xWindowGone) SDL_Quit();
  }
  SdlStarted(const SdlStarted&) = delete;
  SdlStarted& operator=(const SdlStarted&) = delete;
};

// Every object is owned by a member, so they are freed in the reverse order of the members:
// the trace file and the audio keeper first, then the cursor and the surfaces, the window, and
// SDL itself last.
struct SdlBackend::Sdl {
  using Indices = std::array<PaletteIndex, kPlaneWidth * kPlaneHeight>;
  // Where the picture goes in a window of some size, and by what whole factor it is scaled
  // there (0: by a fraction, the window being smaller than the picture).
  struct Placement {
    SDL_Rect dest;
    int scale;
  };

  SdlStarted started;           // first: SDL_Quit comes after everything else
  SdlOwned<SDL_Window> window;  // the game's window
  std::string title;            // the window's own title, before any notice
  // The picture last presented, in pixels of the window's own format where it has 32 bits,
  // so that copying it to the window converts nothing. The window's surface is drawn directly:
  // a present then sends the X server only the rectangles that changed.
  SdlOwned<SDL_Surface> picture;
  std::array<std::uint32_t, 16> colours{};  // the palette in the picture's format
  bool hasFrame = false;                    // picture holds a presented frame
  SDL_Point drawnSize{0, 0};                // the window's size at its last whole drawing
  Indices frame{};                          // scratch for composing
  bool visualBell = false;
  FlashPacer flash;
  bool flashShown = false;  // the frame shows the flash
  bool paused = false;
  SdlOwned<SDL_Surface> pauseMark;  // under the picture while paused (visual bell)
  SdlOwned<SDL_Cursor> hand;        // made when first shown
  bool handShown = false;           // the pointer is the hand: a press there types a key
  // The audio subsystem starts at the first wait or beep, after the first frame: probing the
  // sound server would delay that frame. The audio device is open only while there is
  // something to hear: an open device wakes its thread every buffer, silence or not, so the
  // game would never be idle.
  bool audioWanted = false;            // not muted, and the subsystem not started yet
  std::unique_ptr<AudioKeeper> audio;  // once the audio subsystem started
  char keypadText = 0;                 // a keypad digit whose echo as text input is still to come
  // Timing trace for the benchmarks (NETTA_TRACE=FILE): the first present's wall-clock time
  // and, per key, the milliseconds from its event to the end of the present that follows.
  SdlOwned<std::FILE> trace;
  bool presentedOnce = false;
  bool keyPending = false;
  Uint32 keyTimestamp = 0;

  Sdl() = default;
  Sdl(const Sdl&) = delete;
  Sdl& operator=(const Sdl&) = delete;

  // The picture in the format of the window's surface when that has 32-bit pixels.
  bool makePicture(const SDL_Surface& surface) {
    const Uint32 format = surface.format->BytesPerPixel == 4 ? surface.format->format
                                                             : Uint32{SDL_PIXELFORMAT_ARGB8888};
    picture.reset(SDL_CreateRGBSurfaceWithFormat(0, kPlaneWidth, kPlaneHeight, 32, format));
    if (picture == nullptr) return false;
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
    for (std::size_t i = 0; i < colours.size(); ++i) {
      const std::uint32_t rgb = kPaletteRgb[i];
      colours[i] = SDL_MapRGB(picture->format, static_cast<Uint8>(rgb >> 16),
                              static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
    }
    return true;
  }

  void startAudio() {
    if (!audioWanted) return;
    audioWanted = false;
    const QuietStderr quiet;
    // A failure only means silence.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) audio = std::make_unique<AudioKeeper>();
  }

  // Whole-number scale when the window is large enough, centred; otherwise the largest
  // picture that keeps the aspect ratio. With the visual bell the picture keeps a frame around
  // it and room under it for the pause mark.
  Placement place(int width, int height) const {
    const int margin = visualBell ? kFrame : 0, below = visualBell ? kMarkRoom : 0;
    const int roomWidth = std::max(width - 2 * margin, 1);
    const int roomHeight = std::max(height - margin - below, 1);
    Placement placement{{0, 0, kPlaneWidth, kPlaneHeight},
                        std::min(roomWidth / kPlaneWidth, roomHeight / kPlaneHeight)};
    SDL_Rect& dest = placement.dest;
    if (placement.scale >= 1) {
      dest.w = kPlaneWidth * placement.scale;
      dest.h = kPlaneHeight * placement.scale;
    } else if (roomWidth * kPlaneHeight < roomHeight * kPlaneWidth) {
      dest.w = roomWidth;
      dest.h = roomWidth * kPlaneHeight / kPlaneWidth;
    } else {
      dest.h = roomHeight;
      dest.w = roomHeight * kPlaneWidth / kPlaneHeight;
    }
    dest.x = margin + (roomWidth - dest.w) / 2;
    dest.y = margin + (roomHeight - dest.h) / 2;
    return placement;
  }

  // Turns the flash on or off as its pacing says.
  void showFlash(TimePoint now) {
    const bool showing = visualBell && flash.showing(now);
    if (showing == flashShown) return;
    flashShown = showing;
    showFrame();
  }

  // Draws the frame around the picture, white while a flash lasts, and the pause mark under
  // the picture while paused; `around` gets the frame's four rectangles.
  void drawFrame(SDL_Surface* surface, const SDL_Rect& dest, std::array<SDL_Rect, 4>& around) {
    around = {{
        {0, 0, surface->w, dest.y},
        {0, dest.y + dest.h, surface->w, surface->h - dest.y - dest.h},
        {0, dest.y, dest.x, dest.h},
        {dest.x + dest.w, dest.y, surface->w - dest.x - dest.w, dest.h},
    }};
    const Uint8 border = flashShown ? 255 : 0;
    SDL_FillRects(surface, around.data(), 4, SDL_MapRGB(surface->format, border, border, border));
    const int under = surface->h - (dest.y + dest.h);
    if (paused && pauseMark != nullptr && under >= 16) {
      SDL_Rect mark{dest.x + (dest.w - pauseMark->w) / 2, dest.y + dest.h + (under - 16) / 2,
                    pauseMark->w, 16};
      SDL_BlitSurface(pauseMark.get(), nullptr, surface, &mark);
    }
  }

  // Draws the whole window: the picture and the frame around it.
  void show() {
    if (!hasFrame) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window.get());
    if (surface == nullptr) return;
    drawnSize = {surface->w, surface->h};
    SDL_Rect dest = place(surface->w, surface->h).dest;
    std::array<SDL_Rect, 4> around;
    drawFrame(surface, dest, around);
    SDL_BlitScaled(picture.get(), nullptr, surface, &dest);
    SDL_UpdateWindowSurface(window.get());
    if (trace != nullptr) traceShown();
  }

  // Whether the window's size changed since it was last drawn whole: its surface is then new
  // and blank (and the event saying so not handled yet), so only a whole drawing will do.
  bool resized(const SDL_Surface* surface) const {
    return surface->w != drawnSize.x || surface->h != drawnSize.y;
  }

  // Draws and sends only the frame around the picture: a flash, the pause mark.
  void showFrame() {
    SDL_Surface* surface = hasFrame ? SDL_GetWindowSurface(window.get()) : nullptr;
    if (surface == nullptr) return;
    if (resized(surface)) {
      show();
      return;
    }
    std::array<SDL_Rect, 4> around;
    drawFrame(surface, place(surface->w, surface->h).dest, around);
    SDL_UpdateWindowSurfaceRects(window.get(), around.data(), 4);
  }

  // Draws and sends only the damage. The whole window is drawn instead by a fractional
  // scale, where every pixel of the window samples the picture anew, and after a resize.
  void showDamage(const Damage& damage) {
    SDL_Surface* surface = SDL_GetWindowSurface(window.get());
    if (surface == nullptr) return;
    const Placement placement = place(surface->w, surface->h);
    if (placement.scale == 0 || resized(surface)) {
      show();
      return;
    }
    const int scale = placement.scale;
    SDL_Rect from{damage.left, damage.top, damage.right - damage.left, damage.bottom - damage.top};
    SDL_Rect rect{placement.dest.x + from.x * scale, placement.dest.y + from.y * scale,
                  from.w * scale, from.h * scale};
    SDL_BlitScaled(picture.get(), &from, surface, &rect);  // leaves `rect` clipped to the window
    SDL_UpdateWindowSurfaceRects(window.get(), &rect, 1);
    if (trace != nullptr) traceShown();
  }

  void traceShown() {
    if (!presentedOnce) {
      presentedOnce = true;
      const auto now = std::chrono::system_clock::now().time_since_epoch();
      std::fprintf(trace.get(), "first-present-us %lld\n",
                   static_cast<long long>(
                       std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    }
    if (keyPending) {
      keyPending = false;
      std::fprintf(trace.get(), "key-to-present-ms %u\n", SDL_GetTicks() - keyTimestamp);
    }
    std::fflush(trace.get());
  }

  void traceKey(Uint32 timestamp) {
    if (trace == nullptr || keyPending) return;
    keyPending = true;
    keyTimestamp = timestamp;
  }

  void toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  void keyDown(const SDL_KeyboardEvent& event, KeyBuffer& keys) {
    keypadText = 0;
    const SDL_Scancode key = event.keysym.scancode;
    const bool alt = (event.keysym.mod & KMOD_ALT) != 0;
    if (key == SDL_SCANCODE_F11 ||
        (alt && (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER))) {
      if (event.repeat == 0) toggleFullScreen();
      return;
    }
    if (key == SDL_SCANCODE_F1) {
      if (event.repeat == 0) keys.push(Request::Guide);
      return;
    }
    if (key == SDL_SCANCODE_F2) {
      if (event.repeat == 0) keys.push(Request::Hint);
      return;
    }
    if (key == SDL_SCANCODE_F3 || key == SDL_SCANCODE_F4) {
      if (event.repeat == 0) keys.push(key == SDL_SCANCODE_F3 ? Request::Look : Request::Repeat);
      return;
    }
    for (const KeyDownText& entry : kKeyDownTable) {
      if (entry.key != key) continue;
      keys.push(std::string(1, entry.text));
      if (entry.text >= '0' && entry.text <= '9') keypadText = entry.text;
      return;
    }
  }

  // The picture point under a window position (in the window's coordinates, which may differ
  // from its surface's pixels on a HiDPI screen); nullopt outside the picture.
  std::optional<Point> picturePoint(int x, int y) const {
    SDL_Surface* surface = SDL_GetWindowSurface(window.get());
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window.get(), &windowWidth, &windowHeight);
    if (surface == nullptr || windowWidth <= 0 || windowHeight <= 0) return std::nullopt;
    const SDL_Rect dest = place(surface->w, surface->h).dest;
    const double px = (x + 0.5) * surface->w / windowWidth - dest.x;
    const double py = (y + 0.5) * surface->h / windowHeight - dest.y;
    if (px < 0 || py < 0 || px >= dest.w || py >= dest.h) return std::nullopt;
    return Point{px * kPlaneWidth / dest.w, py * kPlaneHeight / dest.h};
  }

  // The hand where a press would type a key, the usual arrow elsewhere; the picture itself
  // shows nothing of it.
  void pointerAt(int x, int y, const KeyBuffer& keys) {
    const std::optional<Point> at = picturePoint(x, y);
    const bool acts = at && keys.acts(*at);
    if (acts == handShown) return;
    if (acts && hand == nullptr) hand.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
    if (acts && hand == nullptr) return;  // no such cursor here: the arrow stays
    SDL_SetCursor(acts ? hand.get() : SDL_GetDefaultCursor());
    handShown = acts;
  }

  void textInput(const char* text, KeyBuffer& keys) {
    if (keypadText != 0 && text[0] == keypadText && text[1] == '\0') {
      keypadText = 0;  // already taken from the key code
      return;
    }
    keypadText = 0;
    pushTypedText(text, keys);
  }
};

SdlBackend::SdlBackend(std::unique_ptr<Sdl> sdl) : sdl_(std::move(sdl)) {}
SdlBackend::~SdlBackend() = default;

namespace {

// An environment variable set where the environment does not set it, for as long as this
// lives: the environment is the whole process's, read by any library at any time and handed
// to any program started, so a setting meant for one call is taken back after it.
class DefaultEnvironment {
 public:
  DefaultEnvironment(const char* name, const char* value)
      : name_(name), set_(std::getenv(name) == nullptr) {
    if (set_) setenv(name, value, 0);
  }
  ~DefaultEnvironment() {
    if (set_) unsetenv(name_);
  }
  DefaultEnvironment(const DefaultEnvironment&) = delete;
  DefaultEnvironment& operator=(const DefaultEnvironment&) = delete;

 private:
  const char* name_;
  bool set_;
};

// Starts SDL's video for the game's window; false with SDL's error.
bool startVideo() {
  // Reading the locale's table of Compose sequences for X's own input method is a third of
  // the time to the first frame, and none of its sequences gives a key the game reads (digits,
  // Return, Space; full-width digits come from an input method server, which does not use
  // it). Xlib reads the table once, when SDL opens the input method as its video starts. A
  // table named in XCOMPOSEFILE stays in use.
  const DefaultEnvironment noCompose("XCOMPOSEFILE", "/dev/null");
  // The window's class (X11) and app id (Wayland) are the desktop id, so docks tie it to its entry.
  for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"})
    setenv(name, NETTA_ID, 0);
  // A 640 x 400 picture that changes a few times a second needs no GPU: the window's own
  // surface over the X server's shared memory starts faster and keeps the process small (no
  // OpenGL driver loaded).
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  return SDL_Init(SDL_INIT_VIDEO) == 0;
}

// Why SDL's invisible driver, chosen by itself, will not do: the displays tried, by name.
std::string unreachableDisplays() {
  std::string tried;
  for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value == nullptr) continue;
    tried += (tried.empty() ? "" : ", ") + std::string(name) + "=" + quoted(value);
  }
  return "cannot open the game window: no display could be reached (" + tried + ")";
}

// The window, at the largest whole scale of the picture that the display's usable area holds
// (with the visual bell's frame and the room for the pause mark), with its icon.
SDL_Window* createWindow(const WindowOptions& options) {
  int scale = 1;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    scale = std::max(1, std::min(usable.w / kPlaneWidth, usable.h / kPlaneHeight));
  }
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  const int margin = options.visualBell ? kFrame : 0, below = options.visualBell ? kMarkRoom : 0;
  SDL_Window* window = SDL_CreateWindow(options.title, SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, kPlaneWidth * scale + 2 * margin,
                                        kPlaneHeight * scale + margin + below, flags);
  if (window == nullptr) return nullptr;
  if (options.icon != nullptr) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(options.icon), options.iconSize, options.iconSize, 32,
        options.iconSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon != nullptr) {
      SDL_SetWindowIcon(window, icon);  // copies the pixels
      SDL_FreeSurface(icon);
    }
  }
  SDL_SetWindowMinimumSize(window, kPlaneWidth / 2, kPlaneHeight / 2);
  return window;
}

// The benchmarks' timing trace (NETTA_TRACE=FILE), or null.
std::FILE* openTrace() {
  const char* path = std::getenv("NETTA_TRACE");
  return path != nullptr && path[0] != '\0' ? std::fopen(path, "w") : nullptr;
}

}  // namespace

SdlOpenResult SdlBackend::open(const WindowOptions& options) {
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  const bool explicitDriver = requested != nullptr && requested[0] != '\0';
  if (!explicitDriver && std::getenv("DISPLAY") == nullptr &&
      std::getenv("WAYLAND_DISPLAY") == nullptr) {
    return failure("cannot open the game window: no display (DISPLAY is not set)", true);
  }
  const QuietStderr quiet;
  if (!startVideo()) {
    return failure(std::string("cannot open the game window: ") + SDL_GetError(), !explicitDriver);
  }
  auto sdl = std::make_unique<Sdl>();  // from here on, SDL_Quit on every way out
  if (!explicitDriver && isInvisibleDriver(SDL_GetCurrentVideoDriver()))
    return failure(unreachableDisplays(), true);
  sdl->window.reset(createWindow(options));
  if (sdl->window == nullptr) {
    return failure(std::string("cannot open the game window: ") + SDL_GetError());
  }
  const SDL_Surface* surface = SDL_GetWindowSurface(sdl->window.get());
  if (surface == nullptr || !sdl->makePicture(*surface)) {
    return failure(std::string("cannot draw in the game window: ") + SDL_GetError());
  }
  sdl->title = options.title;
  sdl->visualBell = options.visualBell;
  sdl->trace.reset(openTrace());
  watchX(sdl->window.get());
  SDL_StartTextInput();
  sdl->audioWanted = !options.mute;
  SdlOpenResult result;
  result.backend.reset(new SdlBackend(std::move(sdl)));
  return result;
}

bool SdlBackend::pumpEvents(KeyBuffer& keys) {
  const TimePoint now = Clock::now();
  sdl_->showFlash(now);
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_SYSWMEVENT:
        if (event.syswm.msg->subsystem == SDL_SYSWM_X11 &&
            event.syswm.msg->msg.x11.event.type == DestroyNotify &&
            event.syswm.msg->msg.x11.event.xdestroywindow.window == xWindow) {
          xWindowGone = true;
        }
        break;
      case SDL_KEYDOWN:
        sdl_->traceKey(event.key.timestamp);
        sdl_->keyDown(event.key, keys);
        break;
      case SDL_TEXTINPUT:
        sdl_->textInput(event.text.text, keys);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
          if (const std::optional<Point> at = sdl_->picturePoint(event.button.x, event.button.y))
            keys.press(*at);
        }
        break;
      case SDL_MOUSEMOTION:
        sdl_->pointerAt(event.motion.x, event.motion.y, keys);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          sdl_->show();
        }
        break;
      default:
        break;
    }
  }
  return open && !xConnectionLost && !xWindowGone;
}

std::string SdlBackend::lost() const {
  if (xConnectionLost) return "the connection to the display was lost";
  if (xWindowGone) return "the game window was destroyed by another program";
  return {};
}

void SdlBackend::waitEvents(TimePoint deadline) {
  sdl_->startAudio();
  if (sdl_->visualBell) deadline = std::min(deadline, sdl_->flash.nextChange(Clock::now()));
  if (deadline == TimePoint::max()) {
    SDL_WaitEvent(nullptr);
    return;
  }
  const auto left = deadline - Clock::now();
  if (left <= Clock::duration::zero()) return;
  // Rounded up: waking early would only make the caller wait again.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<long long>(ms, 1000)));
}

void SdlBackend::present(const Screen& screen, const Damage& damage) {
  const bool whole = !sdl_->hasFrame;
  const Damage area = (whole ? Damage::whole() : damage).onPlane();
  if (area.empty()) return;
  composePixels(screen, area, sdl_->frame, sdl_->colours,
                static_cast<std::uint32_t*>(sdl_->picture->pixels), sdl_->picture->pitch / 4);
  sdl_->hasFrame = true;
  if (whole) {
    sdl_->show();
  } else {
    sdl_->showDamage(area);
  }
}

void SdlBackend::showNotice(std::string_view line) {
  // In the title, which the window's frame shows whatever the size of the window.
  const std::string title = sdl_->title + " — " + std::string(line);
  SDL_SetWindowTitle(sdl_->window.get(), title.c_str());
  // SDL leaves the UTF-8 title that window managers show (_NET_WM_NAME) as it was.
  if (xDisplay != nullptr) {
    XChangeProperty(xDisplay, xWindow, XInternAtom(xDisplay, "_NET_WM_NAME", False),
                    XInternAtom(xDisplay, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    XFlush(xDisplay);
  }
}

void SdlBackend::showPaused(bool paused, std::string_view mark) {
  sdl_->paused = paused;
  // Made at the first pause: the program hands the mark's text over with it.
  if (sdl_->visualBell && paused && sdl_->pauseMark == nullptr && !mark.empty())
    sdl_->pauseMark.reset(makePauseMark(mark));
  if (sdl_->visualBell) sdl_->showFrame();
}

void SdlBackend::beep(int mostWaiting) {
  if (sdl_->visualBell) {
    sdl_->flash.beep(Clock::now());
    sdl_->showFlash(Clock::now());
  }
  sdl_->startAudio();
  if (sdl_->audio) sdl_->audio->beep(mostWaiting);
}

}  // namespace console

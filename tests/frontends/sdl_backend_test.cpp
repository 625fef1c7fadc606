// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The window shell under SDL's dummy video driver (set by CTest): key translation from synthetic
// SDL events, window close, and the presented picture.
#include "frontends/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "console/palette.h"

namespace console {
namespace {

// Drives the SDL backend with made-up events and checks what comes out: key texts and requests in
// a KeyBuffer, window flags, or pixels read back from the window surface. Input tests push events
// onto SDL's own queue, call pumpEvents once to move them into the buffer, then drain it in order.
// Buffers are usually pumped and emptied first, because opening a window can queue events of its
// own. Picture tests present two screens in turn and compare the window with a full redraw and
// with the composed palette indices. The window is found through SDL, not through the backend, so
// only one may be open at a time.
SDL_Event keyDown(SDL_Scancode key, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = key;
  event.key.keysym.sym = SDL_GetKeyFromScancode(key);
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event textInput(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // The event starts zeroed and the copy stops one byte short of the array, so the text stays
  // terminated; anything longer is cut.
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  return event;
}

// The backend's only window.
SDL_Window* onlyWindow() {
  SDL_Window* window = nullptr;
  // Tries the ids 1 to 63 and takes the first that names a window; null when none does, which
  // callers must check.
  for (Uint32 id = 1; window == nullptr && id < 64; ++id)
    window = SDL_GetWindowFromID(id);
  return window;
}

// One batch of events pushed together and the key texts expected from it, in order; an empty list
// means the events must type nothing.
struct KeyCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<std::string> keys;
};

// Each test gets its own fixture object and so its own backend and window, which go away with the
// fixture.
class SdlKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = SdlBackend::open({"test"}).backend;
    ASSERT_NE(backend_, nullptr);
  }
  // Returns the key texts that one batch of events produces. The backend keeps its state between
  // calls, so anything an earlier batch leaves pending can show up in a later one.
  std::vector<std::string> translate(const std::vector<SDL_Event>& events) {
    KeyBuffer buffer;
    backend_->pumpEvents(buffer);  // drop whatever the window produced by itself
    buffer = KeyBuffer{};
    // Iterates by value because SDL_PushEvent takes a pointer to a non-const event; SDL copies the
    // event into its queue, so the local may go out of scope.
    for (SDL_Event event : events)
      SDL_PushEvent(&event);
    EXPECT_TRUE(backend_->pumpEvents(buffer));
    std::vector<std::string> keys;
    while (!buffer.empty())
      keys.push_back(buffer.pop());
    return keys;
  }
  std::unique_ptr<SdlBackend> backend_;
};

TEST_F(SdlKeys, TranslatesEventsToKeyTexts) {
  // A main-row digit counts through its text event, a keypad digit through its key press, so a
  // keypad press followed by its text must still give one key. The press must not swallow a later
  // digit either: keypad 3 without text, then main-row 3 with text, gives "3" twice. All cases run
  // on one backend, in this order.
  const std::vector<KeyCase> cases = {
      {"main-row digit", {keyDown(SDL_SCANCODE_1), textInput("1")}, {"1"}},
      {"keypad digit with NumLock", {keyDown(SDL_SCANCODE_KP_1), textInput("1")}, {"1"}},
      {"keypad digit without NumLock", {keyDown(SDL_SCANCODE_KP_7)}, {"7"}},
      {"keypad digits in a row",
       {keyDown(SDL_SCANCODE_KP_2), textInput("2"), keyDown(SDL_SCANCODE_KP_2), textInput("2")},
       {"2", "2"}},
      {"keypad then a typed digit",
       {keyDown(SDL_SCANCODE_KP_3), keyDown(SDL_SCANCODE_3), textInput("3")},
       {"3", "3"}},
      {"full-width digit from an input method", {textInput("２")}, {"2"}},
      {"several characters committed at once", {textInput("１a")}, {"1", "a"}},
      {"Return", {keyDown(SDL_SCANCODE_RETURN)}, {"\r"}},
      {"keypad Enter", {keyDown(SDL_SCANCODE_KP_ENTER)}, {"\r"}},
      {"Space", {keyDown(SDL_SCANCODE_SPACE), textInput(" ")}, {" "}},
      {"a letter", {keyDown(SDL_SCANCODE_A), textInput("a")}, {"a"}},
      {"a shifted letter",
       {keyDown(SDL_SCANCODE_LSHIFT), keyDown(SDL_SCANCODE_A, KMOD_LSHIFT), textInput("A")},
       {"A"}},
      {"Shift alone", {keyDown(SDL_SCANCODE_LSHIFT)}, {}},
      {"function and arrow keys", {keyDown(SDL_SCANCODE_F5), keyDown(SDL_SCANCODE_LEFT)}, {}},
      {"control keys",
       {keyDown(SDL_SCANCODE_ESCAPE), keyDown(SDL_SCANCODE_BACKSPACE), keyDown(SDL_SCANCODE_TAB),
        keyDown(SDL_SCANCODE_DELETE)},
       {"\x1b", "\b", "\t", "\x7f"}},
      {"a keypad digit, then Escape and a digit",
       {keyDown(SDL_SCANCODE_KP_4), keyDown(SDL_SCANCODE_ESCAPE), keyDown(SDL_SCANCODE_4),
        textInput("4")},
       {"4", "\x1b", "4"}},
      {"Alt+Return toggles full screen, no key", {keyDown(SDL_SCANCODE_RETURN, KMOD_LALT)}, {}},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(translate(c.events), c.keys) << c.name;
}

TEST_F(SdlKeys, F11AndAltReturnToggleFullScreen) {
  SDL_Window* window = onlyWindow();
  ASSERT_NE(window, nullptr);
  const auto full = [&] {
    // SDL's desktop full-screen flag contains the plain full-screen bit, so either kind of full
    // screen counts here.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  };
  ASSERT_FALSE(full());
  // One shortcut enters full screen and the other leaves it, which shows that both switch the same
  // state; neither may leave a key in the buffer.
  EXPECT_TRUE(translate({keyDown(SDL_SCANCODE_F11)}).empty());
  EXPECT_TRUE(full());
  EXPECT_TRUE(translate({keyDown(SDL_SCANCODE_RETURN, KMOD_LALT)}).empty());
  EXPECT_FALSE(full());
}

TEST_F(SdlKeys, F1AsksForTheKeyGuideAndIsNoKey) {
  KeyBuffer buffer;
  backend_->pumpEvents(buffer);
  while (!buffer.empty())
    buffer.drop();
  SDL_Event f1 = keyDown(SDL_SCANCODE_F1);
  SDL_PushEvent(&f1);
  ASSERT_TRUE(backend_->pumpEvents(buffer));
  // Taking the request also removes its entry, so the buffer must be empty straight afterwards.
  EXPECT_EQ(buffer.takeRequest(), Request::Guide);
  EXPECT_TRUE(buffer.empty());
  f1.key.repeat = 1;  // held down: asked for once
  SDL_PushEvent(&f1);
  ASSERT_TRUE(backend_->pumpEvents(buffer));
  EXPECT_TRUE(buffer.empty());
}

// F3 and F4 ask to tell the board and the last announcement again, once however long held.
TEST_F(SdlKeys, F3AndF4AskToTellAgainInTheirPlace) {
  KeyBuffer buffer;
  backend_->pumpEvents(buffer);
  while (!buffer.empty())
    buffer.drop();
  SDL_Event f3 = keyDown(SDL_SCANCODE_F3);
  SDL_Event held = f3;
  held.key.repeat = 1;
  SDL_Event f4 = keyDown(SDL_SCANCODE_F4);
  // The digit goes in first so that the result also shows the order of keys and requests; the held
  // copy of F3 must add nothing between F3 and F4.
  for (SDL_Event event : {keyDown(SDL_SCANCODE_1), textInput("1"), f3, held, f4})
    SDL_PushEvent(&event);
  ASSERT_TRUE(backend_->pumpEvents(buffer));
  std::vector<std::string> entries;
  while (!buffer.empty()) {
    // Yields a value only when the next entry is a request; otherwise the entry is a key and has
    // to be popped as text. An unexpected request becomes "?", so the comparison fails visibly.
    if (const std::optional<Request> request = buffer.takeRequest())
      entries.push_back(*request == Request::Look     ? "<F3>"
                        : *request == Request::Repeat ? "<F4>"
                                                      : "?");
    else
      entries.push_back(buffer.pop());
  }
  EXPECT_EQ(entries, (std::vector<std::string>{"1", "<F3>", "<F4>"}));
}

TEST_F(SdlKeys, F2AsksForTheHintInItsPlaceAmongTheKeys) {
  KeyBuffer buffer;
  backend_->pumpEvents(buffer);
  while (!buffer.empty())
    buffer.pop();
  SDL_Event f2 = keyDown(SDL_SCANCODE_F2);
  SDL_Event held = f2;
  held.key.repeat = 1;  // held down: asked for once
  for (SDL_Event event : {keyDown(SDL_SCANCODE_1), textInput("1"), f2, held,
                          keyDown(SDL_SCANCODE_2), textInput("2")}) {
    SDL_PushEvent(&event);
  }
  ASSERT_TRUE(backend_->pumpEvents(buffer));
  std::vector<std::string> entries;
  while (!buffer.empty()) {
    // A request other than the hint is written as "<F1>", which makes the comparison below fail.
    if (const std::optional<Request> request = buffer.takeRequest())
      entries.push_back(*request == Request::Hint ? "<F2>" : "<F1>");
    else
      entries.push_back(buffer.pop());
  }
  EXPECT_EQ(entries, (std::vector<std::string>{"1", "<F2>", "2"}));
}

TEST(SdlWindow, StartsInFullScreenWhenAsked) {
  // The backend is destroyed at the end of each pass, before the next one opens, so onlyWindow
  // finds the window of the current pass.
  for (const bool full : {false, true}) {
    auto backend = SdlBackend::open({"test", full}).backend;
    ASSERT_NE(backend, nullptr);
    SDL_Window* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0, full);
  }
}

TEST_F(SdlKeys, QuitEndsTheProgram) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  KeyBuffer buffer;
  // A false return is how pumpEvents tells its caller to stop.
  EXPECT_FALSE(backend_->pumpEvents(buffer));
}

// A left click is a press at the picture point under it, through the window's present scale
// and centring; clicks off the picture and other buttons are nothing.
TEST_F(SdlKeys, ALeftClickIsAPressAtThePicturePointUnderIt) {
  SDL_Window* window = onlyWindow();
  ASSERT_NE(window, nullptr);
  // 1300 x 900 holds 640 x 400 twice each way, 1280 x 800, which leaves 20 columns and 100 rows to
  // share between opposite sides.
  SDL_SetWindowSize(window, 1300, 900);  // scale 2: the picture at (10, 50) to (1289, 849)
  // SDL discards a window's surface when its size changes; this gets one of the new size before
  // the clicks arrive.
  ASSERT_NE(SDL_GetWindowSurface(window), nullptr);
  const auto click = [](int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = button;
    event.button.state = SDL_PRESSED;
    event.button.x = x;
    event.button.y = y;
    return event;
  };
  KeyBuffer buffer;
  backend_->pumpEvents(buffer);
  buffer = KeyBuffer{};
  // The map turns a picture point into the key text that a press there types; writing out the
  // coordinates lets the test read back which point was hit.
  buffer.setPointerMap([](Point at) {
    return std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y));
  });
  // The first two clicks are the picture's corner pixels: (1289 - 10) / 2 = 639 and (849 - 50) / 2
  // = 399. The next is (650 - 10) / 2 = 320 and (450 - 50) / 2 = 200. Then come clicks one pixel
  // beyond the left, right and top edges, and a right click inside, none of which may add a key.
  for (SDL_Event event : {click(10, 50), click(1289, 849), click(650, 450), click(9, 50),
                          click(1290, 849), click(100, 49), click(650, 450, SDL_BUTTON_RIGHT)}) {
    SDL_PushEvent(&event);
  }
  EXPECT_TRUE(backend_->pumpEvents(buffer));
  std::vector<std::string> keys;
  while (!buffer.empty())
    keys.push_back(buffer.pop());
  EXPECT_EQ(keys, (std::vector<std::string>{"0,0", "639,399", "320,200"}));
}

// The window's pixels as 0xRRGGBB.
std::vector<Uint32> windowPixels(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  std::vector<Uint32> pixels;
  if (surface == nullptr) return pixels;
  // Converting to one fixed format makes the values comparable whatever format the window surface
  // has.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
  if (rgb == nullptr) return pixels;
  for (int y = 0; y < rgb->h; ++y) {
    // The pitch is in bytes and may exceed the width times four, so the row's start is found
    // through a byte pointer.
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch);
    for (int x = 0; x < rgb->w; ++x)
      pixels.push_back(row[x] & 0xFFFFFF);
  }
  // Only the converted copy is freed; the window surface belongs to SDL.
  SDL_FreeSurface(rgb);
  return pixels;
}

// A present after the first sends only the screen's damage: what the window then shows must be
// what drawing the whole picture anew shows, at whole and fractional scales, centred or not.
TEST(SdlPicture, ChangedPartsShowWhatAWholeDrawShows) {
  struct SizeCase {
    int width, height;
    int scale;  // 0: fractional
  };
  // Exact fits at scales 1, 2 and 3, one window with margins, 20 columns and an odd 51 rows, and
  // one smaller than the picture, where no whole scale fits.
  const SizeCase cases[] = {
      {640, 400, 1}, {1280, 800, 2}, {1300, 851, 2}, {1920, 1200, 3}, {500, 333, 0},
  };
  Screen before;
  before.box({0, 0}, {639, 399}, 11, BoxStyle::Filled);
  before.box({100, 100}, {101, 101}, 4, BoxStyle::Filled);
  before.locate(2, 5);
  before.print("盤 AB", LineEnd::No);
  Screen after = before;
  // Clears the damage of the copy only; `before` keeps its own, which the first present needs.
  after.clearDamage();  // presented: only the writes below are new
  after.box({100, 100}, {101, 101}, 11, BoxStyle::Filled);  // put back as it was
  after.box({300, 250}, {340, 271}, 4, BoxStyle::Filled);
  after.box({5, 390}, {634, 399}, 2, BoxStyle::Outline);
  after.locate(3, 5);
  after.print("X", LineEnd::No);
  after.locate(70, 20);
  after.print("円盤", LineEnd::No);
  // The expected picture, one palette index for each point, worked out without the backend.
  std::array<PaletteIndex, kPlaneWidth * kPlaneHeight> composed{};
  after.compose(composed);

  for (const SizeCase& c : cases) {
    // Resized before the first frame, or between the two frames with the event not yet handled.
    for (const bool resizedBetween : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << c.width << " x " << c.height << (resizedBetween ? ", resized between" : ""));
      auto backend = SdlBackend::open({"test"}).backend;
      ASSERT_NE(backend, nullptr);
      SDL_Window* window = onlyWindow();
      ASSERT_NE(window, nullptr);
      KeyBuffer keys;
      // Pumping here lets the backend handle the resize before it draws anything; in the other
      // variant the resize comes after the first present and its event is still queued during the
      // second.
      if (!resizedBetween) {
        SDL_SetWindowSize(window, c.width, c.height);
        backend->pumpEvents(keys);
      }
      backend->present(before, before.damage());
      if (resizedBetween) SDL_SetWindowSize(window, c.width, c.height);
      backend->present(after, after.damage());
      // Must be read before the exposed event below, which has the window drawn again.
      const std::vector<Uint32> changed = windowPixels(window);

      SDL_Event exposed{};
      exposed.type = SDL_WINDOWEVENT;
      exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
      exposed.window.windowID = SDL_GetWindowID(window);
      SDL_PushEvent(&exposed);
      backend->pumpEvents(keys);
      const std::vector<Uint32> whole = windowPixels(window);
      // Fatal on a mismatch, since the loops below index `whole` by the expected width and height.
      ASSERT_EQ(whole.size(), static_cast<std::size_t>(c.width) * c.height);
      EXPECT_TRUE(changed == whole);

      // At a fractional scale a window pixel has no single picture point to compare with, so only
      // the comparison of the two draws applies.
      if (c.scale == 0) continue;
      // For 1300 x 851 at scale 2 this gives left = 10 and top = 51 / 2 = 25, the odd row falling
      // below the picture.
      const int left = (c.width - kPlaneWidth * c.scale) / 2;
      const int top = (c.height - kPlaneHeight * c.scale) / 2;
      int wrong = 0;
      for (int y = 0; y < kPlaneHeight * c.scale; ++y) {
        for (int x = 0; x < kPlaneWidth * c.scale; ++x) {
          // Integer division maps each scale x scale block of window pixels to one point: at scale
          // 2, x = 1278 and 1279 both give 639.
          const PaletteIndex index = composed[(y / c.scale) * kPlaneWidth + x / c.scale];
          // Mismatches are summed so that a bad frame reports one number instead of a failure for
          // every pixel.
          wrong += whole[(top + y) * c.width + left + x] != kPaletteRgb[index];
        }
      }
      EXPECT_EQ(wrong, 0);
      // Of the whole-scale sizes only 1300 x 851 has a left margin; elsewhere the first pixel
      // belongs to the picture.
      if (left > 0) {
        EXPECT_EQ(whole[0], 0u);  // black around the picture
      }
    }
  }
}

}  // namespace
}  // namespace console

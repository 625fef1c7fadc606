// The window shell under SDL's dummy video driver (set by CTest): key translation from synthetic
// SDL events, window close, and the presented picture.
#include "frontends/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace console {
namespace {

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
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  return event;
}

struct KeyCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<std::string> keys;
};

class SdlKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = SdlBackend::open({"test"}).backend;
    ASSERT_NE(backend_, nullptr);
  }
  std::vector<std::string> translate(const std::vector<SDL_Event>& events) {
    KeyBuffer buffer;
    backend_->pumpEvents(buffer);  // drop whatever the window produced by itself
    buffer = KeyBuffer{};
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
      {"function and arrow keys", {keyDown(SDL_SCANCODE_F2), keyDown(SDL_SCANCODE_LEFT)}, {}},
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
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; window == nullptr && id < 64; ++id)
    window = SDL_GetWindowFromID(id);
  ASSERT_NE(window, nullptr);
  const auto full = [&] {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  };
  ASSERT_FALSE(full());
  EXPECT_TRUE(translate({keyDown(SDL_SCANCODE_F11)}).empty());
  EXPECT_TRUE(full());
  EXPECT_TRUE(translate({keyDown(SDL_SCANCODE_RETURN, KMOD_LALT)}).empty());
  EXPECT_FALSE(full());
}

TEST_F(SdlKeys, F1AsksForTheKeyGuideAndIsNoKey) {
  KeyBuffer buffer;
  backend_->pumpEvents(buffer);
  buffer.takeGuideRequest();
  SDL_Event f1 = keyDown(SDL_SCANCODE_F1);
  SDL_PushEvent(&f1);
  ASSERT_TRUE(backend_->pumpEvents(buffer));
  EXPECT_TRUE(buffer.takeGuideRequest());
  EXPECT_TRUE(buffer.empty());
  f1.key.repeat = 1;  // held down: asked for once
  SDL_PushEvent(&f1);
  ASSERT_TRUE(backend_->pumpEvents(buffer));
  EXPECT_FALSE(buffer.takeGuideRequest());
}

TEST(SdlWindow, StartsInFullScreenWhenAsked) {
  for (const bool full : {false, true}) {
    auto backend = SdlBackend::open({"test", full}).backend;
    ASSERT_NE(backend, nullptr);
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; window == nullptr && id < 64; ++id)
      window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0, full);
  }
}

TEST_F(SdlKeys, QuitEndsTheProgram) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  KeyBuffer buffer;
  EXPECT_FALSE(backend_->pumpEvents(buffer));
}

TEST_F(SdlKeys, PresentShowsTheComposedPicture) {
  Screen screen;
  screen.box({0, 0}, {639, 399}, 11, BoxStyle::Filled);
  screen.box({100, 100}, {101, 101}, 4, BoxStyle::Filled);
  backend_->present(screen);
  SDL_Window* window = nullptr;  // the backend's only window
  for (Uint32 id = 1; window == nullptr && id < 64; ++id)
    window = SDL_GetWindowFromID(id);
  ASSERT_NE(window, nullptr);
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  ASSERT_NE(renderer, nullptr);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  const int scale = std::min(width / kPlaneWidth, height / kPlaneHeight);
  ASSERT_GE(scale, 1);
  const int left = (width - kPlaneWidth * scale) / 2, top = (height - kPlaneHeight * scale) / 2;
  const auto at = [&](int x, int y) {
    SDL_Rect rect{left + x * scale, top + y * scale, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGB888, &pixel, 4);
    return pixel & 0xFFFFFF;
  };
  EXPECT_EQ(at(0, 0), 0x55FFFFu);
  EXPECT_EQ(at(100, 100), 0xAA0000u);
  EXPECT_EQ(at(102, 100), 0x55FFFFu);
}

}  // namespace
}  // namespace console

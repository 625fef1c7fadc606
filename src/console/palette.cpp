#include "console/palette.h"

namespace console {

void composeArgb(const Screen& screen, std::span<PaletteIndex, kPlaneWidth * kPlaneHeight> scratch,
                 std::uint32_t* out, int pitchPixels) {
  static constexpr auto kArgb = [] {
    std::array<std::uint32_t, 16> argb{};
    for (std::size_t i = 0; i < argb.size(); ++i)
      argb[i] = 0xFF000000u | kPaletteRgb[i];
    return argb;
  }();
  screen.compose(scratch);
  for (int y = 0; y < kPlaneHeight; ++y) {
    const PaletteIndex* src = scratch.data() + y * kPlaneWidth;
    std::uint32_t* row = out + y * pitchPixels;
    for (int x = 0; x < kPlaneWidth; ++x)
      row[x] = kArgb[src[x] & 0x0F];
  }
}

}  // namespace console

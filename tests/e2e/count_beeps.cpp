// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Counts the beeps in a recording of the game's sound (SDL's disk audio driver: raw signed
// 16-bit mono samples at 44.1 kHz): a beep is a run of sound after at least 10 ms of silence.
// Usage: count_beeps FILE   prints the count
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: count_beeps FILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "count_beeps: cannot read %s\n", argv[1]);
    return 2;
  }
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  constexpr int kSilence = 441;  // 10 ms
  int beeps = 0;
  int quiet = kSilence;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                  (static_cast<unsigned char>(bytes[i + 1]) << 8));
    if (sample == 0) {
      ++quiet;
      continue;
    }
    if (quiet >= kSilence) ++beeps;
    quiet = 0;
  }
  std::printf("%d\n", beeps);
}

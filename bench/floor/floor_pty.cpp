// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The floor under the terminal: writes chunks of bytes to its standard output (a pty) at given
// times and nothing else. SCHEDULE holds each chunk as its time from the start (8 bytes,
// nanoseconds), its length (4 bytes), then its bytes, little-endian. It sets its terminal raw,
// as the game does, writes "R" when ready, starts at the first byte it reads, and once the
// last chunk is written waits for a second byte (or the end of input) before it exits, so
// that its CPU can be read at any point of the run.
//   floor_pty SCHEDULE
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Chunk {
  std::int64_t at;  // ns from the start
  std::string bytes;
};

bool writeAll(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ifstream file(argv[1], std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<Chunk> chunks;
  for (std::size_t at = 0; at + 12 <= data.size();) {
    std::int64_t time = 0;
    std::uint32_t length = 0;
    std::memcpy(&time, data.data() + at, 8);
    std::memcpy(&length, data.data() + at + 8, 4);
    at += 12;
    if (at + length > data.size()) return 2;
    chunks.push_back({time, data.substr(at, length)});
    at += length;
  }
  termios raw{};
  if (tcgetattr(STDIN_FILENO, &raw) == 0) {
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  if (!writeAll("R")) return 1;
  char go = 0;
  if (read(STDIN_FILENO, &go, 1) != 1) return 1;
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (const Chunk& chunk : chunks) {
    const std::int64_t ns = start.tv_nsec + chunk.at % 1'000'000'000;
    timespec due{start.tv_sec + static_cast<time_t>(chunk.at / 1'000'000'000 + ns / 1'000'000'000),
                 static_cast<long>(ns % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
    }
    if (!writeAll(chunk.bytes)) return 1;
  }
  (void)!read(STDIN_FILENO, &go, 1);
  return 0;
}

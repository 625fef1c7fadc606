// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Preloaded into the game by out_of_memory_test.sh: every allocation of at least
// NETTA_TEST_FAIL_NEW bytes throws std::bad_alloc, as when memory runs out; smaller ones (the
// program's own start-up among them) succeed.
#include <cstdlib>
#include <new>

namespace {

std::size_t failFrom() {
  static const std::size_t bytes = [] {
    const char* value = std::getenv("NETTA_TEST_FAIL_NEW");
    return value != nullptr ? static_cast<std::size_t>(std::strtoull(value, nullptr, 10)) : 0;
  }();
  return bytes;
}

}  // namespace

void* operator new(std::size_t size) {
  if (failFrom() != 0 && size >= failFrom()) throw std::bad_alloc();
  if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

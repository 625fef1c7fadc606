// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// A test case's description as a name ctest can list and filter: letters and digits kept,
// everything else one underscore.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

inline std::string caseName(std::string_view description) {
  std::string name;
  for (const char c : description) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (word) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  return name;
}

}  // namespace testing_support

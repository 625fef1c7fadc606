// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// A layer's own header, which must be found, then a header of a layer above it, which must
// not be: the layers tests compile this once for each pair (tests/CMakeLists.txt).
#include NETTA_OWN
#include NETTA_ABOVE

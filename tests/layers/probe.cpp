// A layer's own header, which must be found, then a header of a layer above it, which must
// not be: the layers tests compile this once for each pair (tests/CMakeLists.txt).
#include NETTA_OWN
#include NETTA_ABOVE

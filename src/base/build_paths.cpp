/*
 * Hands out the source and build directories fixed at compile time, and their content folders.
 */
#include "base/build_paths.h"

namespace build_paths {

std::string SourceDir() {
    return SOURCE_DIR;
}
std::string BinaryDir() {
    return BINARY_DIR;
}
std::string ContentDir() {
    return SOURCE_DIR "/content";
}
std::string BuiltDir() {
    return BINARY_DIR "/content";
}

}  // namespace build_paths

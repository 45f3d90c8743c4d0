#pragma once

#include <string>

namespace bench {

/// The argument that makes this program boot the client up to its login window, say so with one
/// byte on its standard output, and leave.
inline constexpr char kBootToLogin[] = "--boot-to-login";
int BootToLogin(const std::string& dataDir);

/// The built-in table file's bytes, as the build made them.
const std::string& TableFile();

/// Decodes the table file with protoc's own C++ classes; gives the count of a table's rows.
size_t DecodeWithLibprotobuf(const std::string& bytes);

}  // namespace bench

#pragma once

#include <string>

/// Whether a downloaded package may be unpacked: it must carry the signature of its archive by the
/// key that the settings name (`Settings::packageKey`, update/package_signature.h).
namespace package_authenticity {

/// Reads the archive without unpacking any of it. Where it may not be unpacked, logs one line
/// that names the package and the reason.
bool Verify(const std::string& packagePath);

}  // namespace package_authenticity

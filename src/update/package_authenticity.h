#pragma once

#include <string>

/// Whether a downloaded package may be unpacked: it must carry the signature of its archive by the
/// key that the settings name (`Settings::packageKey`, update/package_signature.h), and a resource
/// package must bring the version that it was offered as.
namespace package_authenticity {

/// Throws std::invalid_argument, in one line that names the setting, where `Settings::packageKey`
/// is neither empty, which refuses every package, nor a key that checks signatures: a wrong key
/// would refuse every package, or one of small order pass anyone's, without a word at the start.
void RequireKeySetting();

/// Reads the archive without unpacking any of it. Where it may not be unpacked, logs one line
/// that names the package and the reason.
bool Verify(const std::string& packagePath);

/// Whether a resource package, once `Verify` passed it, brings the version `offered`, and that
/// version is above the `installed` one and of the same application version. The version that it
/// brings is the first line of its manifest, which its signature covers; the configuration that
/// offers it is not signed, so an older package offered as a newer one is refused here. Logs one
/// line as `Verify` does.
bool VerifyResourceVersion(const std::string& packagePath, int offered, int installed);

}  // namespace package_authenticity

#pragma once

#include <string>

/// Whether a downloaded resource package may be applied.
namespace package_authenticity {

/// Logs why not, naming the package.
bool Verify(const std::string& packagePath);

}  // namespace package_authenticity

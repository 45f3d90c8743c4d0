#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// Archives that unpack to far more than they weigh, for the bounds of every extraction.

/// One entry `name` of `inflated` zero bytes, honestly declared.
std::string ZipBomb(const std::string& name, size_t inflated);
/// The same, but whose headers declare only `declared` bytes, followed by honest entries.
std::string LyingZip(const std::string& name, size_t inflated, uint32_t declared,
                     const std::vector<std::pair<std::string, std::string>>& others = {});

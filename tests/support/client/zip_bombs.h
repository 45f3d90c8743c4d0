#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// Archives that unpack to far more than they weigh, for the bounds of every extraction.

/// Further entries, honest ones, by name and bytes.
using Entries = std::vector<std::pair<std::string, std::string>>;

/// One entry `name` of `inflated` zero bytes, honestly declared, then the others.
std::string ZipBomb(const std::string& name, size_t inflated, const Entries& others = {});
/// The same, but whose first entry's headers declare only `declared` bytes.
std::string LyingZip(const std::string& name, size_t inflated, uint32_t declared,
                     const Entries& others = {});

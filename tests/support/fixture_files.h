#pragma once

#include <string>
#include <string_view>

/// A file kept beside the tests, by its path under `tests/support/fixtures`: data that a tool made
/// once, which the tests read as it stands rather than needing the tool on every machine.
std::string FixtureFile(std::string_view name);

#pragma once

#include <string>
#include <vector>

/// Any error that a test logs fails it, unless the test claims it here afterwards.

/// Fails unless an error containing `fragment` was logged; claims all that contain it.
void ExpectLoggedError(const std::string& fragment);

/// Claims and returns all errors logged so far.
std::vector<std::string> TakeLoggedErrors();

/// Starts recording errors. The test program's main() calls it once.
void RecordLoggedErrors();

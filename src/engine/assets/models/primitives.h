#pragma once

#include <optional>

#include "engine/assets/models/solids.h"

class Entries;

/// The primitive that a shape of a source names, if it names one. Round ones get `sides` sides.
std::optional<solids::Solid> ReadPrimitive(Entries& shape, int sides);

#pragma once

#include <istream>

#include "engine/scene/data_node.h"

namespace yaml {

/// Reads one document, whose nodes say that they come from `file`. Throws `ContentError`, also for
/// a key that a map has twice.
DataNode Parse(std::istream& text, const std::shared_ptr<const std::string>& file);

}  // namespace yaml

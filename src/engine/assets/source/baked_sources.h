#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/baked_file.h"
#include "engine/scene/data_node.h"

/// The content's YAML files as the build parsed them, each found by its text, so that a boot need
/// not parse them again.
class BakedSources {
public:
    /// The one document of `text`, which nodes say comes from `file`. Throws `ContentError`.
    DataNode Parse(std::string_view text, const std::shared_ptr<const std::string>& file);

    BakedFile file{"sources"};
};

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/data_node.h"

/// Trees of source nodes as plain bytes, to be kept by the build and to be told apart by digest.
namespace node_codec {

struct Form {
    bool lines = true;    // where each node was written
    bool rootKey = true;  // the key of the node itself, as well as those below it
};

std::string Encode(const DataNode& node, Form form = {});
/// What `Encode` wrote in its full form, as written in `file`. Throws `ContentError` on bytes
/// that it did not write.
DataNode Decode(std::string_view bytes, const std::shared_ptr<const std::string>& file);

}  // namespace node_codec

#pragma once

#include <string>

#include "engine/scene/asset.h"

/// The whole content of a ".bytes", ".txt", ".xml" or ".json" file.
class TextAsset final : public Asset {
public:
    explicit TextAsset(std::string content) : text(std::move(content)) {}

    const std::string text;  // any bytes
};

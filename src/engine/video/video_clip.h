#pragma once

#include <string>

#include "engine/scene/asset.h"

/// A clip's file, found by key like any asset ("video/login" is a "video/login.webm" under a root
/// of the content). Nothing of it is read until a player opens it.
class VideoClip final : public Asset {
public:
    explicit VideoClip(std::string file) : file(std::move(file)) {}

    const std::string& File() const { return file; }

private:
    std::string file;
};

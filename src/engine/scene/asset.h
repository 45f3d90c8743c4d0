#pragma once

#include <string>

#include "base/ptr.h"

/// The base of what is loaded by key and shared: sprites, meshes, materials, clips, sounds.
class Asset : public Object {
public:
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

private:
    std::string name;
};

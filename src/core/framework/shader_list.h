#pragma once

#include "engine/render/shader.h"
#include "engine/scene/component.h"

namespace RoDurir {

/// Keeps the shaders that its template names loaded.
class ShaderList final : public Component {
public:
    void Describe(Fields& fields) override { fields("shaders", ShaderLst); }

private:
    std::vector<Ptr<Shader>> ShaderLst;
};

}  // namespace RoDurir

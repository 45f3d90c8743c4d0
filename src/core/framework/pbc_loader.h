#pragma once

#include "engine/assets/text_asset.h"
#include "engine/scene/component.h"

namespace RoDurir {

/// Names the message schemas that ship as assets.
class PBCHolder final : public Component {
public:
    void Describe(Fields& fields) override { fields("files", pbc_files); }

    std::vector<Ptr<TextAsset>> pbc_files;
};

/// Announces a holder's schemas at start-up. The contracts are compiled in, so there is no more to
/// registering one.
class PBCLoader final : public Component {
public:
    void Describe(Fields& fields) override { fields("holder", holder); }
    void OnCreated() override;

private:
    Ref<PBCHolder> holder;
};

}  // namespace RoDurir

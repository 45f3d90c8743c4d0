#pragma once

#include "core/framework/release_list.h"
#include "engine/scene/component.h"

namespace RoDurir {

/// The base of the framework's components. An override of `OnDestroyed` calls this one, which
/// releases the assets that the component holds.
class KoBehaviour : public Component, public IReleaseList {
public:
    void OnDestroyed() override { ExtendReleaseList::DisposeReleaseList(*this); }
};

}  // namespace RoDurir

#pragma once

#include "engine/scene/component.h"

/// The row of stars that shows an equipment level. Its children, in order, are the star images.
class EquipStars final : public Component {
public:
    /// One star for every ten levels and one more; above five, every five fold into a gold one.
    void initSelfWithEquipLevel(int level);
};

#pragma once

#include "battle/entity/entity_monster.h"

/// A monster that no one sees or targets: it stands at the origin and only runs its tree, which
/// drives a room's events.
class CEntityBlank final : public CEntityMonster {
protected:
    void OnCreateModel() override;
};

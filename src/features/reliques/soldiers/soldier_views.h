#pragma once

/// What the camp's windows show alike of its soldiers and atlases.

#include <string_view>
#include <vector>

#include "base/ptr.h"
#include "config/row.h"

namespace QELGameDataConfig {
struct TSoldier_slave;
}
class SceneObject;
class Text;

/// The scale, offset and turn that a soldier's row gives its model; without a row, scale 1 at
/// the parent's origin. A row without a turn leaves the model's own.
void PoseSoldierModel(const Ref<SceneObject>& model, const Row<cfg::TSoldier_slave>& row);

/// The attribute bonuses of a chapter's atlas, "name+amount" under `parent`, each a copy of
/// `line`, in place of whatever `parent` held. The chapter is the atlas's id modulo 100; with an
/// `amountColour` the amount wears it.
std::vector<Ref<Text>> ShowAtlasBonuses(int chapter, const Ref<SceneObject>& line,
                                        const Ref<SceneObject>& parent,
                                        std::string_view amountColour = {});

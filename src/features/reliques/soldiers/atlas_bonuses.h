#pragma once

#include <string_view>
#include <vector>

#include "base/ptr.h"

class SceneObject;
class Text;

/// The attribute bonuses of a chapter's atlas, "name+amount" under `parent`, each a copy of
/// `line`, in place of whatever `parent` held. The chapter is the atlas's id modulo 100; with an
/// `amountColour` the amount wears it.
std::vector<Ref<Text>> ShowAtlasBonuses(int chapter, const Ref<SceneObject>& line,
                                        const Ref<SceneObject>& parent,
                                        std::string_view amountColour = {});

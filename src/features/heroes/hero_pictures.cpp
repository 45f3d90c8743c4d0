// The pictures of heroes and bosses are drawn from the models that they wear in battle: a
// sprite's `model: skin/<id>` layer shows the model of that skin, and `model: character/<id>` the
// model of that character row.

#include "base/parse.h"
#include "config/cdt_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/hero_tables.h"
#include "engine/render/model_pictures.h"

namespace {

constexpr std::string_view kSkin = "skin/";
constexpr std::string_view kCharacter = "character/";

std::string CharacterModel(int id, std::string_view name) {
    const auto character = CDTMgr::Instance().DT_Character_Char.GetItemByID(id);
    if (!character) throw std::runtime_error(fmt::format("\"{}\" names no character", name));
    return character->sModelID;
}

/// As the battle chooses a hero's model: the skin's own, or else the hero's.
std::string BattleModel(std::string_view name) {
    const auto id = [&](std::string_view prefix) {
        const std::optional<int> number = parse::TryInt(name.substr(prefix.size()));
        if (!number) throw std::runtime_error(fmt::format("\"{}\" names no id", name));
        return *number;
    };
    if (name.starts_with(kSkin)) {
        const auto skin = CDTMgr::Instance().DT_Character_Skin.GetItemByID(id(kSkin));
        if (!skin) throw std::runtime_error(fmt::format("\"{}\" names no skin", name));
        return skin->sModuleId.empty() ? CharacterModel(skin->iHeroId, name) : skin->sModuleId;
    }
    if (name.starts_with(kCharacter)) return CharacterModel(id(kCharacter), name);
    return std::string(name);
}

const bool namerSet = model_pictures::SetNamer(&BattleModel);

}  // namespace

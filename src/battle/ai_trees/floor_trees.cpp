/*
 * Puts a cracked-ground decal under monsters whose tree id has one, and registers the forward
 * walkers' tree. Initialize finds the model by id, LoadGround instantiates it and keeps its clip
 * player, and GroundShow plays clips on that player. A listed model that fails to load sets a flag
 * that turns MayBuild false.
 */
#include "battle/ai_trees/floor_trees.h"

#include "assets/resource_manager.h"
#include "battle/ai/move/walk_leaves.h"
#include "battle/entity/entity_base.h"
#include "config/schema/character.h"
#include "core/util/game_common_funs.h"
#include "engine/animation/clip_player.h"

void AIBehaviorTree_floor::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    if (!entity) return;
    // The script id of the data table comes first; the entity's own id stands in when there is no
    // table or the script is 0.
    const int script = entity->Data_table ? entity->Data_table->iAIScriptId : 0;
    LoadGround(GroundBreakModel(script != 0 ? script : entity->IDEntity));
}

void AIBehaviorTree_floor::GroundShow(bool show) {
    if (mAni_Ground) mAni_Ground->Play(show ? "GroundBreak_Show" : "GroundBreak_Miss");
}

void AIBehaviorTree_floor::LoadGround(std::string_view path) {
    // An empty path returns before groundMissing is set, so an id without a decal does not keep
    // the tree from building.
    if (mAni_Ground || path.empty() || !Entity) return;
    const Ptr<SceneObject> asset =
        ResourceManager::LoadAssetAsync<SceneObject>(std::string(path)).WaitForCompletion();
    groundMissing = !asset;
    if (!asset) return;
    const Ref<SceneObject> ground = asset->Instantiate();
    GameCommonFuns::SetParentNormal(ground, Entity->Node());
    // Without this child mAni_Ground stays null and GroundShow does nothing, yet the tree may
    // build, since the asset itself arrived.
    if (const Ref<SceneObject> sprite = ground->Find("scale/sprite")) {
        mAni_Ground = sprite->GetComponent<ClipPlayer>();
    }
}

std::string_view GroundBreakModel(int treeId) {
    static constexpr std::pair<int, std::string_view> kModels[] = {
        {102110, "Assets/DynamicAssets/Resource/models/ModelTpl/main2/102110_GroundBreak.tpl"},
        {102301, "Assets/DynamicAssets/Resource/models/ModelTpl/main2/102110_GroundBreak.tpl"},
        {103104, "Assets/DynamicAssets/Resource/models/ModelTpl/main3/103104_GroundBreak.tpl"},
        {103204, "Assets/DynamicAssets/Resource/models/ModelTpl/main3/103104_GroundBreak.tpl"},
        {103401, "Assets/DynamicAssets/Resource/models/ModelTpl/main3/103401_GroundBreak.tpl"},
    };
    for (const auto& [id, path] : kModels) {
        if (id == treeId) return path;
    }
    return {};
}

void AIBehaviorTree_MoveForward::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_entity::Initialize(entity);
    root = New<AIBehavior_forward>(entity);
}

namespace {

// The forward walkers' ids, all of one tree.
const bool registered = AITreeRegistry::Add<AIBehaviorTree_MoveForward>(
    {201101, 201102, 201103, 201104, 201105, 201106, 201107, 201108, 201109, 201110, 201111, 201112,
     201113, 201114});

}  // namespace

/*
 * Builds a hero's model for a window, hangs the weapon on it, applies the skin's textures and
 * places it by the hero row's numbers. Initialize stores the hero's id and the skin, then loads
 * the model and sets the stars; the later steps find the hero again by that id. A model that is
 * replaced is hidden and filed under its object name, which is the key made from path and skin,
 * and a later request for the same key takes it back out. The drag component only passes a turn on
 * to the controller.
 */
#include "features/heroes/equip/char_ui_hero_ctrl.h"

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "battle/entity/body/model_mask.h"
#include "battle/session/c_layer_mgr.h"
#include "config/cdt_mgr.h"
#include "config/facades/hero_tables.h"
#include "config/facades/weapon_tables.h"
#include "config/schema/hero.h"
#include "config/schema/weapon.h"
#include "config/vector_cells.h"
#include "core/game/game_sprite_mgr.h"
#include "core/util/common_function.h"
#include "core/util/game_common_funs.h"
#include "engine/animation/clip_player.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "features/heroes/skin_module.h"

REGISTER_COMPONENT(CharUIHeroCtrl);
REGISTER_COMPONENT(CharUIHeroDrag);

namespace {

constexpr char kIdle[] = "Idle1";  // the lobby's idle, not the battle's

void ResetPose(const Ref<SceneObject>& object) {
    object->SetLocalPosition({0, 0, 0});
    object->SetLocalScale({1, 1, 1});
    object->SetLocalEulerAngles({0, 0, 0});
}

}  // namespace

void CharUIHeroCtrl::Describe(Fields& fields) {
    fields("parentModelRole", parentModelRole)("Stars", Stars);
}

// The skin id is part of the key because two skins can share one model path and differ in texture
// or weapon.
std::string CharUIHeroCtrl::GetKey(const std::string& path, int idSkin) {
    return path + std::to_string(idSkin);
}

void CharUIHeroCtrl::Initialize(Role_Module::Role* role, User user,
                                Delegate<void(Ref<SceneObject>)> callback, int idSkin) {
    if (!role || !role->Bean()) {
        logging::Error("【皮肤】初始化数据role为null，请检查！");
        return;
    }
    _roleId = role->Bean()->iID;
    _user = user;
    _callbackLoaded = std::move(callback);
    // Skin 0 is resolved here: an owned hero gives the skin of its record, one without a record
    // the default skin of its table row.
    if (idSkin == 0) {
        idSkin = role->Data() ? role->Data()->iSkinId
                              : CDTMgr::Instance().DT_Hero_Info.GetDefaultSkinId(role->Bean()->iID);
    }
    // Kept because SetTextureWeapon takes no skin argument and reads this one.
    _idSkinShow = idSkin;
    LoadModel(idSkin);
    SetStars();
}

void CharUIHeroCtrl::LoadModel(int idSkin) {
    Role_Module::Role* const role = ShownRole();
    const auto& bean = *role->Bean();
    const Skin_Module::SkinData* skin =
        Skin_Module::GetModule().GetSkin(Skin_Module::SkinType::eModelRole, bean.iID, idSkin);
    // A skin without a path of its own falls back to the hero's basic model.
    const std::string path = skin && !skin->Path.empty() ? skin->Path : bean.sModelID;
    logging::Info("【皮肤】设置模型时皮肤id = {}，模型路径 = {}", idSkin, path);
    const std::string key = GetKey(path, idSkin);
    if (auto pooled = _poolModels.find(key);
        pooled != _poolModels.end() && !pooled->second.empty()) {
        // Taken out of the queue while it is shown, so the pool holds hidden models only. It still
        // carries the weapon and texture from when it was built, which is why this branch goes
        // straight to placing it.
        const Ref<SceneObject> model = pooled->second.front();
        pooled->second.pop_front();
        model->SetActive(true);
        SetModelRole(model);
        Place(model);
        return;
    }
    const Ptr<SceneObject> asset = ResourceManager::LoadAsset<SceneObject>(path);
    if (!asset) {
        logging::Error("CharUIHeroCtrl bodystring:{} is create failed!", path);
        return;
    }
    const Ref<SceneObject> model = asset->Instantiate(parentModelRole);
    // Has to come before the weapon and texture steps, since they reach the body through the
    // current model.
    SetModelRole(model);
    ResetPose(model);
    GameUtility::ChangeChildLayer(model, CLayerMgr::UI);
    // The name doubles as the pool key: SetModelRole files a replaced model under it, so a renamed
    // model would not be found again.
    model->SetName(key);
    model->SetActive(true);
    SetModelWeapon(idSkin);
    SetTextureRole(idSkin);
    Place(model);
}

void CharUIHeroCtrl::SetModelWeapon(int idSkin) {
    Role_Module::Role* const role = ShownRole();
    // The hero's own weapon is the default, and a skin with a weapon cell overrides it. A cell
    // that is not a number ends the method, so no weapon is hung.
    int weaponId = role->Bean()->iWeaponID;
    if (idSkin != 0) {
        if (const auto skin = CDTMgr::Instance().DT_Character_Skin.GetItemByID(idSkin);
            skin && !skin->sWeaponID.empty()) {
            const std::optional<int> id = parse::TryInt(skin->sWeaponID);
            if (!id) {
                logging::Error("【皮肤】武器id：{}无法识别，请检查！", skin->sWeaponID);
                return;
            }
            weaponId = *id;
        }
    }
    logging::Info("【皮肤】设置模型时皮肤id = {}，武器id = {}", idSkin, weaponId);
    const std::string path =
        Format("Assets/DynamicAssets/Resource/PreWeaponNode/PreWeaponNode_{0}.prefab", weaponId);
    const Ptr<SceneObject> asset = ResourceManager::LoadAsset<SceneObject>(path);
    if (!asset) {
        logging::Warning("【皮肤】找不到武器模型路径：{}", path);
        return;
    }
    const auto row = CDTMgr::Instance().DT_Weapon_Weapon.GetItemByID(weaponId);
    const Ref<ModelMask> mask = ModelMaskRole();
    if (!row || !mask) return;
    // The weapon becomes a child of the body's weapon node, so it is hidden and pooled together
    // with the body.
    _modelWeapon = asset->Instantiate(CommonFunction::GetWeaponNode(mask, *row));
    GameUtility::ChangeChildLayer(_modelWeapon, CLayerMgr::UI);
    ResetPose(_modelWeapon);
    _modelWeapon->SetActive(true);
    SetTextureWeapon();
    // Reports the body, not the weapon, once the weapon hangs on it and has its texture.
    if (_callbackLoaded) _callbackLoaded(_modelRole);
}

void CharUIHeroCtrl::SetTextureRole(int idSkin) {
    Role_Module::Role* const role = ShownRole();
    const Ref<ModelMask> mask = ModelMaskRole();
    if (!mask || !mask->Body || idSkin == 0) return;
    logging::Info("【皮肤】设置贴图时皮肤id = {}", idSkin);
    if (const Skin_Module::SkinData* skin = Skin_Module::GetModule().GetSkin(
            Skin_Module::SkinType::eTextureRole, role->Bean()->iID, idSkin))
        mask->SetTexture(skin->Path);
}

void CharUIHeroCtrl::SetTextureWeapon() {
    Role_Module::Role* const role = ShownRole();
    if (!_modelWeapon || _idSkinShow == 0) return;
    const Skin_Module::SkinData* skin = Skin_Module::GetModule().GetSkin(
        Skin_Module::SkinType::eTextureWeapon, role->Bean()->iID, _idSkinShow);
    if (!skin) return;
    const Ptr<Texture> texture = ResourceManager::LoadAsset<Texture>(skin->Path);
    const Ref<MeshRenderer> renderer = _modelWeapon->GetComponentInChildren<MeshRenderer>();
    if (texture && renderer) renderer->OwnMaterial()->SetMainTexture(texture);
}

void CharUIHeroCtrl::SetModelRole(Ref<SceneObject> model) {
    // The comparison keeps the current model from being hidden and pooled when it is set a second
    // time.
    if (_modelRole && _modelRole != model) {
        _modelRole->SetActive(false);
        _poolModels[_modelRole->Name()].push_back(_modelRole);
    }
    _modelRole = std::move(model);
}

Ref<ModelMask> CharUIHeroCtrl::ModelMaskRole() const {
    return _modelRole ? _modelRole->GetComponent<ModelMask>() : Ref<ModelMask>{};
}

// Position, turn and scale go to the parent, while the model itself is reset below it; the equip
// page has its own set of three cells. A cell that gives no vector leaves that part of the parent
// as it was.
void CharUIHeroCtrl::Place(const Ref<SceneObject>& model) {
    Role_Module::Role* const role = ShownRole();
    const auto& bean = *role->Bean();
    const bool onEquipPage = _user == User::eEquipUI;
    if (const auto at = vector_cells::Vector3(onEquipPage ? bean.sPosition2 : bean.sPosition))
        parentModelRole->SetLocalPosition(*at);
    if (const auto turn = vector_cells::Vector3(onEquipPage ? bean.sRotation2 : bean.sRotation))
        parentModelRole->SetLocalEulerAngles(*turn);
    if (const auto scale = vector_cells::Vector3(onEquipPage ? bean.sScale2 : bean.sScale))
        parentModelRole->SetLocalScale(*scale);
    SetSortingOrder(onEquipPage ? "EquipRole" : "RoleInfo", true);
    ResetPose(model);
    if (const Ref<ClipPlayer> clips = model->GetComponent<ClipPlayer>()) clips->Play(kIdle);
}

void CharUIHeroCtrl::SetSortingOrder(const std::string& tail, bool interactable) {
    if (const Ref<ModelMask> mask = ModelMaskRole()) mask->SetSortingOrder(tail, interactable);
}

// A star is added every ten break levels, and from six on a gold star stands for five. Level 8
// gives 1 star and level 9 gives 2. Level 49 gives 6, which is 1 gold and 6 - 4 = 2 icons in
// sight; level 99 gives 11, which is 2 gold and 3 icons. A hero without a record counts as level
// -1 and shows 1 star.
void CharUIHeroCtrl::SetStars() {
    Role_Module::Role* const role = ShownRole();
    if (!Stars) return;
    const int breakLevel = role && role->Data() ? role->Data()->iBreakLvl : -1;
    const int stars = breakLevel < 0 ? 1 : (breakLevel + 1) / 10 + 1;
    const int gold = stars >= 6 ? stars / 5 : 0;
    const int shown = stars - 4 * gold;
    int i = 0;
    for (const Ptr<SceneObject>& child : Stars->Children()) {
        if (const Ref<Image> image = child->GetComponent<Image>())
            image->SetSprite(
                CGameSpriteMgr::GetUICommon(i < gold ? "icon_shop_star_01" : "icon_shop_star_02"));
        // Children beyond the count are switched off, so a lower count after a higher one leaves
        // no stars behind.
        child->SetActive(i < shown);
        ++i;
    }
}

void CharUIHeroCtrl::Show(bool value) {
    if (value == bChildShow) return;
    bChildShow = value;
    if (parentModelRole) parentModelRole->SetActive(value);
    if (Stars) Stars->SetActive(value);
}

void CharUIHeroCtrl::RotateModel(float degree) {
    const Ref<ModelMask> mask = ModelMaskRole();
    if (!mask) return;
    const Vec3 angles = mask->Node()->LocalEulerAngles();
    // Only the upright angle is carried over; the tilt on the other two axes is set to zero.
    mask->Node()->SetLocalEulerAngles({0, angles.y + degree, 0});
}

void CharUIHeroDrag::Describe(Fields& fields) {
    fields("hero", hero)("speed", speed);
}

void CharUIHeroDrag::OnDrag(const PointerEvent& event) {
    // The sign is turned round: at speed 0.6 a drag of 10 units to the right gives -6 degrees.
    if (hero) hero->RotateModel(speed * -event.delta.x);
}

Role_Module::Role* CharUIHeroCtrl::ShownRole() const {
    return Role_Module::GetModule().GetModuleData().roles.Find(_roleId);
}

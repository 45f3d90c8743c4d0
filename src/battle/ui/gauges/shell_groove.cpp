/*
 * Keeps a row of shell images in step with the hero's stored attack levels and lights effects when
 * the row is full. Init subscribes to the hero's store event, and each update sets the number of
 * shells, then their sprites, then the glow. The children of the slot content are themselves the
 * count, so no separate number can drift from what is shown. Surplus shells and idle effects are
 * parked under the pool node for reuse until Dispose destroys them.
 */
#include "battle/ui/gauges/shell_groove.h"

#include "assets/resource_manager.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_hero.h"
#include "core/util/game_common_funs.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

REGISTER_COMPONENT(ShellGroove);

namespace {

Ref<SceneObject> MakeEffect(const char* path, const Ref<SceneObject>& parent) {
    const Ptr<SceneObject> source = ResourceManager::Load<SceneObject>(path);
    return source ? source->Instantiate(parent) : nullptr;
}

void Place(const Ref<SceneObject>& effect, const Ref<SceneObject>& parent) {
    if (effect && parent) GameCommonFuns::SetParentNormal(effect, parent);
}

}  // namespace

void ShellGroove::Describe(Fields& fields) {
    fields("mItemSlot", mItemSlot)("mSlotContent", mSlotContent)("mSlotPool", mSlotPool);
}

void ShellGroove::Init(const Ref<CEntityHero>& hero) {
    entity = hero;
    // The effects are built once, so a later Init with another hero reuses them. Each may stay
    // null when its asset does not load, which Place and Dispose allow for.
    if (!mEffGo) {
        mEffGo = MakeEffect(PATH_EFF_LIANSHE, mSlotPool);
        if (mEffGo) {
            mEffGo->SetLocalScale({0.7f, 0.7f, 0.7f});
            mEffGo->SetLocalEulerAngles({0, 180, 0});
            mEffGo->SetLocalPosition({329, -17, 0});
        }
        mEffGun1 = MakeEffect(PATH_EFF_GUN, mSlotPool);
        mEffGun2 = MakeEffect(PATH_EFF_GUN, mSlotPool);
    }
    hero->Action_OnAttackStoreUpdate += {this, &ShellGroove::OnAttackStoreUpdate};
    if (hero->IsPlayerSelf)
        OnAttackStoreUpdate(hero->mAttackStoreData.mMaxLev, hero->mAttackStoreData.mCurLev);
}

int ShellGroove::Shells() const {
    return mSlotContent ? static_cast<int>(mSlotContent->Children().size()) : 0;
}

void ShellGroove::OnAttackStoreUpdate(int maxLev, int curLev) {
    if (!mSlotContent || !mItemSlot) return;
    // Exactly `maxLev` shells show; the spare ones wait under the pool, the last first.
    while (Shells() < maxLev) {
        Ref<Image> shell;
        if (!mSlotItems.empty()) {
            shell = mSlotItems.front();
            mSlotItems.pop_front();
        } else {
            shell = mItemSlot->Node()->Instantiate(mSlotContent)->GetComponent<Image>();
        }
        // A parked shell has to come back from the pool node. For one just instantiated here the
        // call changes no parent.
        shell->Node()->SetParent(mSlotContent, Keep::LocalPose);
        shell->Node()->SetActive(true);
    }
    while (Shells() > maxLev) {
        const Ref<SceneObject> extra = mSlotContent->Children().back();
        extra->SetParent(mSlotPool, Keep::LocalPose);
        mSlotItems.push_back(extra->GetComponent<Image>());
    }
    // The first curLev shells get the loaded sprite: with maxLev 4 and curLev 2, shells 0 and 1
    // are loaded and 2 and 3 are not.
    int i = 0;
    for (const Ptr<SceneObject>& shell : mSlotContent->Children()) {
        if (const Ptr<Sprite> look =
                ResourceManager::Load<Sprite>(i < curLev ? IMG_NAME_ZIDAN : IMG_NAME_DANTOU))
            shell->GetComponent<Image>()->SetSprite(look);
        ++i;
    }
    ShowEffects(maxLev > 0 && curLev == maxLev);
}

void ShellGroove::ShowEffects(bool show) {
    mEffShow = show;
    const Ref<ModelMask> body = entity ? entity->BodyObj : nullptr;
    // Hiding an effect means moving it back to the pool. Without a body the gun effects stay there
    // even when the bar glows.
    Place(mEffGo, show ? Node() : mSlotPool);
    Place(mEffGun1, show && body ? body->LeftWeapon : mSlotPool);
    Place(mEffGun2, show && body ? body->RightWeapon : mSlotPool);
}

void ShellGroove::Dispose() {
    if (entity) entity->Action_OnAttackStoreUpdate -= {this, &ShellGroove::OnAttackStoreUpdate};
    for (const Ref<Image>& shell : mSlotItems)
        if (shell) shell->Node()->Destroy();
    mSlotItems.clear();
    for (Ref<SceneObject>* effect : {&mEffGo, &mEffGun1, &mEffGun2}) {
        if (*effect) (*effect)->Destroy();
        *effect = nullptr;
    }
    mEffShow = false;
}

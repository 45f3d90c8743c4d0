#pragma once

#include <deque>

#include "engine/scene/component.h"

class CEntityHero;
class Image;

/// The hero's magazine under its health bar: one shell for each charge its combo shot needs,
/// loaded as they are stored; when all are loaded, the bar and the guns glow.
class ShellGroove final : public Component {
public:
    static constexpr char IMG_NAME_ZIDAN[] = "Images/atlas/BattleInUI/DynamicLoad/new_zidan.png";
    static constexpr char IMG_NAME_DANTOU[] = "Images/atlas/BattleInUI/DynamicLoad/new_dantou.png";
    static constexpr char PATH_EFF_LIANSHE[] = "effect/heroskill/1001/LianShoot_UI";
    static constexpr char PATH_EFF_GUN[] = "effect/heroskill/1001/CombleShoot";

    void Describe(Fields& fields) override;

    void Init(const Ref<CEntityHero>& hero);
    void OnAttackStoreUpdate(int maxLev, int curLev);
    void Dispose();

    int Shells() const;
    bool Glowing() const { return mEffShow; }

private:
    void ShowEffects(bool show);

    Ref<Image> mItemSlot;
    Ref<SceneObject> mSlotContent;
    Ref<SceneObject> mSlotPool;
    Ref<CEntityHero> entity;
    std::deque<Ref<Image>> mSlotItems;
    Ref<SceneObject> mEffGo;
    Ref<SceneObject> mEffGun1;
    Ref<SceneObject> mEffGun2;
    bool mEffShow = false;
};

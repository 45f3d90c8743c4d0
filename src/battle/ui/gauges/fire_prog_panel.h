#pragma once

#include "battle/entity/entity_types.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class CEntityHero;
class Image;
class Sprite;

/// The flame thrower's heat under its health bar: it grows as the flame burns, turns yellow when
/// overloaded, and throws sparks as it cools.
class FireProg_Panel final : public Component {
public:
    static constexpr int FXID_PROG_UI = 4000033;
    static constexpr int FXID_PROG_UI_OVERLOAD = 4000034;
    static constexpr char PATH_IMG_PROG1[] =
        "Images/atlas/BattleInUI/DynamicLoad/energy_bar_orange.png";
    static constexpr char PATH_IMG_PROG2[] =
        "Images/atlas/BattleInUI/DynamicLoad/energy_bar_yellow.png";
    static constexpr float kWidth = 1.26f;  // the bar's x scale when full
    static constexpr float kSparkTime = 0.1f;

    void Describe(Fields& fields) override;

    void Init(const Ref<CEntityHero>& hero);
    void OnFireProgStateUpdate(FireProgState state);
    /// Below 0 the hero has no flame now, and the bar hides.
    void OnFireProgUpdate(float prog);
    void Dispose();

private:
    Ref<Image> EnergyBar;
    Ref<CEntityHero> entity;
    FireProgState mProgState = FireProgState::Normal;
    Ptr<Sprite> mSpNormal;
    Ptr<Sprite> mSpOverload;
    Ref<SceneObject> mProgEff;
    Ref<SceneObject> mProgOverloadEff;
    float mScaleX = 0;
    Tween sparks;
};

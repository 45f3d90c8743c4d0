#pragma once

#include "engine/scene/component.h"

class ClipPlayer;
class Image;
class Text;
class UiRect;

/// Drains a boss bar's trail down to its fill after each loss, from the update hub.
class BattleUIBossHPCtrl final : public Object {
public:
    static constexpr float kDelay = 0.2f;   // after a loss, before the trail moves
    static constexpr float kShort = 10;     // the trail rests this far short of the fill
    static constexpr float kHeightAdd = 6;  // the lower trail is this much taller

    void Initialize(const Ref<UiRect>& upper, const Ref<UiRect>& lower, int fullWidth);
    void update_add();
    void update_remove();
    /// Towards `endX`; a later loss moves the target without restarting the delay.
    void Reduce(float endX);
    void Dispose() { update_remove(); }

    float speed = 70;  // units a second

private:
    void OnUpdate(float deltaTime);

    Ref<UiRect> t1;
    Ref<UiRect> t2;
    int width = 0;
    bool bStart = false;
    float starttime = 0;
    float mEndX = 0;
};

/// The one bar of the room's bosses: their joint health, the name and kind of the first, the mark
/// at which they go berserk, and a trail that drains after each loss.
class BattleBossHP_Panel final : public Component {
public:
    static constexpr char BossAnimationName[] = "BossHPShow";

    void Describe(Fields& fields) override;
    void OnCreated() override;

    void Initialize();
    void UpdateBossHP(float fraction);
    void UpdateBossHPPer(int percent);
    void Show(bool show);
    void PlayAnim(bool show);
    void SetType(int kind);
    bool IsShow() const { return bShow; }
    void Dispose();

private:
    Ref<SceneObject> child;
    Ref<UiRect> BossHP_FG;
    Ref<UiRect> BossHP_FGReduce;
    Ref<UiRect> BossHP_FGReduce1;
    Ref<ClipPlayer> Ani_Boss;
    Ref<SceneObject> Image_CrazyMark;
    Ref<Image> Image_BossIcon;
    Ref<Text> TxtMonsName;
    Ptr<BattleUIBossHPCtrl> mBossHPCtrl;
    int BossHPWidth = 0;
    bool bShow = true;
};

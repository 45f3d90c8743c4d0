#pragma once

#include "battle/session/rooms/map_manager.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Text;
class UiRect;

/// The wave room's banner: the wave shown of all, and the seconds to the next, counted down.
class BattleWaveUIPanel final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnFrame() override;

    void SetInfo(const CRoundBattleUIData& data);
    void SetActive(bool v);
    const CRoundBattleUIData& Data() const { return mData; }

private:
    void set_time(int t);

    Ref<SceneObject> child;
    Ref<Text> Text_Wave;
    CRoundBattleUIData mData;
    float starttime = 0;
};

/// The banner that opens across the screen for a new best, a found pack or a finished quest.
class Battle_BestTips_Panel final : public Component {
public:
    static constexpr float kNarrow = 220;
    static constexpr float kWide = 720;

    void Describe(Fields& fields) override;

    void Init() { resetSelf(); }
    void resetSelf();
    /// -1 a found pack, -2 a finished side quest, else the best room reached.
    void SetMaxLevel(int value);

private:
    Ref<UiRect> Img_TipsBg;
    Ref<Text> Text_Tips;
    Tween seq;
    Tween fade;
};

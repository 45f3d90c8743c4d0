#pragma once

#include "battle/session/rooms/map_manager.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class ClipPlayer;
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
    /// Spreads the root from the HUD's top strip, where the HUD puts it, over the whole HUD, so
    /// that the banner can stand at the foot of the screen, below the room's near wall: the door
    /// and the loot's labels, which rise above the loot, are never there.
    void CoverHud();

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
};

/// The clock of a reward battle: the seconds left of its time, counted from the first wave.
class Battle_Time_Panel final : public Component {
public:
    static constexpr char ExpAnimationName[] = "HeroExpShow";

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnFrame() override;

    void Init();
    void Dispose() { mSequencePool.Kill(); }
    void SetTime(int cost);
    void set_progress(float v);
    void SetStartTimer(bool v) { _bStatTimer = v; }
    /// Raises the animated part by the height of the screen's notch, which this device lacks.
    void SetFringe();

private:
    Ref<Text> Text_Time;
    Ref<Text> Text_TimeLast;
    Ref<Text> Text_Tips;
    Ref<ClipPlayer> Ani_Time;
    Ref<UiRect> Time_Add;
    Ref<UiRect> Time_Add1;
    Ref<UiRect> Time_BG;
    Ref<UiRect> Time_FG;
    Ref<UiRect> Tips_BG;
    int TimeWidth = 0;
    int TimeBGWidth = 0;
    bool _bStatTimer = false;
    int _spendTime = 0;
    float _spendTimeF = 0;
    Tween mSequencePool;
};

/// The dust battle's material slots, each with the count collected.
class Battle_Materials_Panel final : public Component {
public:
    static constexpr int kMaterials[] = {30101, 30102, 30103, 30105, 30106, 30107};

    void Init();
    void UpdateItems();
    /// Of the slot of that item; empty for one without a slot.
    Ref<SceneObject> GetItemByID(int id) const;
    void SetItem(int id, int count);
};

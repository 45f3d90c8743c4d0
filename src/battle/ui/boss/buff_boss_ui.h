#pragma once

#include <deque>
#include <vector>

#include "config/row.h"
#include "engine/scene/component.h"

namespace QELGameDataConfig {
struct TBuff_alone;
}  // namespace QELGameDataConfig

class CBuffEffect;
class CBuffMgr;
class CEntityBase;
class Image;
class Text;

/// One buff of the boss: its icon, a cover that drains as it runs out, its level, a burst every
/// ten levels of a levelled buff and a glow while such a buff is at its most.
class BuffIcon final : public Component {
public:
    static constexpr int EFF_LEV_INTERVAL = 10;
    static constexpr int FX_ID_BUFFUI = 4000020;
    static constexpr int FX_ID_BUFFMAX = 4000021;

    void Describe(Fields& fields) override;

    void Initialize(const Ref<CBuffEffect>& buff);
    void Dispose();
    const Ref<CBuffEffect>& GetAlone() const { return mAlone; }
    void OnUpdate();
    bool ShowsMaxEffect() const { return static_cast<bool>(mBuffMaxEff); }
    int Bursts() const { return bursts; }

private:
    void UpdateRatio();
    void UpdateLev();
    Ref<SceneObject> ShowEffect(int fxId);

    Ref<Image> mIconImg;
    Ref<Image> mImgMask;
    Ref<Text> mTxtLev;
    Ref<CBuffEffect> mAlone;
    int mBuffID = 0;
    Row<cfg::TBuff_alone> mCfg;
    Ref<SceneObject> mBuffEff;
    Ref<SceneObject> mBuffMaxEff;
    int mPrevlev = 0;
    int bursts = 0;  // shown in this icon's life, for whoever checks the look
};

/// The row of buff icons under the boss bar, for the boss being fought; at most twelve, the
/// newest replacing the oldest.
class BuffBossUI final : public Component {
public:
    static constexpr char ICON_PREFAB_PATH[] =
        "Assets/DynamicAssets/uipanel/battleui/buff/buff_item.prefab";
    static constexpr int MAX_CNT = 12;

    void Describe(Fields& fields) override;
    void OnDisabled() override;

    void Init() {}
    void Dispose();
    void OnBossShow(const Ref<CEntityBase>& boss);
    void OnBossHide();
    void OnBuffAdd(const Ref<CBuffEffect>& buff);
    void OnBuffRemove(const Ref<CBuffEffect>& buff);
    Ref<BuffIcon> GetIcon(const Ref<CBuffEffect>& buff) const;
    Ref<CBuffEffect> GetBuffByID(int buffId);

    const std::vector<Ref<BuffIcon>>& Icons() const { return mIconList; }
    const std::vector<Ref<CBuffEffect>>& Buffs() const { return mBuffList; }

private:
    void AddIcon(const Ref<CBuffEffect>& buff);
    void ParkIcon(const Ref<BuffIcon>& icon);
    void ParkAll();

    Ref<SceneObject> TransContent;
    Ref<SceneObject> TransPool;
    Ptr<SceneObject> BuffItemOne;
    std::vector<Ref<BuffIcon>> mIconList;
    std::deque<Ref<BuffIcon>> mPoolQueue;
    Ref<CEntityBase> mEntBoss;
    std::vector<Ref<CBuffEffect>> mBuffList;
    Ref<CBuffMgr> mBuffCtrl;
    int mReplaceIdx = -1;
};

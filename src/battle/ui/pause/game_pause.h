#pragma once

#include <map>
#include <vector>

#include "config/row.h"
#include "engine/math/color.h"
#include "engine/tween/tween.h"
#include "ui/frame/windows/panel_base.h"

namespace QELGameDataConfig {
struct TEquip;
struct TItem;
}  // namespace QELGameDataConfig

class CButtonQel;
class GameObjectPool;
class Image;
class Text;
class UiRect;

/// A piece of equipment found in this battle.
struct PauseEquipOneData {
    PauseEquipOneData(Row<cfg::TEquip> bean, int num) : mBean(std::move(bean)), mNum(num) {}
    Row<cfg::TEquip> mBean;
    int mNum = 0;
};

/// An item found in this battle, all its pickups together.
struct PauseItemOneData {
    PauseItemOneData(Row<cfg::TItem> bean, int num) : mBean(std::move(bean)), mNum(num) {}
    Row<cfg::TItem> mBean;  // empty for an item that the table lacks
    int mNum = 0;
};

/// The common parts of the pause window's cells: a tinted back, an icon and a number.
class GamePauseCell : public Component {
public:
    void OnCreated() override;
    void SetBgColor(Color color);

protected:
    virtual void OnClick() = 0;

    Ref<Image> imageBg;
    Ref<CButtonQel> mBtn;
    Ref<Image> image;
    Ref<Text> Text_Num;
};

/// A skill of the hero; a tap shows what it does.
class GamePauseSkillIcon_Panel final : public GamePauseCell {
public:
    void Init(int skillId);
    int SkillID() const { return mSkillID; }

private:
    void OnClick() override;
    int mSkillID = 0;
};

/// A piece of equipment found; a tap shows its details.
class GamePauseEquipIcon_Panel final : public GamePauseCell {
public:
    void Init(const PauseEquipOneData& data);

private:
    void OnClick() override;
    Row<cfg::TEquip> mEquipBean;
};

/// An item found, with how many; a tap shows its details.
class GamePauseItemIcon_Panel final : public GamePauseCell {
public:
    void Init(const PauseItemOneData& data, bool showCount);

private:
    void OnClick() override;
    Row<cfg::TItem> mItemCfg;
};

/// The battle halted: the hero with the skills it started with and those learned since, what it
/// has found so far, a switch for the sound, and the ways on and out.
class GamePause_Panel final : public CPanelBase {
public:
    static constexpr Color COLOR_INIT_SKILL{124 / 255.f, 222 / 255.f, 198 / 255.f, 1};
    static constexpr Color COLOR_LEARNED_SKILL{125 / 255.f, 166 / 255.f, 222 / 255.f, 1};
    static constexpr Color COLOR_GOT_EQUIPS{196 / 255.f, 124 / 255.f, 234 / 255.f, 1};
    static constexpr Color COLOR_GOT_ITEMS{196 / 255.f, 124 / 255.f, 234 / 255.f, 1};
    static constexpr int kColumns = 5;
    static constexpr float kCellStep = 110;

    /// The height of a grid of `count` cells, and the place of cell `k` on it.
    static float GridHeight(int count);
    static Vec2 GridPlace(int count, int k);

    void Describe(Fields& fields) override;
    void SwitchLanguage() override;

    void OnClickSound();
    void OnClickContinue();
    void OnClickHome();

    const std::vector<PauseEquipOneData>& Equips() const { return mEquipDataList; }
    const std::map<int, PauseItemOneData>& Items() const { return mItemDataDic; }

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void UpdateSoundIcon();
    void ShowHero();
    void ShowLearnedSkills();
    void ShowFound();
    void Leave();
    Tween Place(const Ref<SceneObject>& content, int count,
                const std::function<Ref<SceneObject>(int)>& make);

    Ref<CButtonQel> Button_Sound;
    Ref<CButtonQel> Button_Continue;
    Ref<CButtonQel> Button_Home;
    Ref<Image> SoundIcon;
    Ref<SceneObject> mScrollContent;
    Ref<Text> Text_Title;
    Ref<Image> Image_HeroIcon;
    Ref<Text> Text_HeroName;
    Ref<Text> Text_Sound;
    Ref<Text> Text_Home;
    Ref<Text> Text_Continue;
    Ref<SceneObject> mScrollContentInit;
    Ref<SceneObject> mScrollContentItems;
    Ref<Text> mLineText1;
    Ref<Text> mLineText2;

    Tween seqSkills;
    Tween seqItems;
    Ref<GameObjectPool> mPool;
    std::vector<PauseEquipOneData> mEquipDataList;
    std::map<int, PauseItemOneData> mItemDataDic;
    std::vector<int> mItemIDList;
};

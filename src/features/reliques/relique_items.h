#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "features/reliques/relique_module.h"
#include "ui/widgets/lists/ui_horizontal_vertical.h"

class CButtonQel;
class Image;
class Text;

enum class SuitChangeType { SuitAchieve = 0, SuitAddStar = 1 };

/// One relique slot of a suit: its frame, icon, level and name, and the new mark of the latest
/// gain. A tap offers a copy for relique coins.
class Relique_Item final : public Component {
public:
    void Describe(Fields& fields) override;

    void UpdateUI(const ReliqueVo* vo);
    void RefreshNewShow(bool isShow);
    void OnLanguageChange();
    void BtnClickMask();
    /// Whether a tap on the slot opens the purchase; the suit-change window's slots do not.
    void BindMask(bool bind);

private:
    Ref<Image> imgBase, imgIcon;
    Ref<Text> txtLevel, txtNew, txtName;
    Ref<CButtonQel> btnMask;
    Ref<SceneObject> ImgNameBg;
    int curReliqueId = 0;
};

/// One suit: its reliques, the hero it serves, its stars and the button of its state. The row of
/// the relique page's list and the suit that the suit-change window announces.
class ReliqueSuit_Item final : public UIScrollItemBase {
public:
    void Describe(Fields& fields) override;
    void OnStarted() override;
    void OnLanguageChange() override;

    void UpdateUI(ReliqueSuitVo* vo);
    void UpdateChangeUI(ReliqueSuitVo* vo, SuitChangeType type);
    void BtnClickCanActive();
    void BtnClickWaitHasActive();

    /// The suit's summed attributes, a line each.
    static std::string SummedAttributes(const ReliqueSuitVo& suit);
    /// The header and bonus lines of each suit level, in the item's colours for the levels held
    /// and those not yet held; `held(n)` says whether level n is held.
    std::string LevelBonuses(const ReliqueSuitVo& suit, const std::function<bool(int)>& held) const;

private:
    void ShowStarCount(const std::vector<Ref<Image>>& stars) const;
    void FillSlots(bool forList);
    void ShowHero(const Ref<Image>& hero, const Ref<SceneObject>& heroBg) const;

    std::vector<Ref<Relique_Item>> reliqueItemArr;
    Ref<Image> imgHero, imgChangeHero;
    Ref<SceneObject> imgHeroBg, imgChangeHeroBg;
    Ref<Text> txtBtnTip, txtWaitActive, txtCanActive, txtChangeName;
    Ref<SceneObject> gridStar, gridChangeStar;
    std::vector<Ref<Image>> imgStarArr, imgChangeStarArr;
    std::vector<Ref<SceneObject>> effectStarArr;
    Ref<CButtonQel> btnWaitActive, btnCanActive, btnHasActive;
    Ref<SceneObject> imgChangeState, goEffectTishi, DaChengTishi, goEffectDaoDa;
    ReliqueSuitVo* curReliqueSuitVo = nullptr;
    // The level list's colours: a held level's header and lines, a level not yet held's lines,
    // and its header. A template gives those of its theme.
    Color heldColor = Color::Hex(0x455E8E);
    Color notHeldColor = Color::Hex(0xDBDCE0);
    Color notHeldLevelColor = Color::Hex(0xFF0000);
};

/// The display name of an attribute key, as the relique windows write it.
std::string ReliqueAttrName(const std::string& key);

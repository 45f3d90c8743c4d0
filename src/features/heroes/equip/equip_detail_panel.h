#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "features/heroes/equip/equip_module.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class EquipDetail_Item;
class EquipStars;
class Image;
class ParticleSystem;
class Text;

/// The details of a piece: one card, or two side by side when an unworn piece would replace a
/// worn one, the worn one first. The cards do the showing and the buttons.
class EquipDetail_Panel final : public CPanelBase {
public:
    enum class Opener : int32_t { eEquip = 0, eItem = 1, eMelt = 2 };

    // Set by the opener before the window opens; the id is forgotten when it closes.
    static inline Opener opener = Opener::eEquip;
    static inline std::string ShowEquipUID;
    static Ptr<Equip_Module::Equip> ShowEquip();

    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

    const std::vector<Ref<EquipDetail_Item>>& DetailItemProps() const { return _detailItems; }

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    Ref<EquipDetail_Item> TakeCard();
    void Refresh();

    Ref<SceneObject> _panel, _pool;
    Ref<SceneObject> _prefabCard;
    std::vector<Ref<EquipDetail_Item>> _detailItems;  // on show, in order
    std::deque<Ref<EquipDetail_Item>> _idleCards;
};

/// One card of the detail window: the piece's title, icon, power and lines, its attributes, the
/// next upgrade's material and the buttons that wear, take off, upgrade, appraise or melt it.
class EquipDetail_Item final : public Component {
public:
    void OnCreated() override;
    void OnFrame() override;

    void OnOpen(const std::string& uid, EquipDetail_Panel::Opener opener);
    void UpdateUI();
    void OnClose();
    void OnLanguageChange();
    /// Pops and sparkles the rows of the attributes that the last upgrade raised.
    void PlayUpgradeAttributeAnimation(const std::vector<std::string>& upProps);

    Ptr<Equip_Module::Equip> ShowEquip() const;
    const std::string& ShowEquipUID() const { return showEquipUID; }

private:
    struct EquipAttribute {
        bool isSpec = false;
        Ref<SceneObject> go;
        Ref<Text> text;
        Ref<ParticleSystem> vfx, vfxSpec, vfxUp0to5, vfxUp6to15, vfxUpAfter15;
    };
    struct Section {
        Ref<SceneObject> root, title, prop;
    };

    void DrawHeader(const Ptr<Equip_Module::Equip>& piece);
    void DrawEquipCard(const Ptr<Equip_Module::Equip>& piece);
    void DrawMeltCard(Equip_Module::Equip& piece);
    void ShowCommonParts();
    /// A shown hint takes the height that its words need at their own size, and the lists above
    /// give that room up at their foot, so that a long hint wraps where it shrank past reading.
    void FitHint();
    void UpdateUpgradeCaptions(const cfg::TEquip& bean);
    void ShowGuide(const Ref<SceneObject>& guide, bool show, int text);
    void KeepGuideOnTheCard(const Ref<SceneObject>& guide) const;

    // The attribute lists.
    void UpdateAttributes(const Ptr<Equip_Module::Equip>& piece);
    void UpdateBase(const Ptr<Equip_Module::Equip>& piece);
    void UpdateRandom(Equip_Module::Equip& piece);
    void UpdateAtlas(Equip_Module::Equip& piece);
    EquipAttribute* TakeRow();
    void PlaceRow(EquipAttribute& row, const Ref<SceneObject>& holder);
    void ReturnRow(EquipAttribute* row);
    void ReturnRows(std::vector<EquipAttribute*>& rows, EquipAttribute*& title);
    EquipAttribute* PlaceTitle(const Section& section, const std::string& text);
    void PlaceUpParticles(EquipAttribute& row);
    void StopReveals();

    // The buttons.
    void OnBtnEquip();
    void OnBtnUnwear();
    void OnBtnUpgrade();
    void OnBtnEvaluation();
    void OnBtnResolve();
    void OnBtnUnwearNSelect();
    void OnBtnSelect();
    void AskMeltConfirm(const Ptr<Equip_Module::Equip>& piece);

    std::string showEquipUID;
    EquipDetail_Panel::Opener opener = EquipDetail_Panel::Opener::eEquip;

    Ref<SceneObject> top, center, bottom, item;
    Ref<SceneObject> titleHolder;
    Ref<Text> title, fightNum, fightLabel;
    Ref<SceneObject> fightUp, fightDown;
    Ref<Image> background, iconFrame, icon, typeTag;
    Ref<EquipStars> stars;
    Ref<Text> gridLevel, location, level, profession, currentLabel;
    Ref<SceneObject> currentHolder;
    Section propBase, propRandom, propAtlas;
    Ref<SceneObject> rowPool, upgrade;
    Ref<Image> materialIcon;
    Ref<Text> materialText, upgradeTitle;
    Ref<Text> evaluationTips, upgradeTips;
    float hintHeight = 0;  // a hint's least height, as its template lays it out
    float centerFoot = 0;  // the lists' lowest edge over the card's, when no hint needs more
    Ref<SceneObject> buttons;
    Ref<SceneObject> btnResolve, btnWear, btnUnwear, btnUpgrade, btnEvaluation, btnUnwearNSelect,
        btnSelect;
    Ref<Text> upgradeCost, evaluationCost;
    Ref<Image> upgradeCostIcon, evaluationCostIcon;
    Ref<SceneObject> guideWear, guideUpgrade, guideEvaluation;

    Ref<SceneObject> rowTemplate;
    std::deque<EquipAttribute> rows;  // every row made
    std::deque<EquipAttribute*> idleRows;
    std::vector<EquipAttribute*> baseRows, randomRows, atlasRows;
    EquipAttribute *baseTitle = nullptr, *randomTitle = nullptr, *atlasTitle = nullptr;
    int _curAnimPropRandom = 0;
};

#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "ui/frame/windows/panel_base.h"
#include "ui/widgets/scroll/scroll_control.h"

class CButtonQel;
class Image;
class Text;
class UiRect;

/// An icon and a text side by side, centred together on the badge.
class GameStageSkillsCtrl final : public Component {
public:
    void Describe(Fields& fields) override;
    void Refresh(const std::string& value);

private:
    Ref<UiRect> imageRect;
    Ref<Text> Text_Value;
};

/// The line that says a run goes on where it was left.
class GameStageContinueCtrl final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnLanguageChange();

private:
    Ref<Text> Text_Content;
};

/// One chapter's card: the chapter's picture, reached or locked, with its number, blurb and
/// rooms; past the last chapter, a card that says more are coming.
class GameStageOneCtrl final : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(int stage, bool unlock);
    /// The chapter's picture, in its reached or its locked look.
    void InitStage(bool unlock);

    int stageId = 0;
    bool bCommingSoon = false;
    Ref<SceneObject> commonparent;   // the chapter's look
    Ref<SceneObject> commingparent;  // the look of the card after the last chapter

private:
    Ref<Text> Text_CommingSoon;
    Ref<Text> Text_Content;
    Ref<Text> Text_Stage;
    Ref<Text> Text_Info;
    Ref<Text> Text_Level;
    Ref<SceneObject> stageparent;
    Ref<GameStageSkillsCtrl> mSkillsCtrl;
    Ref<SceneObject> stageitem;
};

/// One item that a chapter may drop, which tells about itself when touched.
class GameStageDrop_Item final : public Component {
public:
    void Describe(Fields& fields) override;
    void UpdateUI(int id);
    void BtnClickIcon();

    Ref<CButtonQel> btnIcon;

private:
    Ref<Image> imgIcon;
    int curItemId = 0;
};

/// The chapters as cards on a strip that settles on one: the one in the middle is largest.
class ScrollSections_Control final : public Scroll_Control<GameStageOneCtrl> {
public:
    void OnCreated() override;
};

/// The chapter list: a strip of chapter cards, and for the one in the middle its name, what it
/// may drop or what unlocks it, and the button that makes it the battle page's chapter.
class GameStage_Panel final : public CPanelBase {
public:
    GameStage_Panel();
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;

    /// The chapter to show first at the next opening, instead of the battle page's.
    static std::optional<int>& ShowStage();
    /// Moves the coming-soon effect onto the card and shows it in that look.
    void PlayeEffect(const Ref<GameStageOneCtrl>& card);

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void UpdateOne(int index, const Ref<GameStageOneCtrl>& card);
    void OnScrollEnd(int index, const Ref<GameStageOneCtrl>& card);
    void OnBeginDrag();
    void UpdateItems();
    void ClearItems();
    void AddItem(int id);
    Ref<GameStageDrop_Item> SpawnItem();
    void DespawnItem(const Ref<GameStageDrop_Item>& item);
    void LoadResources();

    static constexpr int MaxStage = 8;  // the real chapters; a card after them says more come

    Ref<UiRect> window;
    Ref<Text> Text_Title;
    Ref<SceneObject> title_normal;
    Ref<SceneObject> title_hero;
    Ref<CButtonQel> Button_Close;
    Ref<ScrollSections_Control> mScrollInt;
    Ref<SceneObject> mScrollChild;
    Ref<SceneObject> copyStage;
    Ref<CButtonQel> Button_Change;
    Ref<Text> Text_Change;
    Ref<SceneObject> lockparent;
    Ref<Text> Text_Lock;
    Ref<SceneObject> comingSoonEff;
    Ref<SceneObject> objDropOut;
    Ref<Text> txtDropOut;
    Ref<UiRect> _itemsDropOutParent;
    Ref<SceneObject> _itemDropOutPool;
    Ptr<SceneObject> _prefabDropOutItem;
    std::deque<Ref<GameStageDrop_Item>> _itemPoolQueue;
    std::vector<Ref<GameStageDrop_Item>> itemList;
    int mCurrentStage = 1;
    int mCurrentMaxStage = 1;
};

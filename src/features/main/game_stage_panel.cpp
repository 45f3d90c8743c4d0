/*
 * Runs the chapter list: a strip of chapter cards, and around it the title, drops, lock text and
 * button for the card it settles on. OnOpen sizes the strip and moves it to a starting chapter;
 * UpdateOne fills a card, and OnScrollEnd sets mCurrentStage, which Button_Change later writes
 * into the battle data. Strip indexes count from 0 and chapters from 1, so the callbacks add one
 * and GotoInt is given one less. Drop icons are reused through a queue instead of being destroyed.
 */
#include "features/main/game_stage_panel.h"

#include "assets/resource_manager.h"
#include "base/boot.h"
#include "base/format.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/item_tables.h"
#include "config/facades/stage_tables.h"
#include "config/schema/item.h"
#include "config/schema/stage.h"
#include "core/env/build.h"
#include "core/env/platform.h"
#include "core/game/game_sprite_mgr.h"
#include "core/util/common_function.h"
#include "core/util/game_common_funs.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_COMPONENT(GameStageSkillsCtrl);
REGISTER_COMPONENT(GameStageContinueCtrl);
REGISTER_COMPONENT(GameStageOneCtrl);
REGISTER_COMPONENT(GameStageDrop_Item);
REGISTER_COMPONENT(ScrollSections_Control);
REGISTER_COMPONENT(GameStage_Panel);

namespace {

// Must agree with GameStage_Panel::MaxStage: this one picks the card's look, the other decides
// what the window shows around it.
constexpr int kLastChapter = 8;    // a card after it says more are coming
constexpr int kHeroChapters = 10;  // chapters above it are the hero mode's
constexpr const char* kDropItem = "uipanel/GameStage/GameStageDrop_Item";
constexpr const char* kCardArt = "uipanel/MainPanel/StageList/stage_item_{0:D2}";
constexpr const char* kUnknownIcon = "icon_unknow";
constexpr float kStripSpeed = 2;
constexpr float kDropsX = -280;
constexpr float kTipOffset = 130;

constexpr int kComingSoonCard = 1100199;
constexpr int kChapterNumber = 1600005;
// Chapter 3, for example, reads text 1100203, so the blurbs must stay in chapter order without
// gaps.
constexpr int kChapterBlurbs = 1100200;  // + the chapter
constexpr int kRooms = 1600006;
constexpr int kContinue = 1700082;
constexpr int kComingSoonTitle = 1700109;
constexpr int kLockText = 1700108;  // "%s1" the chapter to clear
constexpr int kDropTitle = 1300002;
constexpr int kChangeText = 1700110;

const CDT_Stage_Level_StageChapter& Chapters() {
    return CDTMgr::Instance().DT_Stage_Level_StageChapter;
}

}  // namespace

void GameStageSkillsCtrl::Describe(Fields& fields) {
    fields("imageRect", imageRect)("Text_Value", Text_Value);
}

// Lays out icon, gap and text from -width / 2. With an icon 40 wide and a text 55 wide, the width
// is 40 + 55 + 5 = 100, the icon goes to -50 and the text to -50 + 40 + 5 = -5. The text has to be
// set first, since its preferred width is measured here.
void GameStageSkillsCtrl::Refresh(const std::string& value) {
    Text_Value->SetText(value);
    constexpr float kGap = 5;
    const Vec2 icon = imageRect->Size();
    const float width = icon.x + Text_Value->PreferredWidth() + kGap;
    const float left = -width / 2;
    imageRect->SetAnchoredX(left);
    UiRect::Of(Text_Value->Node())->SetAnchoredX(left + icon.x + kGap);
    UiRect::Of(Node())->SetSizeDelta({width, icon.y});
}

void GameStageContinueCtrl::Describe(Fields& fields) {
    fields("Text_Content", Text_Content);
}

void GameStageContinueCtrl::OnLanguageChange() {
    Text_Content->SetText(CommonText(kContinue));
}

void GameStageOneCtrl::Describe(Fields& fields) {
    fields("commonparent", commonparent)("commingparent", commingparent);
    fields("Text_CommingSoon", Text_CommingSoon)("Text_Content", Text_Content);
    fields("Text_Stage", Text_Stage)("Text_Info", Text_Info)("Text_Level", Text_Level);
    fields("stageparent", stageparent)("mSkillsCtrl", mSkillsCtrl);
}

void GameStageOneCtrl::Init(int stage, bool unlock) {
    mSkillsCtrl->Node()->SetActive(false);
    Text_Content->SetText({});
    bCommingSoon = stage > kLastChapter;
    // Both looks are switched on every call, so a card can be filled again for a different
    // chapter.
    commonparent->SetActive(!bCommingSoon);
    commingparent->SetActive(bCommingSoon);
    // The coming-soon card ends here: it has no chapter row, rooms or picture to look up, and
    // stageId keeps its earlier value.
    if (bCommingSoon) {
        Text_CommingSoon->SetColor(Chapters().GetChapterColor(stage));
        Text_CommingSoon->SetText(CommonText(kComingSoonCard));
        return;
    }
    stageId = stage;
    Text_Stage->SetText(Format(CommonText(kChapterNumber), stage));
    Text_Info->SetText(CommonText(kChapterBlurbs + stage));
    Text_Level->SetText(
        Format("{0} : {1}", CommonText(kRooms), Chapters().GetStageMaxLevel(stage)));
    InitStage(unlock);
}

// Works from stageId, so Init has to set that first. The previous picture is destroyed before the
// new one is loaded, which keeps pictures from piling up on the card; when the chapter has no art,
// stageitem stays null and the card goes without a picture.
void GameStageOneCtrl::InitStage(bool unlock) {
    if (stageitem) stageitem->Destroy();
    stageitem = nullptr;
    // The number is padded to two digits: chapter 3 loads stage_item_03.
    const Ptr<SceneObject> art = ResourceManager::Load<SceneObject>(Format(kCardArt, stageId));
    if (!art) return;
    stageitem = art->Instantiate(stageparent);
    GameCommonFuns::SetParentNormal(stageitem, stageparent);
    const Ref<SceneObject> unlocked = stageitem->Find("Unlocked");
    const Ref<SceneObject> locked = stageitem->Find("Locked");
    if (unlocked) unlocked->SetActive(unlock);
    if (locked) locked->SetActive(!unlock);
    // Only the look that is visible gets its title filled in, so a change of lock state needs
    // another InitStage.
    const Ref<SceneObject> look = unlock ? unlocked : locked;
    if (look) {
        if (const Ref<SceneObject> title = look->Find("Title/Text"))
            title->GetComponent<Text>()->SetText(Chapters().GetChapterFullName(stageId));
        if (const Ref<SceneObject> layer = look->Find("Title/Layer")) layer->SetActive(false);
        // The band that carries the layer text goes with it.
        if (const Ref<SceneObject> band = look->Find("Band")) band->SetActive(false);
    }
    // Inactive objects are searched too, so the images of the hidden look lose their material as
    // well.
    for (const Ref<Image>& image :
         stageitem->GetComponentsInChildren<Image>(Search::IncludeInactive))
        image->SetMaterial(nullptr);
}

void GameStageDrop_Item::Describe(Fields& fields) {
    fields("imgIcon", imgIcon)("btnIcon", btnIcon);
}

void GameStageDrop_Item::UpdateUI(int id) {
    curItemId = id;
    const auto item = CDTMgr::Instance().DT_Item.GetItemByID(id);
    if (!item) return;
    const Ref<Image> frame = btnIcon->Node()->GetComponent<Image>();
    const bool unknown = item->sIcon == kUnknownIcon;
    imgIcon->Node()->SetActive(!unknown);
    if (!unknown) imgIcon->SetSprite(CGameSpriteMgr::GetItemUI(item->sIcon));
    // The frame is the button's own image, and its sprite name ends in sIconback: "2" gives
    // goodsbase02, or icon_unknow_2 for an item with the unknown icon, whose separate icon image
    // is hidden above.
    frame->SetSprite(
        CGameSpriteMgr::GetItemUI((unknown ? "icon_unknow_" : "goodsbase0") + item->sIconback));
}

void GameStageDrop_Item::BtnClickIcon() {
    // Zero means that no item has been set yet, so there is nothing to tell about.
    if (curItemId != 0)
        RoDurir::Utility::CommonFunction::ShowItemTip(curItemId, Node(), kTipOffset);
}

void ScrollSections_Control::OnCreated() {
    // The chapter in the middle stands out the most.
    SetScale(1, 1.75f);
    Scroll_Control::OnCreated();
}

GameStage_Panel::GameStage_Panel() {
    bInitSize = false;
}

std::optional<int>& GameStage_Panel::ShowStage() {
    // A type local to this function gives PerBoot a holder that no other code can name, so the
    // value is not shared with another optional int.
    struct First {
        std::optional<int> stage;
    };
    return PerBoot<First>().stage;
}

void GameStage_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("window", window)("Text_Title", Text_Title)("title_normal", title_normal);
    fields("title_hero", title_hero)("Button_Close", Button_Close)("mScrollInt", mScrollInt);
    fields("mScrollChild", mScrollChild)("copyStage", copyStage);
    fields("Button_Change", Button_Change)("Text_Change", Text_Change);
    fields("lockparent", lockparent)("Text_Lock", Text_Lock)("comingSoonEff", comingSoonEff);
    fields("objDropOut", objDropOut)("txtDropOut", txtDropOut);
    fields("_itemsDropOutParent", _itemsDropOutParent)("_itemDropOutPool", _itemDropOutPool);
}

void GameStage_Panel::OnInitialize() {
    window->SetAnchoredPosition({0, PlatformInfo::GetFringeHeight()});
    Button_Close->onClick = {this, [] { App_Panel::CloseWindow(WindowID_StageList); }};
    copyStage->SetActive(false);
    mScrollInt->Speed = kStripSpeed;
    mScrollInt->copyItem = copyStage;
    mScrollInt->mScrollChild = mScrollChild;
    mScrollInt->OnUpdateOne = {this, &GameStage_Panel::UpdateOne};
    mScrollInt->OnUpdateSize = {this, [](int, const Ref<GameStageOneCtrl>&) {}};
    mScrollInt->OnBeginDragEvent += {this, &GameStage_Panel::OnBeginDrag};
    mScrollInt->OnScrollEnd = {this, &GameStage_Panel::OnScrollEnd};
    Button_Change->onClick = {
        this, [this] {
            // Read at the click, not when the handler is set, so this is the chapter the strip
            // last settled on. The window then closes by the close button's own handler.
            CGameBattleMgr::Instance().BattleData().SetChapterStage(mCurrentStage);
            Button_Close->onClick();
        }};
    LoadResources();
}

void GameStage_Panel::LoadResources() {
    _prefabDropOutItem = ResourceManager::Load<SceneObject>(kDropItem);
}

void GameStage_Panel::OnOpen() {
    const int furthest = CBattleGame::Stage_GetStage();
    // Set before the strip is filled, because UpdateOne compares each card's chapter with it.
    mCurrentMaxStage = furthest;
    App_Panel::ShowCurrency(WindowID_Currency);
    // The government edition has no card for the chapters to come.
    mScrollInt->Init(RoDurir::Build::govVersion() ? MaxStage : MaxStage + 1);
    // A requested chapter wins over the battle page's. OnClose clears the request, so it holds for
    // a single opening.
    const int first = ShowStage().value_or(CGameBattleMgr::Instance().BattleData().ChapterStage());
    mCurrentStage = first;
    mScrollInt->GotoInt(first - 1, false);
}

void GameStage_Panel::OnClose() {
    App_Panel::CloseCurrency();
    mScrollInt->Dispose();
    ShowStage().reset();
}

void GameStage_Panel::SwitchLanguage() {
    txtDropOut->SetText(CommonText(kDropTitle));
    Text_Change->SetText(CommonText(kChangeText));
}

void GameStage_Panel::UpdateOne(int index, const Ref<GameStageOneCtrl>& card) {
    if (card) card->Init(index + 1, mCurrentMaxStage >= index + 1);
}

// Three cases follow from the chapter. With 3 as the furthest, chapter 3 shows the button and its
// drops, chapter 4 shows the lock text naming chapter 3, and 9 shows just the coming-soon title.
void GameStage_Panel::OnScrollEnd(int index, const Ref<GameStageOneCtrl>&) {
    mCurrentStage = index + 1;
    title_hero->SetActive(mCurrentStage > kHeroChapters);
    title_normal->SetActive(mCurrentStage <= kHeroChapters);
    // The title flags are set before this return, so the coming-soon card gets the right one too.
    if (mCurrentStage > MaxStage) {
        Button_Change->Node()->SetActive(false);
        objDropOut->SetActive(false);
        lockparent->SetActive(false);
        Text_Title->SetText(CommonText(kComingSoonTitle));
        return;
    }
    const bool locked = mCurrentStage > mCurrentMaxStage;
    Button_Change->Node()->SetActive(!locked);
    objDropOut->SetActive(!locked);
    lockparent->SetActive(locked);
    if (locked) {
        std::string lock = CommonText(kLockText);
        // A text without the mark is shown as it stands.
        if (const size_t at = lock.find("%s1"); at != std::string::npos)
            lock.replace(at, 3, std::to_string(mCurrentStage - 1));
        Text_Lock->SetText(lock);
    } else {
        UpdateItems();
        // Puts the row of drops back to its starting position for each newly settled chapter.
        _itemsDropOutParent->SetAnchoredPosition({kDropsX, 0});
    }
    Text_Title->SetText(Chapters().GetChapterFullName(mCurrentStage));
}

void GameStage_Panel::OnBeginDrag() {
    // The drops belong to the chapter being left; OnScrollEnd shows them again if the strip
    // settles on an unlocked one.
    objDropOut->SetActive(false);
}

void GameStage_Panel::PlayeEffect(const Ref<GameStageOneCtrl>& card) {
    GameCommonFuns::SetParentNormal(comingSoonEff, card->commingparent);
    comingSoonEff->SetActive(true);
    card->commonparent->SetActive(false);
    card->commingparent->SetActive(true);
}

void GameStage_Panel::UpdateItems() {
    // Cleared before the lookup, so a chapter without a row shows no drops instead of those of the
    // chapter before.
    ClearItems();
    const auto row = Chapters().GetBeanByChapter(mCurrentStage);
    if (!row) return;
    for (const int id : CDTMgr::SpliteStrToInt(row->sDropPreview, ';')) AddItem(id);
}

void GameStage_Panel::ClearItems() {
    for (const Ref<GameStageDrop_Item>& item : itemList) DespawnItem(item);
    itemList.clear();
}

void GameStage_Panel::AddItem(int id) {
    const Ref<GameStageDrop_Item> item = SpawnItem();
    // An item from the queue still hangs under _itemDropOutPool and has to be moved into the row.
    GameCommonFuns::SetParentNormal(item->Node(), _itemsDropOutParent->Node());
    item->UpdateUI(id);
    itemList.push_back(item);
}

// Prefers a waiting item and instantiates the prefab when the queue is empty. The click handler is
// attached at creation alone, since a reused item keeps it and reads its current id at the click.
Ref<GameStageDrop_Item> GameStage_Panel::SpawnItem() {
    if (!_itemPoolQueue.empty()) {
        const Ref<GameStageDrop_Item> item = _itemPoolQueue.front();
        _itemPoolQueue.pop_front();
        item->Node()->SetActive(true);
        return item;
    }
    const Ref<SceneObject> object = _prefabDropOutItem->Instantiate(_itemsDropOutParent->Node());
    object->SetActive(true);
    const Ref<GameStageDrop_Item> item = object->GetComponent<GameStageDrop_Item>();
    item->btnIcon->onClick = {item, &GameStageDrop_Item::BtnClickIcon};
    return item;
}

// The item stays alive, hidden under the pool node, until SpawnItem activates it again. The caller
// must drop it from itemList, as ClearItems does, or it would be queued twice.
void GameStage_Panel::DespawnItem(const Ref<GameStageDrop_Item>& item) {
    item->Node()->SetParent(_itemDropOutPool, Keep::LocalPose);
    item->Node()->SetActive(false);
    _itemPoolQueue.push_back(item);
}

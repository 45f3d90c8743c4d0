/*
 * Fills the pause window of a battle with the hero, the skills it started with, those it learned
 * and the loot found, and handles the sound, continue and leave buttons. Opening pauses the game,
 * the soldier catching and the looping audio; closing lifts the first two, while the audio is
 * resumed by the continue button. Cells come from one pool with a cache for each kind and go back
 * to it at the next opening. Learned skills and loot appear cell by cell through two tweens, which
 * closing kills.
 */
#include "battle/ui/pause/game_pause.h"

#include "assets/pools/game_object_pool.h"
#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/boss/soldier_catch_mgr.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/lobby_links.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/hero_tables.h"
#include "config/facades/item_tables.h"
#include "config/facades/skill_tables.h"
#include "config/language/language_manager.h"
#include "config/schema/character.h"
#include "config/schema/equipment.h"
#include "config/schema/item.h"
#include "config/schema/skill.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/util/common_function.h"
#include "core/util/game_common_funs.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/game/frame_links.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_PLAIN_CONTROL(GamePause_Control);
REGISTER_COMPONENT(GamePauseSkillIcon_Panel);
REGISTER_COMPONENT(GamePauseEquipIcon_Panel);
REGISTER_COMPONENT(GamePauseItemIcon_Panel);
REGISTER_COMPONENT(GamePause_Panel);

namespace {

constexpr char kSkillCell[] = "Assets/DynamicAssets/uipanel/BattlePauseView/GetSkillItem.prefab";
constexpr char kEquipCell[] = "Assets/DynamicAssets/uipanel/BattlePauseView/GetEquipItem.prefab";
constexpr char kItemCell[] = "Assets/DynamicAssets/uipanel/BattlePauseView/GetItemCell.prefab";
constexpr char kSkills[] = "GamePauseSkillIcon_Panel";
constexpr char kEquips[] = "GamePauseEquipIcon_Panel";
constexpr char kItems[] = "GamePauseItemIcon_Panel";
constexpr int kPauseText = 300011;
constexpr int kSoundText = 1000012;
constexpr int kContinueText = 1000013;
constexpr int kHomeText = 1000014;
constexpr int kSkillsText = 1000015;
constexpr int kItemsText = 1000016;
constexpr int kLeaveTitleText = 300035;
constexpr int kLeaveText = 1700085;
/// A dungeon left from here reports its room as passed: what it collected is kept for the
/// settlement that follows, and a game closed before that settlement offers the dungeon again.
constexpr int kLeftRound = GameClient::E_GAME_RESULT_WIN;
constexpr int kNotShownItems[] = {1, 5, 100};  // gold and the like, which the HUD counts
constexpr float kCellGap = 0.1f;
constexpr float kSkillTipOffset = 50;
constexpr float kTipOffset = 10;

// Makes the hidden instance that `OnInitialize` hands to the pool as the source of a cache. A
// prefab that does not load throws, so no cache is created without its source.
Ref<SceneObject> LoadCell(const char* address, const Ref<SceneObject>& parent) {
    const Ptr<SceneObject> source = ResourceManager::LoadAsset<SceneObject>(address);
    if (!source) throw std::runtime_error(std::string("The cell ") + address + " did not load");
    const Ref<SceneObject> cell = source->Instantiate(parent);
    cell->SetActive(false);
    return cell;
}

Row<cfg::TSkill_skill> SkillRow(int id) {
    return CDTMgr::Instance().DT_Skill_Skill.GetItemByID(id);
}

}  // namespace

// Finds the parts by their path in the prefab. Background, count and button may be missing, but
// the `Init` methods use `image` unchecked, so a cell needs an Image at child/Image.
void GamePauseCell::OnCreated() {
    imageBg = Node()->GetComponent<Image>();
    mBtn = Node()->GetComponent<CButtonQel>();
    if (const Ref<SceneObject> icon = Node()->Find("child/Image"))
        image = icon->GetComponent<Image>();
    if (const Ref<SceneObject> num = Node()->Find("child/Text"))
        Text_Num = num->GetComponent<Text>();
    if (mBtn) mBtn->onClick = {this, [this] { OnClick(); }};
}

void GamePauseCell::SetBgColor(Color color) {
    if (imageBg) imageBg->SetColor(color);
}

void GamePauseSkillIcon_Panel::Init(int skillId) {
    mSkillID = skillId;
    if (Text_Num) Text_Num->Node()->SetActive(false);
    const auto row = SkillRow(skillId);
    if (!row || row->iSkillIcon == 0)
        logging::Error("PauseUISkillIconCtrl: Init iconid == 0   skillid:{}", skillId);
    // A row whose icon is 0 is logged but still drawn; only a missing row ends here.
    if (!row) return;
    image->SetSprite(CGameSpriteMgr::GetSkillIcon(row->iSkillIcon));
    // Most skills have no kind, and keep the cell's own back.
    const Ref<SceneObject> frame = Node()->Find("child/Frame");
    const auto kind = static_cast<SkillIconType>(row->iSkillType);
    if (frame && !CommonFunction::GetSkillIconPath(kind).empty())
        frame->GetComponent<Image>()->SetSprite(CGameSpriteMgr::GetSkillIconBg(kind));
}

void GamePauseSkillIcon_Panel::OnClick() {
    CommonFunction::ShowSkillTip(mSkillID, Node(), kSkillTipOffset);
}

void GamePauseEquipIcon_Panel::Init(const PauseEquipOneData& data) {
    mEquipBean = data.mBean;
    // The count is written but stays hidden, as `ShowFound` lists each piece of equipment with a
    // count of 1.
    if (Text_Num) {
        Text_Num->SetText(std::to_string(data.mNum));
        Text_Num->Node()->SetActive(false);
    }
    if (!mEquipBean) return;
    // Sprites are looked up by name: the icon's is its number as text, and the back's follows the
    // quality, so quality 3 gives "BG003".
    image->SetSprite(CGameSpriteMgr::GetEquip(std::to_string(mEquipBean->iEquipIcon)));
    if (imageBg)
        imageBg->SetSprite(CGameSpriteMgr::GetEquip("BG00" + std::to_string(mEquipBean->iQuality)));
    if (const Ref<SceneObject> stars = Node()->Find("child/EquipStars"))
        frame_links::ShowEquipStars(stars, mEquipBean->iLevelLimit);
}

void GamePauseEquipIcon_Panel::OnClick() {
    if (mEquipBean) CommonFunction::ShowEquipTip(mEquipBean->iID, Node(), kTipOffset);
}

void GamePauseItemIcon_Panel::Init(const PauseItemOneData& data, bool showCount) {
    mItemCfg = data.mBean;
    if (mItemCfg) image->SetSprite(CGameSpriteMgr::GetItemUI(mItemCfg->sIcon));
    // Items share one back, whatever the item.
    if (imageBg) imageBg->SetSprite(CGameSpriteMgr::GetEquip(std::string("BG001")));
    if (Text_Num) {
        Text_Num->SetText(std::to_string(data.mNum));
        Text_Num->Node()->SetActive(showCount);
    }
}

void GamePauseItemIcon_Panel::OnClick() {
    if (mItemCfg) CommonFunction::ShowItemTip(mItemCfg->iID, Node(), kTipOffset);
}

// Each full row adds one step, and the remainder is 10 when the last row is full or 120 when it is
// not. Two full rows plus one cell need two steps and 120; an empty grid is 10 high.
float GamePause_Panel::GridHeight(int count) {
    const int rows = count / kColumns;
    return static_cast<float>(rows) * kCellStep + (count % kColumns == 0 ? 10 : 120);
}

// Cells run left to right and then down, measured from the centre of the content, to which `Place`
// anchors them. In a grid of several columns a single cell has height 120, so `top` is 60 - 65 =
// -5 and the cell sits at (-220, -5). The halving is in whole numbers and drops a fraction.
Vec2 GamePause_Panel::GridPlace(int count, int k) {
    const int top = static_cast<int>(GridHeight(count)) / 2 - 65;
    return {-220 + kCellStep * static_cast<float>(k % kColumns),
            static_cast<float>(top) - kCellStep * static_cast<float>(k / kColumns)};
}

void GamePause_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("Button_Sound", Button_Sound)("Button_Continue", Button_Continue);
    fields("Button_Home", Button_Home)("SoundIcon", SoundIcon)("mScrollContent", mScrollContent);
    fields("Text_Title", Text_Title)("Image_HeroIcon", Image_HeroIcon);
    fields("Text_HeroName", Text_HeroName)("Text_Sound", Text_Sound)("Text_Home", Text_Home);
    fields("Text_Continue", Text_Continue)("mScrollContentInit", mScrollContentInit);
    fields("mScrollContentItems", mScrollContentItems)("mLineText1", mLineText1);
    fields("mLineText2", mLineText2);
}

void GamePause_Panel::OnInitialize() {
    const Ref<SceneObject> skill = LoadCell(kSkillCell, Node());
    const Ref<SceneObject> equip = LoadCell(kEquipCell, Node());
    const Ref<SceneObject> item = LoadCell(kItemCell, Node());
    // The names given here are the keys for `DeQueue` and `Collect`, so both sides must use the
    // same constants.
    mPool = GameObjectPool::Create(Node());
    mPool->CreateCache(kSkills, skill);
    mPool->CreateCache(kEquips, equip);
    mPool->CreateCache(kItems, item);
    Button_Sound->onClick = {this, &GamePause_Panel::OnClickSound};
    Button_Continue->onClick = {this, &GamePause_Panel::OnClickContinue};
    Button_Home->onClick = {this, &GamePause_Panel::OnClickHome};
}

void GamePause_Panel::OnOpen() {
    SoundManager::Instance().PauseLoopAudio();
    CGameMgr::SetPause(true);
    UpdateSoundIcon();
    // Must come before `ShowHero`, which draws from the same cache as `ShowLearnedSkills`.
    // Collecting in the latter would take back the starting skills just placed.
    mPool->Collect(kSkills);
    ShowHero();
    ShowLearnedSkills();
    ShowFound();
    SoldierCatchMgr::Instance().setFightPause(true);
}

void GamePause_Panel::UpdateSoundIcon() {
    SoundIcon->SetSprite(CGameSpriteMgr::GetBattleInUI(
        SoundManager::Instance().GetSound() ? "Setting_On1" : "Setting_Off1"));
}

void GamePause_Panel::ShowHero() {
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    if (!hero) return;
    const Row<cfg::TCharacter_Char>& bean = hero->Data_table;
    // The skin is that of the hero chosen in the lobby, not read from the battle entity; with none
    // chosen the id is 0.
    const GameClient::THeroInfo* chosen = lobby_links::CurrentHero().info;
    const int skinId = chosen ? chosen->iSkinId : 0;
    const auto skin = CDTMgr::Instance().DT_Character_Skin.GetItemByID(skinId);
    // The skin's icon wins, then the character's own, then an empty name when neither row exists.
    const std::string icon = skin && !skin->sIcon.empty() ? skin->sIcon : bean ? bean->sIcon : "";
    Image_HeroIcon->SetSprite(CGameSpriteMgr::GetHeroIconNew(icon));
    const std::string heroName = bean ? bean->sName : "";
    // Without a skin of its own the hero goes by its name alone.
    Text_HeroName->SetText(skin && !skin->sName.empty() ? language::SkinName(skin->sName, heroName)
                                                        : heroName);
    if (!bean) return;
    for (const std::string& id : text::Split(bean->sSkills, '|')) {
        // Entries that are not numbers are passed over, so "1001|x|1002" gives two cells.
        const std::optional<int> skillId = parse::TryInt(id);
        if (!skillId) continue;
        const Ref<GamePauseSkillIcon_Panel> cell =
            mPool->DeQueue<GamePauseSkillIcon_Panel>(kSkills);
        cell->Node()->SetActive(true);
        cell->Init(*skillId);
        cell->SetBgColor(COLOR_INIT_SKILL);
        GameCommonFuns::SetParentNormal(cell->Node(), mScrollContentInit);
    }
}

Tween GamePause_Panel::Place(const Ref<SceneObject>& content, int count,
                             const std::function<Ref<SceneObject>(int)>& make) {
    // The height is set for the whole grid at once, so each cell goes straight to its final place
    // while the later ones are still to come.
    UiRect::Of(content)->SetHeight(GridHeight(count));
    const Tween sequence = tween::Sequence().Unscaled().Target(Ref<Object>(this));
    for (int k = 0; k < count; ++k) {
        // Runs after `Place` has returned, so it captures by value. Cell k is made k times 0.1 s
        // into the sequence, the fourth (k = 3) at 0.3 s, on real time because the game is paused.
        sequence
            .Call({this,
                   [this, content, count, k, make] {
                       const Ref<SceneObject> cell = make(k);
                       GameCommonFuns::SetParentNormal(cell, content);
                       const Ref<UiRect> rect = UiRect::Of(cell);
                       rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                       rect->SetAnchoredPosition(GridPlace(count, k));
                       cell->SetName(std::to_string(k));
                   }})
            .Interval(kCellGap);
    }
    // Takes the list back to its start, wherever it was scrolled before.
    content->SetLocalPosition({});
    return sequence;
}

void GamePause_Panel::ShowLearnedSkills() {
    // Comes before the check for a hero, so an old sequence stops even when there is nothing new
    // to show.
    seqSkills.Kill();
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    if (!hero) return;
    std::vector<int> skills = hero->GetShowSkillList();
    // Walks backwards because erasing shifts only the entries already checked. Three skills are
    // visited as 2, 1, 0, and an empty list ends the loop at once. Skills that cannot be drawn go
    // before `Place` counts them, so they leave no hole in the grid.
    for (size_t i = skills.size(); i-- > 0;) {
        const auto row = SkillRow(skills[i]);
        if (row && row->iSkillIcon != 0) continue;
        logging::Error("PauseUICtrl: Player Skill Have a error SkillID:::{}", skills[i]);
        skills.erase(skills.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The lambda keeps its own copy of the filtered list, since the cells are made after this
    // method ends.
    seqSkills = Place(mScrollContent, static_cast<int>(skills.size()), [this, skills](int k) {
        const Ref<GamePauseSkillIcon_Panel> cell =
            mPool->DeQueue<GamePauseSkillIcon_Panel>(kSkills);
        cell->Init(skills[k]);
        cell->SetBgColor(COLOR_LEARNED_SKILL);
        return cell->Node();
    });
}

void GamePause_Panel::ShowFound() {
    if (!CGameBattleMgr::Instance().EntSelf()) return;
    // These two caches are used by this method alone, so it can collect them itself.
    mPool->Collect(kEquips);
    mPool->Collect(kItems);
    const GameBattleData& data = CGameBattleMgr::Instance().BattleData();
    mEquipDataList.clear();
    // Equipment is not merged: two pieces with the same id take two cells.
    for (const BattleEquip& equip : data.DropEquipsServer)
        mEquipDataList.emplace_back(CDTMgr::Instance().DT_Equip.GetItemByID(equip.id), 1);

    mItemDataDic.clear();
    mItemIDList.clear();
    std::vector<BattleItem> found = data.DropItemsServer;
    // In reward mode the drops kept locally are listed along with the server's.
    if (data.IsRewardMode()) std::ranges::copy(data.GetDropItemLocal(), std::back_inserter(found));
    for (const BattleItem& item : found) {
        if (std::ranges::count(kNotShownItems, item.id) > 0) continue;
        // Items with the same id share a cell: counts of 2 and 3 show as 5, at the place of the
        // first. `mItemIDList` keeps the order of first meeting, which the cells follow.
        if (const auto known = mItemDataDic.find(item.id); known != mItemDataDic.end()) {
            known->second.mNum += item.count;
            continue;
        }
        mItemDataDic.emplace(
            item.id, PauseItemOneData(CDTMgr::Instance().DT_Item.GetItemByID(item.id), item.count));
        mItemIDList.push_back(item.id);
    }

    const int equips = static_cast<int>(mEquipDataList.size());
    const int count = equips + static_cast<int>(mItemIDList.size());
    // The callback below reads the member lists when each cell is made, not copies of them. They
    // must stay unchanged while the sequence runs, and an older sequence must not go on with the
    // new lists.
    seqItems.Kill();
    seqItems = Place(mScrollContentItems, count, [this, equips](int k) -> Ref<SceneObject> {
        // Equipment comes first and items after it. With 2 pieces and 3 items, k = 0 and 1 are
        // equipment and k = 4 is the item at index 2.
        if (k < equips) {
            const Ref<GamePauseEquipIcon_Panel> cell =
                mPool->DeQueue<GamePauseEquipIcon_Panel>(kEquips);
            cell->Init(mEquipDataList[k]);
            cell->SetBgColor(COLOR_GOT_EQUIPS);
            cell->Node()->SetActive(true);
            return cell->Node();
        }
        const Ref<GamePauseItemIcon_Panel> cell = mPool->DeQueue<GamePauseItemIcon_Panel>(kItems);
        // Each id in the list was added together with its entry in the dictionary, so `at` finds
        // it.
        cell->Init(mItemDataDic.at(mItemIDList[k - equips]), true);
        cell->SetBgColor(COLOR_GOT_ITEMS);
        cell->Node()->SetActive(true);
        logging::Info("【战场暂停】掉落物品名称{}，位置：（{}，{}）", k, k % kColumns,
                      k / kColumns);
        return cell->Node();
    });
}

void GamePause_Panel::SwitchLanguage() {
    Text_Title->SetText(CommonText(kPauseText));
    Text_Sound->SetText(CommonText(kSoundText));
    Text_Continue->SetText(CommonText(kContinueText));
    Text_Home->SetText(CommonText(kHomeText));
    mLineText1->SetText(CommonText(kSkillsText));
    mLineText2->SetText(CommonText(kItemsText));
}

// An exception from the sound manager or the icon is logged and stops here, leaving the window
// open.
void GamePause_Panel::OnClickSound() {
    try {
        SoundManager::Instance().ChangeSound();
        UpdateSoundIcon();
    } catch (const std::exception& error) {
        logging::Error("Pause panel : Sound Button error {}", error.what());
    }
}

void GamePause_Panel::OnClickContinue() {
    try {
        // `OnClose` leaves the audio alone, so it has to be resumed here.
        SoundManager::Instance().ResumeLoopAudio();
        App_Panel::CloseWindow(WindowID_Pause);
    } catch (const std::exception& error) {
        logging::Error("Pause panel : Continue Button error {}", error.what());
    }
}

// Only asks the player: `Leave` is passed on as the pop-up's callback, and the pause window stays
// open meanwhile.
void GamePause_Panel::OnClickHome() {
    App_Panel::ShowPopWindowUI(CommonText(kLeaveTitleText), CommonText(kLeaveText),
                               {this, &GamePause_Panel::Leave});
}

// The battle data records no win, while in reward mode the server is told `kLeftRound` for the
// room. That request goes out before the game-over notification, and the pause window closes last.
void GamePause_Panel::Leave() {
    GameBattleData& data = CGameBattleMgr::Instance().BattleData();
    data.SetWin(false);
    if (data.IsRewardMode())
        GameBattle_Module::GetModule().Send_RoundOver_Reward_req(kLeftRound, {});
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_GAMEOVER);
    App_Panel::CloseWindow(WindowID_Pause);
}

// Killing the sequences keeps the cells still due from being made in a closed window. Both pauses
// set by `OnOpen` are lifted here, whichever button closed it.
void GamePause_Panel::OnClose() {
    seqSkills.Kill();
    seqItems.Kill();
    CGameMgr::SetPause(false);
    SoldierCatchMgr::Instance().setFightPause(false);
}

/*
 * Runs the lobby window: a bar of five tabs with marks and guide bubbles, and a pager holding the
 * five pages. A tab that comes on calls MaindownCallback, which is OnTab; it closes the old page,
 * moves the pager and opens the new one, and a finished drag sets the tab of the page it stopped
 * at. Notifications enter through OnControlNotify, which handles the lobby's own and then passes
 * each one to all the pages. The pager, the pages and the current page are shared through View(),
 * which OnCreateOnce has to fill before OnCreateEvery opens a page.
 */
#include "features/main/main_panel.h"

#include <algorithm>
#include <array>

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/task_tables.h"
#include "config/schema/task.h"
#include "config/schema/tuning.h"
#include "core/game/game_mgr.h"
#include "core/game/wallet_enum.h"
#include "core/sound/sound_manager.h"
#include "engine/loop/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/equip/equip_module.h"
#include "features/heroes/hero_info/role_info_panel.h"
#include "features/heroes/role_module.h"
#include "features/main/function_unlock.h"
#include "features/main/main_fight_section.h"
#include "features/main/main_pages.h"
#include "features/main/player_module.h"
#include "features/main/wallet_eff.h"
#include "features/reliques/offline_award_module.h"
#include "features/reliques/relique_module.h"
#include "features/shop/shopping_proxy.h"
#include "features/social/guide/func_guide_tip_items.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"
#include "ui/widgets/scroll/scroll_recttransform_base.h"
#include "ui/widgets/tabs/red_point_ctrl.h"

REGISTER_MODULE(MainPanelModule);
REGISTER_CONTROL(MainPanel_Control);
REGISTER_COMPONENT(TabBarDown);

namespace {

constexpr const char* kBattleTab = "ToggleBattle";
constexpr const char* kEquipTab = "ToggleEquip";

// A row's position in kPageRows is its page number: OnTab turns a tab's name into a page by it.
// FillTabMaps numbers the toggles by their order in the bar, so the bar and this table have to
// list the tabs in the same order.
struct PageRow {
    const char* tab;  // the tab's object in the bar
    int label;        // common text of the tab's label
    int lock;         // system-lock row, or 0
};

constexpr std::array<PageRow, MainPanel_Control::kPages> kPageRows{{
    {kEquipTab, 1200001, 0},
    {"Toggle", 1200006, 2},
    {kBattleTab, 1200003, 0},
    {"ToggleRelique", 1200004, 1},
    {"ToggleShopping", 1200005, 0},
}};

constexpr const char* kPager = "ScrollView/ScrollView";
constexpr const char* kPagerContent = "ScrollView/ScrollView/Viewport/Content";
constexpr float kBackgroundOffset = 2420;  // the background's x beyond the strip's
constexpr int kTabSound = 1000015;
constexpr int kLobbyResolution = 1080;
constexpr int kNewText = 1700087;  // the equipment tab's mark for a new piece
constexpr int kSoldierLockTip = 1700189;
constexpr int kReliqueLockTip = 1700190;
constexpr int kGuideLevelRow = 211;  // global row: the last level that sees the equipment bubble

/// The equipment tab's bubble for each look of its mark.
constexpr int kGuideNew = 4001;
constexpr int kGuideWear = 4002;
constexpr int kGuideUpgrade = 4003;
constexpr int kGuideBest = 4004;
constexpr float kWayBackWidest = 440;  // the battle tab's bubble, to keep it on one line
// On a screen shorter than 16:9, a bubble on a tab beside the battle tab stands low, its words on
// one line in a body held low enough, with an arrow small enough, that its whole bob keeps below
// the play button and its arrow above the tab's icon. From the equipment tab's middle: the least
// left end of its body, clear of the catch button, and of its arrow; from the tab's middle, its
// foot.
constexpr float kGuideLowLeft = 26;
constexpr float kGuideLowArrow = 48;
constexpr float kGuideLowY = 106;
constexpr float kGuideLowHeight = 34;
constexpr float kGuideLowArrowShare = 0.5f;  // of its arrow's own size
constexpr float kGuideLowWidest = 600;
constexpr float kGuideLowMargin = 8;  // from the bar's right end
// There only one such bubble at a time finds room, so they take turns, each for two bobs, in the
// order of their tabs; on a taller screen the new-gear bubble takes turns with the guides'.
constexpr const char* kTurnTabs[] = {"ToggleEquip", "Toggle", "ToggleRelique"};
constexpr float kTurnSeconds = 3.2f;
// On a taller screen: the widest its body grows from its left end, so that its words take fewer
// lines and its top stays below the equipment page's bag in every language.
constexpr float kGuideAloneWidest = 440;

// A missing row gives -1. IsPageLocked then takes the page as open,
// InitRefreshToggleFunctionUnLock leaves the locks as they are, and the lock buttons show no tip,
// since no level from 0 up is below -1.
int LockLevel(int row) {
    const auto lock = CDTMgr::Instance().DT_SystemLock.GetItemByID(row);
    return lock ? lock->iLvl : -1;
}

}  // namespace

TabBarDown::EquipRedPointType TabBarDown::_equipRedPointType = EquipRedPointType::eNone;
// Written only when the search in UpdateRedPointEquip gets as far as the upgrade rule. An earlier
// match leaves the former count, so the number describes the mark only while _equipRedPointType is
// eUpgrade.
int TabBarDown::NumUpgrade = 0;

// Picks at most one look for the equipment tab, in falling priority: a new piece, a piece for an
// empty place, worn pieces that can be upgraded, a better piece than one worn. The first rule that
// holds returns at once. Everything is switched off before the rules are tried, so when none holds
// the mark and the bubble stay hidden.
void TabBarDown::UpdateRedPointEquip() {
    const Ref<SceneObject> holder = Node()->Find("ToggleEquip/RedPoint/New");
    if (!holder) return;
    holder->SetActive(true);
    for (const Ptr<SceneObject>& child : holder->Children()) child->SetActive(false);
    _equipRedPointType = EquipRedPointType::eNone;
    UpdateGuideUI(0);
    // Sets the type, the look and the bubble together, so that the three cannot disagree.
    const auto show = [&](EquipRedPointType type, const char* name, int guideId) {
        _equipRedPointType = type;
        holder->Require(name)->SetActive(true);
        UpdateGuideUI(guideId);
    };
    using Equip = Equip_Module::Equip;
    const std::vector<Ptr<Equip>>& pool = Equip_Module::GetModule().GetModuleData().Equips;
    // This rule looks at the whole pool and asks nothing about the hero, so it also works before a
    // current hero is known.
    if (std::ranges::any_of(pool, [](const Ptr<Equip>& equip) { return equip->Data()->bNew; })) {
        show(EquipRedPointType::eNew, "New", kGuideNew);
        holder->Require<Text>("New/Text")->SetText(CommonText(kNewText));
        return;
    }
    // The other rules ask about the current hero, whom the server has not named yet.
    const int hero = Role_Module::GetModule().GetModuleData().curRoleId;
    if (hero == 0 || !Role_Module::GetRole(hero)) return;
    const int level = Player_Module::GetModule().nLevel();
    // A piece counts when it is evaluated, not worn, fit for the hero, within the player's level,
    // and its place is still empty. IsEquipFit has to answer 0 for the piece to pass.
    const bool wearable = std::ranges::any_of(pool, [&](const Ptr<Equip>& equip) {
        const auto& bean = equip->Bean();
        return bean && equip->Data()->bEvaluation && !Equip_Module::isEquipWearing(equip) &&
               Role_Module::IsEquipFit(bean->sProfession, hero) == 0 &&
               level >= bean->iLevelLimit && Role_Module::IsWearEmpty(bean->iPosition, hero);
    });
    if (wearable) return show(EquipRedPointType::eWear, "Wear", kGuideWear);
    std::vector<Ptr<Equip>> worn;
    // A null record, or one whose piece is not found by its id, is left out, so the two rules
    // below see only pieces that exist.
    for (const GameClient::TEquipmentItem* record : Role_Module::GetWears(hero)) {
        if (const Ptr<Equip> equip = record ? Equip_Module::FindEquip(record->sUniqueID) : nullptr)
            worn.push_back(equip);
    }
    const int upgrades = static_cast<int>(std::ranges::count_if(worn, &Equip_Module::CanUpgrade));
    if (upgrades > 0) {
        NumUpgrade = upgrades;
        show(EquipRedPointType::eUpgrade, "Upgrade", kGuideUpgrade);
        holder->Require<Text>("Upgrade/Text")->SetText(std::to_string(upgrades));
        return;
    }
    NumUpgrade = 0;
    // For each worn piece the best candidate for its place is compared with the weakest piece worn
    // there. The comparison is strict: with 120 worn, a best of 120 shows nothing and 121 shows
    // the mark. A weakest piece that is not yet evaluated is passed over.
    for (const Ptr<Equip>& equip : worn) {
        const int slot = equip->Bean()->iPosition;
        const Ptr<Equip> best = Equip_Module::GetBestEquip(slot, true, hero);
        const Ptr<Equip> weakest = Equip_Module::GetWorstWear(hero, slot);
        if (best && weakest && weakest->Data()->bEvaluation &&
            best->Attribute().EquipFighting() > weakest->Attribute().EquipFighting())
            return show(EquipRedPointType::eBest, "Best", kGuideBest);
    }
}

// Hides the bubble first, then brings it back only for a nonzero id and a player level up to the
// limit in the global row. With a limit of 5, level 5 still sees it and level 6 does not. A limit
// that is missing or is not a number keeps it hidden.
void TabBarDown::UpdateGuideUI(int guideId) {
    if (!_guideEquip) return;
    _guideEquip->Node()->SetActive(false);
    _guideWanted = false;
    if (guideId == 0) return;
    const auto limitRow =
        DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, kGuideLevelRow);
    const std::optional<int> limit = limitRow ? parse::TryInt(limitRow->sParam1) : std::nullopt;
    if (!limit || Player_Module::GetModule().nLevel() > *limit) return;
    _guideWanted = true;
    _guideEquip->Node()->SetActive(true);
    PlaceGuide(guideId);
    // Filled and placed all the same, so that it is ready when a page with room comes back.
    _guideEquip->Node()->SetActive(_guideHasRoom);
    KeepGuideClear();
}

// The table gives the place as three numbers parted by semicolons, of which the first two are
// used. Text of another shape leaves the bubble where it stood, with its words already updated.
// For "-30;150;0" and a body 200 wide, _guidePlace is {-30, 150} and _guideLeft is -30 - 100 =
// -130.
void TabBarDown::PlaceGuide(int guideId) {
    _guideEquip->UpdateUI(guideId);
    // Forgetting the last fit makes KeepGuideClear fit the bubble again for its new words.
    _guideFit = {};
    _guideEquip->FitWidth(0);
    _guideEquip->HoldHeight(0);
    const auto row = CDTMgr::Instance().DT_StepText.GetItemByID(guideId);
    if (!row) return;
    const std::vector<std::string> place = text::Split(row->scoordinate, ';');
    if (place.size() != 3) return;
    const std::optional<int> x = parse::TryInt(place[0]);
    const std::optional<int> y = parse::TryInt(place[1]);
    if (!x || !y) return;
    _guidePlace = {static_cast<float>(*x), static_cast<float>(*y)};
    const Ref<SceneObject> body = _guideEquip->Node()->Find("bg_tip");
    // The left end has to be taken here, at the body's own width, before KeepGuideClear widens the
    // body and works from this value.
    _guideLeft = _guidePlace.x - (body ? UiRect::Of(body)->Width() / 2 : 0);
    _guideEquip->Node()->GetComponent<UiRect>()->SetAnchoredPosition(_guidePlace);
    KeepGuideClear();
}

// The answer is kept even when no bubble is wanted now, because UpdateGuideUI reads it when one
// is. A repeated answer returns at once, so moving between two pages with room does not restart
// the bubble's motion.
void TabBarDown::ShowGuideOnPage(bool roomForIt) {
    if (_guideHasRoom == roomForIt) return;
    _guideHasRoom = roomForIt;
    if (!_guideEquip || !_guideWanted) return;
    _guideEquip->Node()->SetActive(roomForIt);
    if (roomForIt) _guideEquip->ResetTween();
    KeepGuideClear();
}

void TabBarDown::OnFrame() {
    TabScale::OnFrame();
    // KeepGuideClear goes first because it decides whether the equipment bubble is active, and
    // TakeTurns counts only active bubbles. It returns early when that bubble is not to be seen,
    // so TakeTurns is called here as well, for the other tabs' bubbles.
    KeepGuideClear();
    TakeTurns();
    KeepMarksInFront();
}

void TabBarDown::KeepMarksInFront() {
    for (const PageRow& row : kPageRows) {
        const Ref<SceneObject> tab = Node()->Find(row.tab);
        const Ref<SceneObject> mark = tab ? tab->Find("RedPoint") : nullptr;
        // A bubble put on the tab later stands after the mark among the children. The mark is
        // moved only when it is not last already, so a settled bar is not reordered in each frame.
        // The children cannot be empty here, as the mark was found among them.
        if (mark && tab->Children().back().Get() != mark.Get()) mark->MoveToLast();
    }
}

// Works only while the bubble is wanted and the page has room. It gives way to another active
// bubble on the same tab, then, on a taller screen, fits and places this one.
void TabBarDown::KeepGuideClear() {
    if (!_guideEquip || !_guideWanted || !_guideHasRoom) return;
    const Ref<SceneObject> guide = _guideEquip->Node();
    // Another guide's bubble on the tab, the training guide's, speaks first: this one waits
    // until it goes, where the two stood stacked on the tab.
    const bool shared = std::ranges::any_of(guide->Parent()->Children(), [&](const auto& other) {
        return other.Get() != guide.Get() && other->ActiveSelf() &&
               other->template GetComponent<FuncGuideTip_Item>();
    });
    // The two are equal only when the state is wrong: active though the tab is shared, or inactive
    // though it is free. Acting on just that case starts the motion anew once, when the bubble
    // comes back, and not in each frame.
    if (guide->ActiveSelf() == shared) {
        guide->SetActive(!shared);
        if (!shared) _guideEquip->ResetTween();
    }
    if (shared) return;
    const Ref<UiRect> place = UiRect::Of(guide);
    const Ref<SceneObject> body = guide->Find("bg_tip");
    const Ref<SceneObject> arrow = guide->Find("bg_tip/imgDownArrow");
    // On a screen shorter than 16:9 it takes its turn with the tabs' other bubbles below the play
    // block; on a taller screen it widens to the right from where its row places it.
    TakeTurns();
    // On a short screen StandLow, called from TakeTurns, has already placed the bubble, and the
    // placing below would undo that.
    if (CGameMgr::IsShortScreen()) return;
    // Below the equipment page's bag it stands lower than the guides' bubbles, so its arrow is as
    // small as on a short screen, to stop above the tab's icon through its whole bob.
    _guideEquip->ShrinkArrows(kGuideLowArrowShare);
    const Vec2 fit{kGuideAloneWidest, 0};
    // This code is reached in each frame, so the fit is applied only when it differs from the last
    // one; PlaceGuide clears _guideFit to force it.
    if (fit != _guideFit) {
        _guideFit = fit;
        _guideEquip->KeepOnOneLine(false);
        _guideEquip->FitWidth(fit.x, fit.y);
        _guideEquip->HoldHeight(0);
    }
    // Its body's left end stays where its row puts it at its own width, and its arrow over the
    // tab's middle, as it widens to the right.
    const float width = body ? UiRect::Of(body)->Width() : 0;
    // The position is the body's middle, so half the width is added to the fixed left end. With
    // _guideLeft at -130 and a width of 440 the middle is at 90. The arrow then gets x = -90
    // within the body, which puts it back over the tab's middle.
    const float at = _guideLeft + width / 2;
    if (place->AnchoredPosition() != Vec2{at, _guidePlace.y})
        place->SetAnchoredPosition({at, _guidePlace.y});
    if (arrow) UiRect::Of(arrow)->SetAnchoredX(-at);
}

// Sorts the active bubbles into turns, picks the turn that speaks now and hides the bodies of the
// others. A turn is recognised by its first bubble, kept in _turn. It can run more than once in a
// frame without harm, because a turn changes only when its time is up or its bubble has gone.
void TabBarDown::TakeTurns() {
    // The bubbles that speak together: on a short screen each alone; on a taller one the guides'
    // bubbles side by side, and the new-gear bubble, which widens over their place, alone.
    const bool low = CGameMgr::IsShortScreen();
    std::vector<std::vector<Ref<FuncGuideTip_Item>>> turns;
    // The index of the turn shared by the guides' bubbles. That turn is made when the first of
    // them is met, so it stands in the order of the tabs, before or after the equipment bubble's
    // own.
    std::optional<size_t> together;
    for (const char* name : kTurnTabs) {
        const Ref<SceneObject> tab = Node()->Find(name);
        if (!tab) continue;
        for (const Ptr<SceneObject>& child : tab->Children()) {
            const Ref<FuncGuideTip_Item> bubble =
                child->ActiveSelf() ? child->GetComponent<FuncGuideTip_Item>() : nullptr;
            if (!bubble) continue;
            // On a short screen each bubble becomes a turn of its own; on a taller one only the
            // equipment bubble does, and the rest fall through to the shared turn.
            if (low || bubble == _guideEquip) {
                turns.push_back({bubble});
                continue;
            }
            if (!together) {
                together = turns.size();
                turns.emplace_back();
            }
            turns[*together].push_back(bubble);
        }
    }
    size_t now = 0;
    // With a single turn there is nothing to alternate: now stays 0 and that bubble is simply
    // shown.
    if (turns.size() > 1) {
        const auto current =
            std::ranges::find_if(turns, [&](const auto& turn) { return turn.front() == _turn; });
        now = current == turns.end() ? 0 : static_cast<size_t>(current - turns.begin());
        // The time is unscaled, so the turns go on when the game's time is slowed or stopped. With
        // three turns and the last one speaking, (2 + 1) % 3 leads back to the first.
        if (current == turns.end() || Time::UnscaledNow() >= _turnEnds) {
            // The next in the tabs' order, or the first when the one that spoke has gone.
            if (current != turns.end()) now = (now + 1) % turns.size();
            _turn = turns[now].front();
            _turnEnds = Time::UnscaledNow() + kTurnSeconds;
            for (const Ref<FuncGuideTip_Item>& bubble : turns[now]) bubble->ResetTween();
        }
    } else {
        // Forgetting the speaker makes the next meeting of two or more turns begin with the first
        // one and a full time.
        _turn = nullptr;
    }
    for (size_t at = 0; at < turns.size(); ++at) {
        for (const Ref<FuncGuideTip_Item>& bubble : turns[at]) {
            if (low) StandLow(bubble);
            const Ref<SceneObject> body = bubble->Node()->Find("bg_tip");
            // Only the body is hidden while a bubble waits, not its node. An inactive node would
            // not be counted above, and the bubble would drop out of the turns. The comparison
            // avoids switching what is already right.
            if (body && body->ActiveSelf() != (at == now)) body->SetActive(at == now);
        }
    }
}

// Places a bubble for a short screen. The limits come from different objects, so the sums are done
// in world units and the result is turned back into the bubble's own units for Place.
void TabBarDown::StandLow(const Ref<FuncGuideTip_Item>& bubble) {
    const Ref<SceneObject> node = bubble->Node();
    const Ref<SceneObject> body = node->Find("bg_tip");
    const Ref<SceneObject> equipTab = Node()->Find(kTurnTabs[0]);
    if (!body || !equipTab) return;
    bubble->KeepOnOneLine(true);
    bubble->FitWidth(kGuideLowWidest);
    bubble->HoldHeight(kGuideLowHeight);
    bubble->ShrinkArrows(kGuideLowArrowShare);
    const Ref<UiRect> tab = UiRect::Of(node->Parent());
    // The constants are in the bubble's own units, so each one is multiplied by this scale before
    // it meets a world position.
    const float scale = node->WorldScale().x;
    const float middle = tab->WorldBounds().Center().x;
    const float width = UiRect::Of(body)->Width() * scale;
    // Its body keeps right of the catch button and on the screen, and its arrow over its tab,
    // inside the body's rounded ends.
    const float least = UiRect::Of(equipTab)->WorldBounds().Center().x + kGuideLowLeft * scale;
    const float most = UiRect::Of(Node())->WorldBounds().Max().x - kGuideLowMargin * scale;
    // The upper bound is raised to least when the body is too wide for the space, because
    // std::clamp needs its bounds in order; such a body then starts at least. At scale 1, with the
    // tab's middle at 250, a width of 300, least 126 and most 1000, the wished left end of 100
    // becomes 126.
    const float left = std::clamp(middle - width / 2, least, std::max(least, most - width));
    // The arrow keeps 48 - 26 = 22 units from each end of the body.
    const float inset = (kGuideLowArrow - kGuideLowLeft) * scale;
    const float arrow = std::clamp(middle, left + inset, left + width - inset);
    // The body's middle as a distance from the tab's middle. Continuing the example, 126 + 150 -
    // 250 gives 26, and the arrow, still at 250, is passed as 0 - 26 = -26, its distance from the
    // body's middle.
    const float centre = (left + width / 2 - middle) / scale;
    bubble->Place({centre, kGuideLowY}, (arrow - middle) / scale - centre);
}

void TabBarDown::SwitchLanguage() {
    if (_guideEquip) _guideEquip->OnLanguageChange();
    // The new piece's mark is written as it shows; a language chosen meanwhile rewrites it.
    const Ref<SceneObject> mark = Node()->Find("ToggleEquip/RedPoint/New/New/Text");
    // Of the equipment tab's looks, only this one is given words by UpdateRedPointEquip; the
    // upgrade look gets digits, which need no rewriting.
    if (const Ref<Text> text = mark ? mark->GetComponent<Text>() : nullptr)
        text->SetText(CommonText(kNewText));
}

void TabBarDown::Describe(Fields& fields) {
    TabScale::Describe(fields);
}

// The equipment tab is not among these, because UpdateRedPointEquip switches the objects of its
// mark directly.
void TabBarDown::FindSubObjects(const Ref<SceneObject>& bar) {
    using view_parts::PartOf;
    mTabOfflineAwardRedPointCtrl = PartOf<RedPointCtrl>(bar, "Toggle/RedPoint");
    mTabReliqueRedPointCtrl = PartOf<RedPointCtrl>(bar, "ToggleRelique/RedPoint");
    mTabShoppingRedPointCtrl = PartOf<RedPointCtrl>(bar, "ToggleShopping/RedPoint");
}

void TabBarDown::OnCreated() {
    TabScale::OnCreated();
    if (const Ref<SceneObject> guide = Node()->Find("ToggleEquip/Guide")) {
        _guideEquip = guide->GetComponent<FuncGuideTip_Item>();
        // The bubble stays hidden until UpdateGuideUI finds a reason and a level for it.
        guide->SetActive(false);
    }
    RedPoint_Module::RegisterListener(this);
}

void TabBarDown::OnDestroyed() {
    // Pairs with the registration in OnCreated and comes before the base's teardown, so that the
    // bar stops listening while it is still whole.
    RedPoint_Module::UnRegisterListener(this);
    TabScale::OnDestroyed();
}

std::optional<std::vector<RedPointType>> TabBarDown::ListRedPoint() const {
    return std::vector{RedPointType::CatchNewSoldier, RedPointType::CanGetOfflineAward,
                       RedPointType::CanGetOfflineProgressAward, RedPointType::OfflineAwardHint,
                       RedPointType::CanExploreNormal};
}

// The type only says which mark to draw again. The look itself is worked out afresh from the
// states, so several types can lead to the same update.
void TabBarDown::OnUpdateRedPoint(RedPointType type) {
    if (type == RedPointType::CatchNewSoldier || type == RedPointType::CanGetOfflineAward ||
        type == RedPointType::OfflineAwardHint)
        UpdateRedPointOfflineAward();
    else if (type == RedPointType::CanExploreNormal)
        UpdateRedPointRelique();
}

void TabBarDown::UpdateRedPoints() {
    UpdateRedPointEquip();
    UpdateRedPointOfflineAward();
}

void TabBarDown::UpdateRedPointOfflineAward() {
    // While the unlock window is open the mark is left alone, so that one hidden by
    // RefreshToggleFunctionUnLock does not come back too early.
    if (!mTabOfflineAwardRedPointCtrl || App_Panel::IsWindowOpened(WindowID_FunctionUnLock)) return;
    auto look = RedPointCtrl::RedPointType::eNone;
    if (RedPoint_Module::RedPointState(RedPointType::OfflineAwardHint))
        look = RedPointCtrl::RedPointType::eHint;
    // Tested after the hint on purpose: when both states are set, the new soldier's look replaces
    // the hint.
    if (RedPoint_Module::RedPointState(RedPointType::CatchNewSoldier))
        look = RedPointCtrl::RedPointType::eNew;
    mTabOfflineAwardRedPointCtrl->UpdateRedPoint(look);
}

void TabBarDown::UpdateRedPointRelique() {
    if (!mTabReliqueRedPointCtrl) return;
    mTabReliqueRedPointCtrl->UpdateRedPoint(
        RedPoint_Module::RedPointState(RedPointType::CanExploreNormal)
            ? RedPointCtrl::RedPointType::eHint
            : RedPointCtrl::RedPointType::eNone);
}

// Hides the mark without asking the states or the unlock window. A later
// UpdateRedPointOfflineAward can show it again.
void TabBarDown::HideRedPointOfflineAward() {
    if (mTabOfflineAwardRedPointCtrl)
        mTabOfflineAwardRedPointCtrl->UpdateRedPoint(RedPointCtrl::RedPointType::eNone);
}

void TabBarDown::HideRedPointRelique() {
    if (mTabReliqueRedPointCtrl)
        mTabReliqueRedPointCtrl->UpdateRedPoint(RedPointCtrl::RedPointType::eNone);
}

void TabBarDown::HideShoppingRedPoint() {
    if (mTabShoppingRedPointCtrl)
        mTabShoppingRedPointCtrl->UpdateRedPoint(RedPointCtrl::RedPointType::eNone);
}

// Gives the base the tab's rect and the action to run as the tab goes on or off. The action shows
// the label, settles whether the equipment bubble has room, and then reports the tab's name to the
// lobby.
TabScale::TabActions TabBarDown::FindTabSubObjects(const Ref<SceneObject>& tab) {
    const Ref<SceneObject> label = tab->Find("Label");
    // A tab that is on already, as the lobby's is when it opens again after a battle, is not
    // turned on again, so it keeps its label.
    const Ref<Toggle> toggle = tab->GetComponent<Toggle>();
    if (label) label->SetActive(toggle && toggle->IsOn());
    const std::string name = tab->Name();
    TabAction action{this, [this, label, name](bool on, const Tween&, float) {
                         if (label) label->SetActive(on);
                         // Only the tab that comes on decides about the room. If the tab going off
                         // answered too, its own name could overwrite the answer for the page
                         // being entered.
                         if (on)
                             ShowGuideOnPage(name == std::string_view(kBattleTab) ||
                                             name == std::string_view(kEquipTab));
                         // The callback is tested because the bar can exist before OnCreateOnce
                         // has set it.
                         if (on && MaindownCallback) MaindownCallback(name);
                     }};
    return {{tab->GetComponent<UiRect>(), std::move(action)}};
}

// Passing true does not switch a disabled toggle on again, since the toggle's present state is
// part of the condition. This method can only take the use of the tabs away; EndDragItem gives it
// back.
void TabBarDown::InteractableUI(bool isInteractable) {
    for (const Ptr<SceneObject>& tab : Node()->Children()) {
        if (const Ref<Toggle> toggle = tab->GetComponent<Toggle>())
            toggle->SetInteractable(isInteractable && toggle->Interactable());
    }
}

// A count of 1 or more is shown as a number; 0 or less clears the mark.
void TabBarDown::UpdateShoppingRedPoint(int count) {
    if (!mTabShoppingRedPointCtrl) return;
    mTabShoppingRedPointCtrl->UpdateRedPoint(
        count >= 1 ? RedPointCtrl::RedPointType::eNum : RedPointCtrl::RedPointType::eNone, count);
}

// The names handed to the base. OnControlNotify passes each notification it gets on to the pages,
// so a name without a branch of its own there can still be needed by a page.
MainPanel_Control::MainPanel_Control()
    : CControlBase({NotifyStrings::PUB_UI_UPDATE_CURRENCY,
                    NotifyStrings::FuncGuide::UnLockKailieStep1,
                    NotifyStrings::FuncGuide::ProduceGuideStep3,
                    NotifyStrings::FuncGuide::FirstFunGuide,
                    NotifyStrings::MainUI::BattleType,
                    NotifyStrings::MainUI::DrawEquip,
                    NotifyStrings::MainUI::StrengthEquip,
                    NotifyStrings::MainUI::ExploreRelique,
                    NotifyStrings::MainUI::StrengthHero,
                    NotifyStrings::MainUI::CardRedCountUpdate,
                    NotifyStrings::MainUI::UpdatePage,
                    NotifyStrings::MainUI::ShopRedCountUpdate,
                    NotifyStrings::MainUI::GetGold,
                    NotifyStrings::MainUI::GetDiamond,
                    NotifyStrings::MainUI::UpdateExp,
                    NotifyStrings::MainUI::GotoShop,
                    NotifyStrings::MainUI::LayerUpdate,
                    NotifyStrings::MainUI::TimeBoxUpdate,
                    NotifyStrings::MainUI::UpdateBtnStart,
                    NotifyStrings::BattleUI::BATTLE_UI_UPDATE_AWARD,
                    NotifyStrings::MainUI::ShowLayerRedNode,
                    NotifyStrings::MainUI::HideLayerRedNode,
                    NotifyStrings::MainUI::LimitTimeRedNode,
                    NotifyStrings::MainUI::LimitTimeUpdate,
                    NotifyStrings::MainUI::LimitTimeStartBtnUpdate,
                    NotifyStrings::MainUI::FreshToggleLockState,
                    NotifyStrings::MainUI::UpdateMultRewardUI,
                    NotifyStrings::MainUI::UpdateGiftActivityUI,
                    NotifyStrings::MainUI::ShowGiftActivityUI,
                    NotifyStrings::MainUI::Get_Body_Rsp,
                    NotifyStrings::MainUI::Update_FirstCharge_Btn,
                    NotifyStrings::MainUI::ChangeDownText,
                    NotifyStrings::MainUI::SwitchLanguage,
                    NotifyStrings::Mode_Player::UpdateData,
                    NotifyStrings::Mode_Role::UpdateData,
                    NotifyStrings::Mode_Role::ChangedRole,
                    NotifyStrings::Mode_Role::UpdateSkinData,
                    NotifyStrings::Mode_Equip::Upgrade,
                    NotifyStrings::Mode_Equip::UpgradeWear,
                    NotifyStrings::Mode_Equip::UpdateData,
                    NotifyStrings::Mode_Equip::WearEquip,
                    NotifyStrings::Mode_Equip::UnwearEquip,
                    NotifyStrings::Mode_Equip::ChooseWear,
                    NotifyStrings::Mode_Equip::CancelChoose,
                    NotifyStrings::Mode_Equip::Melt_Done,
                    NotifyStrings::Mode_Equip::EvaluationDone,
                    NotifyStrings::Mode_Equip::StrengthHeroGuideStep2,
                    NotifyStrings::Mode_BagItem::UpdateData,
                    NotifyStrings::Mode_Relique::Explore_Relique,
                    NotifyStrings::Mode_Relique::UpdateUI,
                    NotifyStrings::Mode_Relique::ReliqueGuideStep2,
                    NotifyStrings::Mode_Relique::ReliqueGuideStep3,
                    NotifyStrings::Mode_Relique::ReliqueInitRefresh,
                    NotifyStrings::Mode_Relique::REFRESH_REDPOINT,
                    NotifyStrings::Mode_Relique::REFRESH_SuitAchieve,
                    NotifyStrings::Mode_Relique::REFRESH_SuitAddLevel,
                    NotifyStrings::Relique::GET_RELIQUE,
                    NotifyStrings::Relique::ACTIVE_SUIT,
                    NotifyStrings::Relique::CHAPTER_OPEN,
                    NotifyStrings::Relique::DRAW_BTNCHANGE,
                    NotifyStrings::Relique::RELIQUE_COIN,
                    NotifyStrings::Relique::BATTLE_CAPACITY,
                    NotifyStrings::Relique::DRAW_FREE,
                    NotifyStrings::Relique::HIDE_NEW_GAIN,
                    NotifyStrings::Relique::POSITION_NEW_GAIN,
                    NotifyStrings::Mode_OfflineAward::Query_Award_Rsp,
                    NotifyStrings::Mode_OfflineAward::UpdateData,
                    NotifyStrings::Mode_OfflineAward::Catch_Soldier_Rsp,
                    NotifyStrings::Mode_OfflineAward::Draw_Award_Rsp,
                    NotifyStrings::Mode_OfflineAward::Atlas_Actived,
                    NotifyStrings::Mode_Shopping::Open_Buy_Confirm,
                    NotifyStrings::Mode_Shopping::Update_Box_State,
                    NotifyStrings::Mode_Shopping::Open_Box_Open,
                    NotifyStrings::Mode_Shopping::Open_Box_Diamond_NotEnough,
                    NotifyStrings::Mode_Shopping::Update_Day_Selection,
                    NotifyStrings::Mode_Shopping::Add_Timer,
                    NotifyStrings::Mode_Shopping::Remove_Timer,
                    NotifyStrings::Mode_Shopping::Play_Buy_Animation,
                    NotifyStrings::Mode_Shopping::Update_Limit_Item,
                    NotifyStrings::Mode_Shopping::Update_Shop_Role,
                    NotifyStrings::Mode_Shopping::Update_Diamond,
                    NotifyStrings::Mode_Shopping::Update_Gold,
                    NotifyStrings::Mode_Shopping::Show_Box_Chance,
                    NotifyStrings::Mode_Shopping::Update_Charge_Tip,
                    NotifyStrings::Mode_Shopping::SetDiamondClick,
                    NotifyStrings::Mode_Shopping::SetShoppingBagClick,
                    NotifyStrings::Mode_Shopping::Update_AdSlot_Chapter,
                    NotifyStrings::Mode_Shopping::Update_Battle_Order,
                    NotifyStrings::Mode_Shopping::ShowAdSlotPanel,
                    NotifyStrings::Mode_Shopping::CloseAdSlotPanel,
                    NotifyStrings::Mode_BattleOrder::UpdatePrivilegeState,
                    NotifyStrings::Mode_CurrencyGuide::Open_Gold_Guide,
                    NotifyStrings::Mode_CurrencyGuide::Open_Diamond_Guide,
                    NotifyStrings::Mode_CurrencyGuide::Open_Buy_Confirm,
                    NotifyStrings::MainUIAdTurnTableUI::OPEN_PANEL,
                    NotifyStrings::MainUIAdTurnTableUI::NEXT_ROUND,
                    NotifyStrings::MainUIAdTurnTableUI::UPDATE_REDPOINT,
                    NotifyStrings::Mail::ShowRedPoint,
                    NotifyStrings::Mode_OfflineAward::RedPointUpdate,
                    NotifyStrings::SignIn::Close_SignIn_Button,
                    NotifyStrings::SignIn::Show_SignIn_Button,
                    NotifyStrings::SignIn::Update_SignIn_RedPoint,
                    NotifyStrings::Mode_Shopping::ShowRedPoint,
                    NotifyStrings::Mode_Shopping::HideRedPoint,
                    NotifyStrings::Mode_Shopping::UpdateFreeCount,
                    NotifyStrings::Mode_BattleOrder::UpdateRedPoint,
                    NotifyStrings::PUB_NETCONNECT_UPDATE}) {
    SetControlerName("MainPanel_Control");
}

MainPanel_Control::PageData::PageData(int page, std::unique_ptr<CUIBase> pageCtrl)
    : Page(page), PageCtrl(std::move(pageCtrl)) {
    // The page's early step runs on construction, while Init waits for the first In. The holders
    // therefore exist in the strip before any view is loaded.
    PageCtrl->InitBefore();
}

void MainPanel_Control::PageData::init() {
    if (bInit) return;
    // Set before the call, so that a page which leads back here during its own Init is not
    // initialised twice.
    bInit = true;
    PageCtrl->Init();
}

// Builds the page on its first entry and only opens it afterwards. The language is applied on each
// entry, as a change made before the view was built could not reach its panel.
void MainPanel_Control::PageData::In() {
    init();
    PageCtrl->Open();
    PageCtrl->OnChangeLanguage();
    bIsOpen = true;
}

// The view stays built: bInit is not cleared, so the next In goes straight to Open.
void MainPanel_Control::PageData::Out() {
    PageCtrl->Close();
    bIsOpen = false;
}

namespace {

/// What belongs to the lobby's view rather than to one opening of it: the pager, its pages, and
/// the page that the tab bar's callback compares against.
struct LobbyView {
    Ref<ScrollRecttransformtBase> mScrollRect;
    Ref<GridLayout> grid;
    Ref<SceneObject> background;
    Ref<SceneObject> scrollContent;
    Ref<SceneObject> objOffLineImgLock;
    Ref<Image> imgOffLine;
    Ref<SceneObject> objOffLineIcon;
    Ref<SceneObject> objReliqueImgLock;
    Ref<Image> imgRelique;
    Ref<SceneObject> objReliqueIcon;
    std::array<std::unique_ptr<MainPanel_Control::PageData>, MainPanel_Control::kPages> mPageDatas;
    int currentPage = MainPanel_Control::kBattle;
};

LobbyView& View() {
    return PerBoot<LobbyView>();
}

// The page is given the strip and the pager as they stand in View() at this moment, so both have
// to be set before the first page is made.
template <class Page>
std::unique_ptr<MainPanel_Control::PageData> MakePage(int index) {
    return std::make_unique<MainPanel_Control::PageData>(
        index, std::make_unique<Page>(View().scrollContent, View().mScrollRect));
}

}  // namespace

Ptr<MainPanel_Control> MainPanel_Control::GetControl() {
    return App_Panel::ControlOf(WindowID_Main).As<MainPanel_Control>();
}

// Gives null for an index outside the pages and for a page not made yet, which is why the callers
// test the result.
MainPanel_Control::PageData* MainPanel_Control::GetPageData(int index) {
    if (index < 0 || index >= kPages) return nullptr;
    return View().mPageDatas[index].get();
}

int MainPanel_Control::CurrentPage() const {
    return View().currentPage;
}

Ref<TabBarDown> MainPanel_Control::Down() const {
    return ViewObj()->Require<TabBarDown>("TabbarDown");
}

// Sets up what lasts as long as the view: the pager, the pages, the tab maps, the callbacks and
// the lock views. The steps build on each other, from the strip to the pages and from the tabs to
// the locks.
void MainPanel_Control::OnCreateOnce() {
    LobbyView& view = View();
    view.mScrollRect = ViewObj()->Require<ScrollRecttransformtBase>(kPager);
    view.scrollContent = ViewObj()->Require(kPagerContent);
    view.grid = view.scrollContent->GetComponent<GridLayout>();
    view.background = ViewObj()->Find("background1");
    view.currentPage = kBattle;
    // A braced list is evaluated from left to right, and each page sees to its holder as it is
    // made. The order here therefore decides both the index of a page and the order in which new
    // holders are created.
    view.mPageDatas = {
        MakePage<MainSectionChar_Panel>(kEquip), MakePage<MainPanel_Section_Four>(kSoldier),
        MakePage<MainPanel_Fight>(kBattle), MakePage<MainPanel_Section_Three>(kRelique),
        MakePage<MainSectionShop_Panel>(kShop)};
    // The strip is laid out with its holders before the pager is told about the grid and the
    // number of pages.
    layout::RebuildNow(*view.scrollContent);
    view.mScrollRect->SetWhole(*view.grid, kPages);

    ShoppingProxy::CheckToSendVerify();

    _dicMaindownIndex.clear();
    _dicMaindown.clear();
    const Ref<TabBarDown> down = Down();
    // The maps have just been emptied and are filled here because the loop below walks through
    // them to find the two tabs that can be locked.
    FillTabMaps();
    for (const auto& [index, toggle] : _dicMaindown) {
        if (index != kSoldier && index != kRelique) continue;
        if (const Ref<SceneObject> lock = toggle->Node()->Find("ImgLock")) {
            if (const Ref<CButtonQel> button = lock->GetComponent<CButtonQel>()) {
                // A locked tab's toggle is not interactable, so the click is taken by the button
                // on the lock image, which answers with the level needed.
                button->onClick = index == kSoldier ? &MainPanel_Control::BtnClickProduceLuck
                                                    : &MainPanel_Control::BtnClickReliqueLuck;
            }
        }
    }
    down->MaindownCallback = &MainPanel_Control::OnTab;
    // The equipment mark is drawn once more a tenth of a second later, apart from the update that
    // OnCreateEvery makes at once. The bar is passed along with the callback that uses it.
    tween::Sequence().Interval(0.1f).Call({down.Get(), [down] { down->UpdateRedPointEquip(); }});

    if (const Ref<SceneObject> pool = ViewObj()->Find("pool")) {
        FuncGuideTipItemManager::Instance().Init(pool, ViewObj()->Find("TabbarDown/Toggle"),
                                                 ViewObj()->Find("TabbarDown/ToggleRelique"),
                                                 ViewObj()->Find("TabbarDown/ToggleEquip"));
    }
    // Writes what it finds into the view's fields through the references. A tab that is absent
    // leaves them as they are, and ApplyLocks tests each one before using it.
    const auto lockViews = [&](const char* tab, Ref<SceneObject>& lock, Ref<Image>& image,
                               Ref<SceneObject>& icon) {
        const Ref<SceneObject> object = down->Node()->Find(tab);
        if (!object) return;
        lock = object->Find("ImgLock");
        image = object->GetComponent<Image>();
        icon = object->Find("Icon");
    };
    lockViews("Toggle", view.objOffLineImgLock, view.imgOffLine, view.objOffLineIcon);
    lockViews("ToggleRelique", view.objReliqueImgLock, view.imgRelique, view.objReliqueIcon);
    // Has to come after lockViews, since ApplyLocks draws on the objects found there.
    RefreshToggleFunctionUnLock();
}

// Numbers the bar's toggles from 0 in child order; a child without a toggle takes no number. The
// result is the page index under which ShowPage and EndDragItem look a toggle up.
void MainPanel_Control::FillTabMaps() {
    int index = 0;
    for (const Ptr<SceneObject>& tab : Down()->Node()->Children()) {
        const Ref<Toggle> toggle = tab->GetComponent<Toggle>();
        if (!toggle) continue;
        _dicMaindownIndex.emplace(tab->Name(), index);
        _dicMaindown[index] = toggle;
        ++index;
    }
}

// Runs at each opening of the window: it restores the lobby's game state, connects the pager again
// and enters the battle page.
void MainPanel_Control::OnCreateEvery() {
    CControlBase::OnCreateEvery();
    CGameMgr::SetResolution(kLobbyResolution);
    App_Panel::ShowCurrency(WindowID_Currency);
    CGameMgr::SetInGame(false);
    CGameMgr::SetGameState(CGameMgr::EGameState::Main);
    // The maps are filled by OnCreateOnce and kept, so this happens only when they are empty.
    if (_dicMaindownIndex.empty()) FillTabMaps();
    LobbyView& view = View();
    view.mScrollRect->ValueChanged = {this, &MainPanel_Control::OnValueChanged};
    view.mScrollRect->BeginDragItem = {this, &MainPanel_Control::BeginDragItem};
    view.mScrollRect->EndDragItem = {this, &MainPanel_Control::EndDragItem};
    Down()->RefreshUI(kBattle);
    // The page is taken from the bar after its refresh, so the bar, the pager and the opened page
    // agree.
    view.currentPage = Down()->activeTabIndex;
    // The page is entered directly: currentPage already names it, so OnTab would return before
    // opening anything.
    if (PageData* page = GetPageData(view.currentPage)) page->In();
    view.mScrollRect->SetPage(view.currentPage, false);
    Down()->UpdateRedPointEquip();
    changeDownText();
    // Shown only when an unlock is pending and the window is not open yet.
    if (!App_Panel::IsWindowOpened(WindowID_FunctionUnLock) &&
        FunctionUnLock_Module::GetModule().GetUnLockInfo())
        App_Panel::ShowWindow(WindowID_FunctionUnLock);
    ShowGuideTips();
}

void MainPanel_Control::OnDeleteAfter() {
    CControlBase::OnDeleteAfter();
    App_Panel::CloseCurrency();
}

// The guides wait while the unlock window is open. The FirstFunGuide notification calls this
// again.
void MainPanel_Control::ShowGuideTips() {
    if (App_Panel::IsWindowOpened(WindowID_FunctionUnLock)) return;
    FuncGuideTipItemManager& tips = FuncGuideTipItemManager::Instance();
    tips.FirstShowFuncGuideTipUI();
    tips.RefreshFuncGuideIipShow(View().currentPage);
}

// Changes the page for the tab that came on. A name not in kPageRows is ignored. The guide steps
// in OnTabOn run even when the page is current already; the rest happens only on a real change.
void MainPanel_Control::OnTab(const std::string& tabName) {
    const auto found = std::ranges::find(kPageRows, tabName, &PageRow::tab);
    if (found == kPageRows.end()) return;
    const int index = static_cast<int>(found - kPageRows.begin());
    OnTabOn(index);
    LobbyView& view = View();
    if (index == view.currentPage) return;
    FloatTipsManager::Instance().Destroy();
    if (PageData* page = GetPageData(view.currentPage)) page->Out();
    // Changed before the pager moves and the new page opens, so that a second call for the same
    // tab in the meantime returns at the comparison above instead of closing and opening the page
    // again.
    view.currentPage = index;
    view.mScrollRect->SetPage(index, true);
    if (PageData* page = GetPageData(index)) page->In();
    if (index == kBattle) {
        if (const Ref<MainFightSection_Penal> battle =
                MainPanelModule::GetModule().MainUIPageBattleCtrl)
            battle->UpdateSelectState(0, true);
    }
    SoundManager::Instance().PlayUI(kTabSound);
}

// Moves the guides on to the entered page and offers the first step of the guide that belongs to
// it. Entering the soldier page also sends a new query for the offline award.
void MainPanel_Control::OnTabOn(int index) {
    FuncGuideTipItemManager& tips = FuncGuideTipItemManager::Instance();
    const FuncGuideTip_Module& guides = FuncGuideTip_Module::GetModule();
    tips.RefreshFuncGuideIipShow(index);
    switch (index) {
        case kEquip:
            tips.ShowNextGuideStep(guides.UnLockStrengthHeroGuideStepArr[0],
                                   Player_Module::StrengthHero);
            break;
        case kSoldier:
            tips.ShowNextGuideStep(guides.ProduceContentGuideStepArr[0],
                                   Player_Module::ProduceContent);
            OfflineAwardModuleProxy::SendQueryAwardReq();
            break;
        case kRelique:
            tips.ShowNextGuideStep(guides.ExploreReliqueGuideStepArr[0],
                                   Player_Module::ExploreRelique);
            break;
        default: break;
    }
}

// Goes to a page on behalf of a notification by way of the tab bar, so that the bar shows the page
// too. An index without a toggle is ignored.
void MainPanel_Control::ShowPage(int index) {
    if (_dicMaindownIndex.empty()) FillTabMaps();
    const auto toggle = _dicMaindown.find(index);
    if (toggle == _dicMaindown.end()) return;
    Down()->RefreshUI(index);
    toggle->second->SetOn(true);
    FuncGuideTipItemManager::Instance().RefreshFuncGuideIipShow(index);
}

void MainPanel_Control::OnValueChanged(Vec2 /*position*/) {
    LobbyView& view = View();
    if (!view.background) return;
    const Vec3 at = view.background->LocalPosition();
    // The background follows the strip at a fixed distance: with the strip at x = -1080 it stands
    // at -1080 + 2420 = 1340. Its height is kept and its depth is set to 0.
    view.background->SetLocalPosition(
        {view.scrollContent->LocalPosition().x + kBackgroundOffset, at.y, 0});
}

void MainPanel_Control::BeginDragItem() {
    // The tabs are out of use during a drag, so that a tap cannot change the page under the
    // finger.
    Down()->InteractableUI(false);
}

void MainPanel_Control::EndDragItem(int page) {
    // The pager has settled on this page, and setting its toggle brings the tab bar to the same
    // one.
    const auto toggle = _dicMaindown.find(page);
    if (toggle != _dicMaindown.end()) toggle->second->SetOn(true);
    // Only the locks make a tab unusable again.
    for (const auto& [index, tab] : _dicMaindown) tab->SetInteractable(true);
    // Has to follow the loop, which makes the locked tabs usable as well; the locks are put back
    // here.
    RefreshToggleFunctionUnLock();
}

// A page with no lock row, or whose row is missing from the table, is open. The level in the row
// itself is enough: for a row of 10, level 9 is locked and level 10 is not. An index outside the
// table makes at() throw.
bool MainPanel_Control::IsPageLocked(int index) const {
    const int row = kPageRows.at(index).lock;
    if (row == 0) return false;
    const int level = LockLevel(row);
    return level >= 0 && Player_Module::GetModule().nLevel() < level;
}

// Brings one decision to each place that shows it: the two tabs, the catch button of the battle
// page and the pager. Going through here keeps them in agreement.
void MainPanel_Control::ApplyLocks(bool soldierLocked, bool reliqueLocked) {
    LobbyView& view = View();
    // A locked tab is grey and not interactable, with its lock in place of its icon. The toggle is
    // looked up on the image's own node, so without an image it is not touched.
    const auto draw = [](bool locked, const Ref<Image>& image, const Ref<SceneObject>& lock,
                         const Ref<SceneObject>& icon) {
        if (image) {
            if (const Ref<Toggle> toggle = image->Node()->GetComponent<Toggle>())
                toggle->SetInteractable(!locked);
            image->SetColor(locked ? Color{0.5f, 0.5f, 0.5f, 1} : Color::White());
        }
        if (lock) lock->SetActive(locked);
        if (icon) icon->SetActive(!locked);
    };
    draw(soldierLocked, view.imgOffLine, view.objOffLineImgLock, view.objOffLineIcon);
    draw(reliqueLocked, view.imgRelique, view.objReliqueImgLock, view.objReliqueIcon);
    if (const Ref<MainFightSection_Penal> battle =
            MainPanelModule::GetModule().MainUIPageBattleCtrl)
        battle->DrawCatchLock(soldierLocked);
    if (view.mScrollRect) {
        // One flag for each page, of which only these two can be set. With both locked the list
        // reads false, true, false, true, false.
        std::vector<bool> locks(kPages, false);
        locks[kSoldier] = soldierLocked;
        locks[kRelique] = reliqueLocked;
        view.mScrollRect->SetLocks(std::move(locks));
    }
}

// Works the locks out from the player's level and then refreshes the two marks, which happens even
// when a lock row is missing and the locks are left alone.
void MainPanel_Control::InitRefreshToggleFunctionUnLock() {
    const int relique = LockLevel(kPageRows[kRelique].lock);
    const int soldier = LockLevel(kPageRows[kSoldier].lock);
    if (relique >= 0 && soldier >= 0) {
        const int level = Player_Module::GetModule().nLevel();
        // Below the relique level both tabs are locked, whatever the soldier level says. With
        // relique at 5 and soldier at 8, level 4 locks both, level 6 only the soldier tab, and
        // level 8 neither.
        if (level < relique)
            ApplyLocks(true, true);
        else
            ApplyLocks(level < soldier, false);
    }
    Relique_Module::GetModule().SetRedPointState();
    Down()->UpdateRedPointOfflineAward();
}

// Uses the plain level rule unless the unlock or level-up window is open. In that case the pending
// unlock decides, because the player's level may already be high enough for a tab whose unlocking
// is still being shown.
void MainPanel_Control::RefreshToggleFunctionUnLock() {
    if (!App_Panel::IsWindowOpened(WindowID_FunctionUnLock) &&
        !App_Panel::IsWindowOpened(WindowID_LevelUp))
        return InitRefreshToggleFunctionUnLock();
    // The function being presented still shows locked until its icon reaches the tab.
    const FunctionUnLock_Module::UnLockVo* unlock =
        FunctionUnLock_Module::GetModule().GetUnLockInfo();
    // With a window open but nothing pending, the locks stay as they were drawn last.
    if (!unlock) return;
    // The pending unlock concerns neither of the two tabs, so the level rule holds for them.
    if (unlock->configID != kPageRows[kSoldier].lock &&
        unlock->configID != kPageRows[kRelique].lock)
        return InitRefreshToggleFunctionUnLock();
    const bool relique = unlock->configID == kPageRows[kRelique].lock;
    // When the relique page is being presented both tabs are drawn locked; when it is the soldier
    // page, only that one is. The soldier tab is thus locked either way, and its mark is hidden in
    // both cases.
    ApplyLocks(true, relique);
    if (relique) Down()->HideRedPointRelique();
    Down()->HideRedPointOfflineAward();
}

void MainPanel_Control::BtnClickProduceLuck() {
    const int level = LockLevel(kPageRows[kSoldier].lock);
    // The level is compared again at the click, so a player who has reached it meanwhile gets no
    // tip.
    if (Player_Module::GetModule().nLevel() < level)
        FloatTipsManager::Instance().Show(Format(CommonText(kSoldierLockTip), level));
}

void MainPanel_Control::BtnClickReliqueLuck() {
    const int level = LockLevel(kPageRows[kRelique].lock);
    if (Player_Module::GetModule().nLevel() < level)
        FloatTipsManager::Instance().Show(Format(CommonText(kReliqueLockTip), level));
}

void MainPanel_Control::RefreshProduceStep3Guide() {
    FuncGuideTipItemManager& tips = FuncGuideTipItemManager::Instance();
    // Index 2 is the third step of the guide, which OnTabOn began with index 0.
    const int step = FuncGuideTip_Module::GetModule().ProduceContentGuideStepArr[2];
    tips.ShowFuncGuideTipUI(step, ViewObj()->Find("TabbarDown/ToggleBattle"));
    // No other tab's bubble stands beside this one, so it takes its words on one line and
    // stands no higher over the camp's list than it must.
    if (const Ref<FuncGuideTip_Item> bubble = tips.ItemOf(step)) bubble->FitWidth(kWayBackWidest);
}

// Writes the labels in the current language, finding each by its tab's name; a tab without a label
// is passed over. Hidden labels are written too, so they are right when their tab comes on.
void MainPanel_Control::changeDownText() {
    for (const PageRow& row : kPageRows) {
        if (const Ref<SceneObject> label =
                ViewObj()->Find(std::string("TabbarDown/") + row.tab + "/Label"))
            label->GetComponent<Text>()->SetText(CommonText(row.label));
    }
}

// Starts the gold display from the amount before the gain and then plays the effect. A body that
// is not an int, or a count below 1, does nothing.
void MainPanel_Control::PlayGetGold(const AnyValue& body) {
    const int* count = body.If<int>();
    if (!count || *count < 1) return;
    // The count is taken off the player's present gold: 1500 with a gain of 200 starts at 1300. A
    // gain larger than the gold held starts at 0. The sum is done in 64 bits, so it cannot
    // overflow.
    const int64_t before =
        std::max<int64_t>(0, int64_t{Player_Module::GetModule().Gold()} - *count);
    CUIFrame::SendNotification(NotifyStrings::CurrencyUI_StartAddGold, std::to_string(before));
    WalletEff_Panel::PlayGet(WalletEnum::Gold, *count, {}, {}, /*showMask=*/true);
}

// Unlike the gold, no starting amount is sent. The effect is given a callback that sends the
// player's UpdateData, which comes back to OnControlNotify and refreshes the equipment mark as
// well.
void MainPanel_Control::PlayGetDiamond(const AnyValue& body) {
    const int* count = body.If<int>();
    if (!count || *count < 1) return;
    WalletEff_Panel::PlayGet(
        WalletEnum::Diamond, *count, {},
        {this, [] { CUIFrame::SendNotification(NotifyStrings::Mode_Player::UpdateData); }},
        /*showMask=*/true);
}

void MainPanel_Control::UpdateFreeCount(const AnyValue& body) {
    auto& counts = ShoppingProxy::GetModule().mFreeCountDic;
    // A body of another type changes no count, but the total is still sent again.
    if (const auto* info = body.If<ShoppingProxy::FreeCountInfo>())
        counts[info->type] = info->count;
    int total = 0;
    // The mark shows the sum over the types, not the count that just changed. With 2 for one type
    // and 1 for another, setting the second to 0 sends 2. It is sent as an int, the type that the
    // ShowRedPoint branch reads.
    for (const auto& [type, count] : counts) total += count;
    CUIFrame::SendNotification(NotifyStrings::Mode_Shopping::ShowRedPoint, total);
}

bool MainPanel_Control::ShopPageOffers() {
    const PageData* page = GetPageData(kShop);
    // The cast holds because MakePage is used only with classes derived from MainPageBase.
    // HasPanel can answer before the shop page has been entered.
    return page && static_cast<const MainPageBase&>(*page->PageCtrl).HasPanel();
}

// Asks the pages in order and returns the first answer that is not empty, so a lower page index
// wins. A page not entered yet has no panel to answer, and the shop page answers nothing.
AnyValue MainPanel_Control::GetEvent(std::string_view eventName) {
    for (int index = 0; index < kPages; ++index) {
        if (PageData* page = GetPageData(index)) {
            AnyValue answer = page->PageCtrl->OnGetEvent(eventName);
            if (!answer.IsNone()) return answer;
        }
    }
    return {};
}

// Reaches the pages that are closed too; one without a panel ignores the call and gets the
// language when it is entered.
void MainPanel_Control::SwitchLanguage() {
    for (int index = 0; index < kPages; ++index) {
        if (PageData* page = GetPageData(index)) page->PageCtrl->OnChangeLanguage();
    }
    changeDownText();
}

// Works in three steps: at most one branch of the chain handles the lobby's own part, then the
// equipment mark is refreshed if the name concerns it, and last the notification goes to each
// page, whether or not a branch has used it.
void MainPanel_Control::OnControlNotify(const Notification& notification) {
    const std::string& name = notification.Name;
    if (name == NotifyStrings::MainUI::GotoShop || name == NotifyStrings::MainUI::DrawEquip)
        ShowPage(kShop);
    else if (name == NotifyStrings::MainUI::BattleType)
        ShowPage(kBattle);
    else if (name == NotifyStrings::MainUI::StrengthEquip)
        ShowPage(kEquip);
    else if (name == NotifyStrings::MainUI::ExploreRelique)
        ShowPage(kRelique);
    else if (name == NotifyStrings::MainUI::StrengthHero) {
        // The hero is set before the window is shown, so that the window opens with it.
        RoleInfo_Panel::InitSelfBeforeOpen(Role_Module::CurRole(), true, 0);
        App_Panel::ShowWindow(WindowID_RoleInfo);
    } else if (name == NotifyStrings::MainUI::FreshToggleLockState)
        RefreshToggleFunctionUnLock();
    else if (name == NotifyStrings::Mode_OfflineAward::RedPointUpdate)
        Down()->UpdateRedPointOfflineAward();
    else if (name == NotifyStrings::Mode_Shopping::ShowRedPoint) {
        // Only what the page can hand out counts: a shop page that is still the notice of one
        // to come offers none of the free chests and packs counted.
        const int* count = notification.Body.If<int>();
        // A body that is missing or not an int counts as 0 and clears the mark.
        Down()->UpdateShoppingRedPoint(count && ShopPageOffers() ? *count : 0);
    } else if (name == NotifyStrings::Mode_Shopping::HideRedPoint)
        Down()->UpdateShoppingRedPoint(0);
    else if (name == NotifyStrings::Mode_Shopping::UpdateFreeCount)
        UpdateFreeCount(notification.Body);
    else if (name == NotifyStrings::MainUI::ChangeDownText)
        changeDownText();
    else if (name == NotifyStrings::MainUI::GetGold)
        PlayGetGold(notification.Body);
    else if (name == NotifyStrings::MainUI::GetDiamond)
        PlayGetDiamond(notification.Body);
    else if (name == NotifyStrings::FuncGuide::FirstFunGuide)
        ShowGuideTips();
    else if (name == NotifyStrings::FuncGuide::ProduceGuideStep3)
        RefreshProduceStep3Guide();
    else if (name == NotifyStrings::MainUI::SwitchLanguage) {
        // The bar rewrites its own bubble and mark, while the bubbles held by the manager are told
        // separately.
        FuncGuideTipItemManager::Instance().OnLanguageChange();
        Down()->SwitchLanguage();
    }
    // A test of its own, not part of the chain, so it also holds for names handled above. Names
    // are matched by prefix for the equipment, whose changes can each affect the mark; the level
    // and the bag reach it through the other two.
    if (name.starts_with("Mode_Equip_") || name == NotifyStrings::Mode_Player::UpdateData ||
        name == NotifyStrings::Mode_BagItem::UpdateData)
        Down()->UpdateRedPointEquip();

    // The pages come last, so a page that a branch above has just opened receives the same
    // notification with its panel in place.
    for (int index = 0; index < kPages; ++index) {
        if (PageData* page = GetPageData(index)) page->PageCtrl->HandleNotify(notification);
    }
}

/*
 * Announces a new account level: opening pauses the game, copies the module's data, adds up the
 * currency rewards of the levels gained and pops the parts of the window in one by one. The close
 * control stays hidden until that sequence ends; its callback closes the window and picks what
 * opens next. `OnClose` then lifts the pause and runs the callback stored in the module. Two small
 * controls lay out the rewards caption between its lines, the outer one creating the inner one on
 * demand.
 */
#include "battle/ui/levelup/level_up.h"

#include <algorithm>
#include <utility>

#include "assets/helpers/creator_resource_ui.h"

#include "assets/pools/game_object_pool.h"
#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/lobby_links.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/drop_tables.h"
#include "config/facades/hero_tables.h"
#include "core/game/game_mgr.h"
#include "core/util/game_common_funs.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/common/golds_panel.h"
#include "ui/widgets/common/small_widgets.h"

REGISTER_MODULE(LevelUp_Module);
REGISTER_PLAIN_CONTROL(LevelUp_Control);
REGISTER_COMPONENT(GameUILine_Control);
REGISTER_COMPONENT(GameUILineOne_Control);
REGISTER_COMPONENT(LevelUp_Panel);

namespace {

constexpr int kHeadlineText = 1700077;  // "%s1" is the level
constexpr int kRewardsText = 300034;
constexpr int kLineFontSize = 40;
constexpr int kLevelUpDataPoint = 79;
constexpr float kPopTime = 0.225f;

/// Jumps to the pop-in scale and settles at its own size, on the real clock.
Tween PopIn(const Ref<SceneObject>& object) {
    // The jump is a step of the sequence and not done at once, so an object keeps the zero scale
    // given by `OnOpen` until its turn comes. It then goes from 1.5 to 1 in 0.225 s.
    return tween::Sequence()
        .Call({object, [object] { object->SetLocalScale(Vec3::One() * LevelUp_Panel::ShowScale); }})
        .Append(tween::Scale(object, 1, kPopTime))
        .Unscaled();
}

}  // namespace

void GameUILineOne_Control::Describe(Fields& fields) {
    fields("mParent", mParent)("text", text)("Image_Left", Image_Left)("Image_Right", Image_Right);
    fields("interval", interval)("outinterval", outinterval);
}

// Shares evenly between the two lines what the caption and the gaps leave of the parent's width.
// With a parent of 600, a caption of 200, `interval` 15 and `outinterval` 0, each line is (600 -
// 200 - 30) / 2 = 185 wide, the left one centred at -207.5 and the right one at 207.5.
void GameUILineOne_Control::RefreshUI() {
    if (!mParent || !text || !Image_Left || !Image_Right) return;
    const float whole = mParent->Width();
    const float caption = text->PreferredWidth();
    // A caption wider than the parent leaves the lines a negative width, as it always has.
    const float side = (whole - caption - 2 * interval - 2 * outinterval) * 0.5f;
    for (const Ref<UiRect>& line : {Image_Left, Image_Right}) line->SetWidth(side);
    Image_Left->SetAnchoredPosition({-whole * 0.5f + side * 0.5f + outinterval, 0});
    Image_Right->SetAnchoredPosition({caption * 0.5f + side * 0.5f + interval, 0});
}

// The lines depend on the caption's preferred width, so each new text needs a new layout.
void GameUILineOne_Control::SetText(const std::string& value) {
    mValue = value;
    if (text) text->SetText(value);
    RefreshUI();
}

// Goes through `SetText`, which writes `mValue` back into the caption and lays the lines out with
// the new gap.
void GameUILineOne_Control::SetInterval(float v) {
    interval = v;
    SetText(mValue);
}

void GameUILineOne_Control::SetOutInterval(float v) {
    outinterval = v;
    SetText(mValue);
}

// The size changes the caption's width, hence the new layout; a colour does not, so `SetColor`
// skips it.
void GameUILineOne_Control::SetFontSize(int size) {
    if (text) text->SetFontSize(static_cast<float>(size));
    RefreshUI();
}

void GameUILineOne_Control::SetColor(Color colour) {
    if (text) text->SetColor(colour);
}

void GameUILineOne_Control::SetY(float y) {
    if (const Ref<UiRect> own = Node()->GetComponent<UiRect>()) own->SetAnchoredPosition({0, y});
}

void GameUILine_Control::Describe(Fields& fields) {
    fields("_one", _one);
}

// A line already wired through the fields is fitted here; otherwise `mOne` fits the one it
// creates.
void GameUILine_Control::OnCreated() {
    if (_one) FitToSelf();
}

// The text, gap, font and colour setters come through here, so the first of them creates the line.
// `FitToSelf` uses `_one` unchecked and must follow the assignment.
const Ref<GameUILineOne_Control>& GameUILine_Control::mOne() {
    if (!_one) {
        _one = CreatorResourceUI::GetUILineOne(Node());
        FitToSelf();
    }
    return _one;
}

void GameUILine_Control::FitToSelf() {
    const Ref<UiRect> own = Node()->GetComponent<UiRect>();
    const Ref<UiRect> line = _one->Node()->GetComponent<UiRect>();
    if (own && line) line->SetSizeDelta({own->Width(), own->Height()});
}

void GameUILine_Control::SetY(float y) {
    if (const Ref<UiRect> own = Node()->GetComponent<UiRect>()) own->SetAnchoredPosition({0, y});
}

void LevelUp_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("Text_LevelUp", Text_LevelUp)("LevelUpItem", LevelUpItem)("LevelItem", LevelItem);
    fields("Text_Level", Text_Level)("mLineCtrl", mLineCtrl)("rewardparent", rewardparent);
    fields("mCloseCtrl", mCloseCtrl)("copyitems", copyitems)("copyreward", copyreward);
}

void LevelUp_Panel::OnInitialize() {
    mPool = GameObjectPool::Create(Node());
    mPool->CreateCache<Golds_Panel>(copyreward);
    if (copyitems) copyitems->SetActive(false);
}

void LevelUp_Panel::OnOpen() {
    CGameMgr::SetPause(true);
    mCloseCtrl->Show(false);
    LevelUpItem->SetLocalScale(Vec3{});
    LevelItem->SetLocalScale(Vec3{});

    // Gives the rows of the last opening back to the pool before the list forgets them.
    mPool->Collect<Golds_Panel>();
    mRewards.clear();
    mCloseCtrl->OnClose = {this, &LevelUp_Panel::BtnClickClose};

    // A copy, which the headline and the rewards keep to. `OnClose` reads `onclose` from the
    // module itself, so a callback set while the window is open still runs.
    mTransfer = LevelUp_Module::GetModule().GetModuleData();
    Text_Level->SetText(Format("{0}", mTransfer.level));
    const auto row = CDTMgr::Instance().DT_Character_Level.GetItemByID(mTransfer.level);
    // With no row there is nothing to show, and the close control is still hidden, so the window
    // closes itself.
    if (!row) {
        if (App_Panel::IsWindowOpened(WindowID_LevelUp)) App_Panel::CloseWindow(WindowID_LevelUp);
        return;
    }

    // A climb of several levels pays each level's row: the rows of one currency add up to one line.
    const int first = mTransfer.fromLevel > 0 && mTransfer.fromLevel < mTransfer.level
                          ? mTransfer.fromLevel + 1
                          : mTransfer.level;
    // With `fromLevel` 3 and `level` 5 the rows of 4 and 5 are read; with `fromLevel` 0 or 5, row
    // 5 alone. A currency given 100 in one row and 150 in the other ends as one entry of 250.
    std::vector<std::pair<int, int>> currencies;  // id and count, in the order first met
    int parsed = 0;
    for (int level = first; level <= mTransfer.level; ++level) {
        const auto levelRow = level == mTransfer.level
                                  ? row
                                  : CDTMgr::Instance().DT_Character_Level.GetItemByID(level);
        // A gap in the table costs only that level's rewards; the others still count.
        if (!levelRow) continue;
        for (const std::string& entry : text::Split(levelRow->sRewards, '|')) {
            if (entry.empty()) continue;
            const CDT_Drop_Drop::DropSaveOneData drop = CDT_Drop_Drop::GetDropOne(entry);
            if (drop.type == 0) {
                logging::Info("升级掉落物品错误！");
                continue;
            }
            // Counts drops of every type, while only currencies go on to get a row. The caption
            // can therefore show with no row under it.
            ++parsed;
            if (drop.type != static_cast<int>(PropType::eCurrency)) continue;
            const auto same = std::find_if(currencies.begin(), currencies.end(),
                                           [&](const auto& c) { return c.first == drop.id; });
            if (same != currencies.end())
                same->second += drop.count();
            else
                currencies.emplace_back(drop.id, drop.count());
        }
    }
    // Rows stack downwards by the number already placed: the third finds two in the list and lands
    // at y = -140. They start at zero scale like the other parts.
    for (const auto& [id, count] : currencies) {
        const Ref<Golds_Panel> reward = mPool->DeQueue<Golds_Panel>();
        reward->SetAwardIcon(id);
        reward->SetAdd(count);
        GameCommonFuns::SetParentNormal(reward->Node(), rewardparent);
        reward->Node()->SetLocalScale(Vec3{});
        UiRect::Of(reward->Node())
            ->SetAnchoredPosition({0, -kRowHeight * static_cast<float>(mRewards.size())});
        mRewards.push_back(reward);
    }

    mLineCtrl->Node()->SetActive(parsed > 0);
    if (parsed > 0) {
        mLineCtrl->Node()->SetLocalScale(Vec3{});
        mLineCtrl->SetFontSize(kLineFontSize);
        mLineCtrl->SetText(CommonText(kRewardsText));
    }
    PlayShow();
    if (CGameBattleMgr::Instance().BattleData().IsChapter())
        lobby_links::ReportDataPoint(kLevelUpDataPoint, -1, -1, 0, -1, -1);
}

void LevelUp_Panel::PlayShow() {
    mShow.Kill();
    mShow = tween::Sequence().Unscaled().Target(Ref<Object>(this));
    // Each element starts to pop as its turn of `playTime` begins, so they come 0.3 s apart. The
    // caption takes its turn also while it is hidden.
    const auto step = [this](const Ref<SceneObject>& object) {
        mShow.Interval(playTime).Join(PopIn(object));
    };
    step(LevelUpItem);
    step(LevelItem);
    step(mLineCtrl->Node());
    for (const Ref<Golds_Panel>& reward : mRewards) step(reward->Node());
    // Two rewards make five turns, starting at 0, 0.3, 0.6, 0.9 and 1.2 s, and the control appears
    // at 1.5 s.
    mShow.Call({this, [this] { mCloseCtrl->Show(true); }});
}

// Takes the level from `mTransfer`, so the headline is right only after `OnOpen` has filled it.
void LevelUp_Panel::SwitchLanguage() {
    std::string headline = CommonText(kHeadlineText);
    headline = text::Replace(headline, "%s1", Format("{0}", mTransfer.level));
    Text_LevelUp->SetText(headline);
}

void LevelUp_Panel::BtnClickClose() {
    App_Panel::CloseWindow(WindowID_LevelUp);
    LevelUp_Module& module = LevelUp_Module::GetModule();
    // In a battle the settlement opens whatever the flag says; a flag that is not set is only
    // logged. Elsewhere a pending function unlock gets its window.
    if (App_Panel::SceneState() == EGameSceneState::eBattle) {
        if (!module.GetShowGameOverState()) logging::Error("无结算界面弹出");
        App_Panel::ShowWindow(WindowID_GameOver);
        module.SetShowGameOverState(false);
    } else if (lobby_links::HasFunctionUnlock()) {
        App_Panel::ShowWindow(WindowID_FunctionUnLock);
    }
    GameBattle_Module& battle = GameBattle_Module::GetModule();
    battle.SetShowLevelUpState(false);
    battle.needDelayGameoverUI = false;
}

void LevelUp_Panel::OnClose() {
    mShow.Kill();
    CGameMgr::SetPause(false);
    if (const Delegate<>& onclose = LevelUp_Module::GetModule().GetModuleData().onclose) onclose();
}

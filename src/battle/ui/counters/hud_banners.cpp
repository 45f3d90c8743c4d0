/*
 * Drives four HUD widgets: a countdown to the next wave, a banner that opens and closes itself, a
 * reward-battle clock and a set of material counters. The two timers advance in OnFrame, the wave
 * panel by measuring from a stored start time and the reward clock by adding up frame deltas once
 * it is started. The banner and the clock's delayed appearance are tweens held in members, killed
 * before a new one is planned so that two never write the same widths and texts.
 */
#include "battle/ui/counters/hud_banners.h"

#include <cmath>

#include "base/format.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/ui/counters/battle_exp_panel.h"
#include "config/data_table_mgr.h"
#include "config/language/language_manager.h"
#include "config/schema/all_game_cfg.h"
#include "core/timing/game_updater.h"
#include "engine/animation/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"

REGISTER_COMPONENT(BattleWaveUIPanel);
REGISTER_COMPONENT(Battle_BestTips_Panel);

namespace {

constexpr int kWaveText = 1700019;
constexpr int kNextText = 1700020;
constexpr int kPackText = 1900018;
constexpr int kQuestText = 1900051;
constexpr int kDoneText = 1900050;
constexpr int kBestText = 1700211;

}  // namespace

void BattleWaveUIPanel::Describe(Fields& fields) {
    fields("child", child)("Text_Wave", Text_Wave);
}

// Also restarts the countdown, since starttime is taken anew. The direct OnFrame call fills the
// text at once, so no frame shows the previous round.
void BattleWaveUIPanel::SetInfo(const CRoundBattleUIData& data) {
    mData = data;
    starttime = Ko::Util::CGameUpdater::TimeAlive();
    if (child) child->SetActive(mData.IsShowUI);
    if (mData.IsShowUI) OnFrame();
}

void BattleWaveUIPanel::CoverHud() {
    const Ref<SceneObject> strip = Node()->Parent();
    const Ref<SceneObject> hud = strip ? strip->Parent() : nullptr;
    if (!hud || !UiRect::Find(*strip) || !UiRect::Find(*hud)) return;
    const Rect whole = UiRect::Of(hud)->BoundsIn(*strip);
    const Rect inside = UiRect::Of(strip)->LocalRect();
    const Ref<UiRect> root = UiRect::Of(Node());
    root->SetAnchors({0, 0}, {1, 1});
    // With the anchors on the strip's corners, offsets are distances from those corners. If the
    // strip spans y -50 to 50 and the HUD, seen from the strip, spans -1200 to 80, the offsets are
    // -1150 and 30.
    root->SetOffsets(whole.Min() - inside.Min(), whole.Max() - inside.Max());
}

// Hides or shows the child only. mData.IsShowUI stays as it was, and that flag is what decides
// whether OnFrame goes on counting.
void BattleWaveUIPanel::SetActive(bool v) {
    if (child) child->SetActive(v);
}

void BattleWaveUIPanel::OnFrame() {
    if (!mData.IsShowUI) return;
    CoverHud();  // also after the screen is resized
    const float left =
        starttime - Ko::Util::CGameUpdater::TimeAlive() + static_cast<float>(mData.nTimeLast);
    // Rounding up keeps a started second on display: 9.2 seconds left reads as 10. It also holds 0
    // until left reaches -1, so with nTimeLast 10 the round changes 11 seconds after the start.
    set_time(static_cast<int>(std::ceil(left)));
}

void BattleWaveUIPanel::set_time(int t) {
    if (Text_Wave)
        Text_Wave->SetText(Format("{0}:{1}/{2}     {3}:{4}", CommonText(kWaveText), mData.CurRound,
                                  mData.RoundMax, CommonText(kNextText),
                                  LanguageManager::GetSecond(t)));
    // Below zero the round is over. With RoundMax 5, round 3 becomes 4 and SetInfo restarts the
    // same nTimeLast; round 4 becomes 5, which is not below the maximum, so the banner goes away
    // and OnFrame stops at its first check.
    if (t >= 0) return;
    mData.CurRound += 1;
    if (mData.CurRound < mData.RoundMax) {
        SetInfo(mData);
    } else {
        mData.IsShowUI = false;
        if (child) child->SetActive(false);
    }
}

void Battle_BestTips_Panel::Describe(Fields& fields) {
    fields("Img_TipsBg", Img_TipsBg)("Text_Tips", Text_Tips);
}

void Battle_BestTips_Panel::resetSelf() {
    if (!Img_TipsBg || !Text_Tips) return;
    Img_TipsBg->SetWidth(kNarrow);
    Text_Tips->SetText("");
    Img_TipsBg->Node()->SetActive(false);
}

void Battle_BestTips_Panel::SetMaxLevel(int value) {
    if (!Img_TipsBg || !Text_Tips) return;
    // The reset empties the text and narrows the banner, so a call in the middle of an earlier run
    // starts from the same state as a first call.
    resetSelf();
    seq.Kill();
    // Only the width is animated; the height is read once and passed back in both resizes.
    const float height = Img_TipsBg->SizeDelta().y;
    const auto resize = [this, height](float width) {
        return tween::Resize(Img_TipsBg, {width, height}, 0.5f).Eased(Ease::OutBack);
    };
    const Ref<UiRect> banner = Img_TipsBg;
    // One run takes 5.55 seconds: 0.5 waiting, 0.5 widening, 1 fading in, 2 standing, 1 fading
    // out, 0.05 pause and 0.5 narrowing. It is unscaled, so a paused game does not hold it up.
    seq = tween::Sequence()
              .Interval(0.5f)
              .Call({this, [banner] { banner->Node()->SetActive(true); }})
              .Append(resize(kWide))
              .Call({this,
                     [this, value] {
                         // The text is set only now, after the banner has widened, and starts at
                         // alpha 0 for the fade that follows. Any value other than -1 and -2 is
                         // formatted as a number.
                         const std::string text =
                             value == -1   ? CommonText(kPackText)
                             : value == -2 ? CommonText(kQuestText) + CommonText(kDoneText)
                                           : Format(CommonText(kBestText), value);
                         Text_Tips->SetText(text);
                         Text_Tips->SetAlpha(0);
                     }})
              // The text stays whole for its two seconds once it has faded in, long enough to
              // read the longest of them.
              .Append(tween::Fade(Text_Tips, 1, 1))
              .Interval(2)
              .Append(tween::Fade(Text_Tips, 0, 1))
              // Gone before the banner narrows, so that it never stands in a box too small.
              .Call({this, [this] { Text_Tips->SetText(""); }})
              .Interval(0.05f)
              .Append(resize(kNarrow))
              .Call({this, &Battle_BestTips_Panel::resetSelf})
              .Unscaled();
}

// ---- The reward battles' clock ------------------------------------------------------------------

REGISTER_COMPONENT(Battle_Time_Panel);
REGISTER_COMPONENT(Battle_Materials_Panel);

namespace {

constexpr int kTimeText = 1700262;
constexpr float kTimeShowDelay = 0.5f;

void Widen(const Ref<UiRect>& rect, float width) {
    if (rect) rect->SetWidth(width);
}

}  // namespace

void Battle_Time_Panel::Describe(Fields& fields) {
    fields("Text_Time", Text_Time)("Text_TimeLast", Text_TimeLast)("Text_Tips", Text_Tips);
    fields("Ani_Time", Ani_Time)("Time_Add", Time_Add)("Time_Add1", Time_Add1);
    fields("Time_BG", Time_BG)("Time_FG", Time_FG)("Tips_BG", Tips_BG);
}

// Keeps the laid-out widths as the full size of the bars. This has to happen before Init, which
// sets the same widths to 0.
void Battle_Time_Panel::OnCreated() {
    TimeWidth = Time_FG ? static_cast<int>(Time_FG->Width()) : 0;
    TimeBGWidth = Time_BG ? static_cast<int>(Time_BG->Width()) : 0;
}

// Stops the timer as well as clearing it, so SetStartTimer(true) must come after Init to have an
// effect. Everything stays collapsed until the delayed call restores it.
void Battle_Time_Panel::Init() {
    _spendTime = 0;
    _spendTimeF = 0;
    _bStatTimer = false;
    for (const Ref<Text>& text : {Text_Time, Text_TimeLast, Text_Tips})
        if (text) text->SetText("");
    Widen(Time_FG, 0);
    Widen(Time_Add, 0);
    Widen(Time_Add1, 0);
    Widen(Time_BG, 0);
    for (const Ref<UiRect>& rect : {Tips_BG, Time_FG})
        if (rect) rect->Node()->SetLocalScale({0, 0, 0});
    mSequencePool.Kill();
    mSequencePool =
        tween::Delay(kTimeShowDelay, {this, [this] {
                                          if (Text_Time)
                                              Text_Time->SetText(CommonText(kTimeText) + "：");
                                          Widen(Time_BG, TimeBGWidth);
                                          Widen(Time_Add, TimeWidth);
                                          Widen(Time_Add1, TimeWidth);
                                          // A cost of 0 shows the whole time and a full bar before
                                          // the timer has been started.
                                          SetTime(0);
                                          if (Ani_Time) Ani_Time->Play(ExpAnimationName);
                                          for (const Ref<UiRect>& rect : {Time_FG, Tips_BG})
                                              if (rect) rect->Node()->SetLocalScale({1, 1, 1});
                                      }});
}

void Battle_Time_Panel::OnFrame() {
    if (!_bStatTimer) return;
    // If a long frame takes the sum from 0.9 to 2.4, this frame shows second 1 and the next one
    // second 2, so no value is skipped.
    _spendTimeF += Ko::Util::CGameUpdater::DeltaTime();
    // At most a second a frame.
    if (_spendTime != static_cast<int>(std::floor(_spendTimeF))) SetTime(++_spendTime);
}

void Battle_Time_Panel::SetTime(int cost) {
    const auto mode = CGameBattleMgr::Instance().BattleData().MultiModeData();
    const int total = mode ? mode->iTotalTime : 0;
    const int left = total - cost;
    // Without mode data the total is 0 and nothing is drawn, which also avoids dividing by zero.
    // Once the cost passes the total, the last shown text and bar stay. With total 60 and cost 15,
    // the text is 45/60 and the bar three quarters wide.
    if (left < 0 || total <= 0) return;
    if (Text_TimeLast) Text_TimeLast->SetText(Format("{0}/{1}", left, total));
    set_progress(static_cast<float>(left) / static_cast<float>(total));
}

void Battle_Time_Panel::SetFringe() {
    Battle_Exp_Panel::SetFringe(Ani_Time);
}

void Battle_Time_Panel::set_progress(float v) {
    Widen(Time_FG, static_cast<float>(TimeWidth) * v);
}

void Battle_Materials_Panel::Init() {
    for (const int id : kMaterials) SetItem(id, 0);
}

Ref<SceneObject> Battle_Materials_Panel::GetItemByID(int id) const {
    // The slots lie under two parents, split by id: 30103 is looked up under "right", 30105 under
    // "left".
    return Node()->Find(Format(id <= 30103 ? "right/Item_{0}" : "left/Item_{0}", id));
}

// Replaces the number shown rather than adding to it; an id without a slot is ignored.
void Battle_Materials_Panel::SetItem(int id, int count) {
    const Ref<SceneObject> slot = GetItemByID(id);
    if (!slot) return;
    if (const Ref<SceneObject> label = slot->Find("Text"))
        if (const Ref<Text> text = label->GetComponent<Text>()) text->SetText(Format("{0}", count));
}

void Battle_Materials_Panel::UpdateItems() {
    // Drops can repeat an id, so they are summed first: 3 and 4 of 30101 show as 7. Ids with no
    // drop keep the number they had, 0 after Init.
    std::map<int, int> sums;
    for (const GameClient::TDropItem& drop : CGameBattleMgr::Instance().BattleData().GetDropItems())
        sums[drop.iID] += drop.iCount;
    for (const auto& [id, count] : sums) SetItem(id, count);
}

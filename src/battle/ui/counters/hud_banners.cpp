#include "battle/ui/counters/hud_banners.h"

#include <cmath>

#include "base/format.h"
#include "config/data_table_mgr.h"
#include "config/language/language_manager.h"
#include "core/timing/game_updater.h"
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

void BattleWaveUIPanel::SetInfo(const CRoundBattleUIData& data) {
    mData = data;
    starttime = Ko::Util::CGameUpdater::TimeAlive();
    if (child) child->SetActive(mData.IsShowUI);
    if (mData.IsShowUI) OnFrame();
}

void BattleWaveUIPanel::SetActive(bool v) {
    if (child) child->SetActive(v);
}

void BattleWaveUIPanel::OnFrame() {
    if (!mData.IsShowUI) return;
    const float left =
        starttime - Ko::Util::CGameUpdater::TimeAlive() + static_cast<float>(mData.nTimeLast);
    set_time(static_cast<int>(std::ceil(left)));
}

void BattleWaveUIPanel::set_time(int t) {
    if (Text_Wave)
        Text_Wave->SetText(Format("{0}:{1}/{2}     {3}:{4}", CommonText(kWaveText), mData.CurRound,
                                  mData.RoundMax, CommonText(kNextText),
                                  LanguageManager::GetSecond(t)));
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
    resetSelf();
    seq.Kill();
    fade.Kill();
    const float height = Img_TipsBg->SizeDelta().y;
    const auto resize = [this, height](float width) {
        return tween::Resize(Img_TipsBg, {width, height}, 0.5f).Eased(Ease::OutBack);
    };
    const Ref<UiRect> banner = Img_TipsBg;
    seq = tween::Sequence()
              .Interval(0.5f)
              .Call({this, [banner] { banner->Node()->SetActive(true); }})
              .Append(resize(kWide))
              .Call({this,
                     [this, value] {
                         const std::string text =
                             value == -1   ? CommonText(kPackText)
                             : value == -2 ? CommonText(kQuestText) + CommonText(kDoneText)
                                           : Format(CommonText(kBestText), value);
                         Text_Tips->SetText(text);
                         Text_Tips->SetAlpha(0);
                         fade = tween::Fade(Text_Tips, 1, 1).Unscaled();
                     }})
              .Interval(2)
              .Append(tween::Fade(Text_Tips, 0, 1))
              .Interval(0.05f)
              .Append(resize(kNarrow))
              .Call({this, &Battle_BestTips_Panel::resetSelf})
              .Unscaled();
}

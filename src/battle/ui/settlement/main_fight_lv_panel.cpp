/*
 * Rebuilds the account's level bar as it stood before a battle, then fills it forward with the
 * experience won. Both directions start from the level and experience that lobby_links reports, so
 * the gain must already be credited there. UpdateLevel draws the earlier state at once, while
 * AddExpAnimation works that state out again and queues one fill for each level. The fills read
 * their start from the bar, so UpdateLevel has to come first.
 */
#include "battle/ui/settlement/main_fight_lv_panel.h"

#include "base/log.h"
#include "battle/session/lobby_links.h"
#include "battle/ui/levelup/level_up.h"
#include "config/cdt_mgr.h"
#include "config/facades/hero_tables.h"
#include "engine/tween/tween.h"
#include "engine/ui/text/text.h"
#include "ui/widgets/common/progress_event.h"

REGISTER_COMPONENT(MainFightLv_Panel);

namespace {

constexpr float kLevelStep = 0.03f;

int Need(int level) {
    return CDTMgr::Instance().DT_Character_Level.GetExp(level);
}

}  // namespace

void MainFightLv_Panel::Describe(Fields& fields) {
    fields("Text_Level", Text_Level)("mProgress", mProgress)("progresstime", progresstime);
}

void MainFightLv_Panel::UpdateLevel(int gained) {
    addExp = gained;
    CalculateLastLvlExp();
}

void MainFightLv_Panel::CalculateLastLvlExp() {
    const int now = static_cast<int>(lobby_links::PlayerExp());
    int level = lobby_links::PlayerLevel();
    int exp = 0;
    if (addExp < now) {
        // The gain fits inside the present level: 120 now with 100 gained was 20 before. An equal
        // gain goes to the other branch and leaves 0 on the same level.
        exp = now - addExp;
    } else {
        int rest = addExp - now;
        if (rest >= 1) CirReduceLvl(rest, level, exp);
    }
    SetExp(exp, Need(level));
    SetLevel(level);
    logging::Info("MainFightLv_Panel level {} exp {} gained {}", level, exp, addExp);
}

// Walks down the levels, taking each one's full need off what remains. From level 5 with 70 left
// to remove and Need(4) = 80, it stops at level 4 with 10. Running out of levels gives level 1
// with 0.
void MainFightLv_Panel::CirReduceLvl(int& reduceExp, int& reduceLvl, int& exp) {
    while (reduceLvl > 1) {
        --reduceLvl;
        const int need = Need(reduceLvl);
        if (reduceExp - need < 1) {
            exp = need - reduceExp;
            return;
        }
        reduceExp -= need;
    }
    exp = 0;
}

void MainFightLv_Panel::SetLevel(int level) {
    if (Text_Level) Text_Level->SetText(std::to_string(level < 2 ? 1 : level));
}

void MainFightLv_Panel::SetExp(int current, int max) {
    if (mProgress) mProgress->SetValue(max > 0 ? static_cast<float>(current) / max : 0);
}

std::array<int, 2> MainFightLv_Panel::checkLastInBattleLevelExp(int gained) const {
    int level = lobby_links::PlayerLevel();
    int exp = static_cast<int>(lobby_links::PlayerExp());
    while (gained > 0) {
        if (exp >= gained) {
            exp -= gained;
            break;
        }
        // The gain exceeds what the account holds, so the start is clamped to level 1 with
        // nothing.
        if (level < 2) {
            exp = 0;
            break;
        }
        --level;
        gained -= exp;
        exp = Need(level);
    }
    return {level, exp};
}

float MainFightLv_Panel::AddExpAnimation(int gained, const Tween* seqparent) {
    const int top = CDTMgr::Instance().DT_Character_Level.GetMaxLevel();
    int num = std::max(lobby_links::PlayerLevel(), 1);
    if (num >= top) return 0;
    auto [level, had] = checkLastInBattleLevelExp(gained);
    num = level;
    float already = static_cast<float>(had);
    // Without a parent this stays an empty Tween, which tests false below, so the loop only adds
    // up seconds.
    const Tween steps = seqparent ? tween::Sequence().Unscaled() : Tween();
    const Ref<MainFightLv_Panel> self(this);
    const auto fill = [self](float to, float seconds) {
        return tween::Value(
                   {self, [self] { return self->mProgress ? self->mProgress->Value() : 0; }}, to,
                   seconds,
                   {self,
                    [self](float value) {
                        if (self->mProgress) self->mProgress->SetValue(value);
                    }})
            .Eased(Ease::Linear);
    };
    float need = static_cast<float>(Need(num));
    float rest = static_cast<float>(gained);
    float total = 0;
    bool levelled = false;
    // With 10 of 80 at level 4, 100 gained and Need(5) = 200, the first bar takes 1 - 10/80 =
    // 0.875 of progresstime and leaves 30; the last runs to 30/200 = 0.15.
    while (rest + already >= need) {
        const float seconds = (1 - already / need) * progresstime;
        ++num;
        if (steps) {
            // Copied because the callback runs later, when num may have moved on.
            const int shown = num;
            steps.Append(fill(1, seconds))
                .Interval(kLevelStep)
                .Call({self,
                       [self, shown] {
                           self->SetLevel(shown);
                           if (self->mProgress) self->mProgress->SetValue(0);
                       }})
                .Interval(kLevelStep);
        }
        levelled = true;
        rest -= need - already;
        total += seconds;
        already = 0;
        if (num >= top) break;
        need = static_cast<float>(Need(num));
    }
    if (steps && levelled) {
        const int shown = num;
        steps.Call({self, [shown] { LevelUp_Module::GetModule().GetModuleData().level = shown; }});
    }
    if (num >= top) {
        if (mProgress) mProgress->SetValue(1);
        return total;
    }
    const float end = (rest + already) / need;
    const float seconds = (end - already / need) * progresstime;
    total += seconds;
    if (steps) {
        steps.Append(fill(end, seconds));
        seqparent->Append(steps);
    }
    return total;
}

/*
 * Schedules marked bullets through nested tween delays: Throw queues the waves, each wave queues
 * its balls, and each ball chooses a spot, shows a mark and fires there later. The shared
 * tracingOnce flag links the waves: a ball that aims at the target clears it, and a wave sets it
 * once its balls are queued.
 */
#include "battle/ai_trees/marked_balls.h"

#include "battle/entity/entity_base.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "core/game/game_mgr.h"
#include "engine/tween/tween.h"

namespace {

bool Standing(const Ref<CEntityBase>& boss) {
    return boss && !boss->GetIsDead();
}

void Ball(const Ref<CEntityBase>& boss, const MarkedBallWaves& wave,
          const std::shared_ptr<bool>& tracingOnce) {
    if (!Standing(boss)) return;
    Vec3 at;
    const Ref<CEntityBase> target = boss->AttackTarget();
    // The target is looked up when the ball's turn comes, and its position is copied, so the mark
    // stays put if the target moves.
    if (*tracingOnce && target) {
        at = target->Position();
        *tracingOnce = false;
    } else {
        const Vec2 spot = CGameBattleMgr::Instance().MapMgr().RandomPosition(4);
        at = {spot.x, 0, spot.y};
    }
    const Ref<SceneObject> mark = CGameMgr::EffectGet(wave.mark);
    if (mark) mark->SetPosition(at);
    tween::Delay(wave.warningDelay, Delegate<>::Unowned([boss, mark, at, bullet = wave.bullet] {
                     if (mark) CGameMgr::EffectCache(mark);
                     if (Standing(boss)) CBulletCreater::GenerateBullet(boss, bullet, at, 0);
                 }));
}

}  // namespace

void MarkedBallWaves::Throw(const Ref<CEntityBase>& boss,
                            const std::shared_ptr<bool>& tracingOnce) const {
    for (int w = 0; w < waves; ++w) {
        // With waveDelay 2 and three waves they start at 0, 2 and 4 seconds. The copied struct
        // holds just the mark pointer, so that string must outlive the last ball.
        tween::Delay(waveDelay * static_cast<float>(w),
                     Delegate<>::Unowned([boss, tracingOnce, wave = *this] {
                         for (int b = 0; b < wave.balls; ++b) {
                             tween::Delay(wave.createOneDelay * static_cast<float>(b),
                                          Delegate<>::Unowned([boss, tracingOnce, wave] {
                                              Ball(boss, wave, tracingOnce);
                                          }));
                         }
                         *tracingOnce = true;
                     }));
    }
}

#include "battle/ai/move/thunder_strikes.h"

#include "battle/entity/entity_base.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"

namespace ActionThunder {

namespace {

constexpr float kStrikeWait = 1.4f;
constexpr int kStrikeSound = 3100085;
constexpr Vec3 kRaised{0, 0.7f, 0};

using Spots = std::shared_ptr<std::vector<Vec3>>;

/// A caster that fell still owns its strikes, which fall as due, until nothing is left of it.
bool Readable(const ThunderPartDownData& data) {
    return data.entity.Get() != nullptr;
}

/// The spot of the i-th strike; none when it never chose one, its caster being gone by then.
const Vec3* SpotOf(const Spots& spots, int i) {
    return static_cast<size_t>(i) < spots->size() ? &(*spots)[static_cast<size_t>(i)] : nullptr;
}

/// A marker flies from the caster to the spot.
void Marker(const ThunderPartDownData& data, ThunderPartDown& series, Vec3 spot) {
    const Ref<SceneObject> marker = CGameMgr::EffectGet(data.prev_effect);
    if (!marker) return;
    marker->SetPosition(data.entity->Position());
    marker->SetLocalScale(Vec3::One() * data.prev_scale);
    series.prev_effects.push_back(marker);
    tween::Move(marker, spot, data.delay);
}

/// A random cell of a quarter, drawn again up to 20 times while it is within 2 of the caster.
Vec3 QuarterSpot(const Ref<CEntityBase>& caster, int quarter) {
    CMapManager& map = CGameBattleMgr::Instance().MapMgr();
    Vec2 spot = map.RandomPosition(quarter);
    for (int draw = 0; draw < 20; ++draw) {
        if (Distance(Vec3{spot.x, 0, spot.y}, caster->Position()) >= 2) break;
        spot = map.RandomPosition(quarter);
    }
    return {spot.x, 0, spot.y};
}

void Fire(const ThunderPartDownData& data, Vec3 at, float yaw) {
    CBulletCreater::GenerateBullet(data.entity, data.bulletid, at, yaw);
}

/// Where a strike of the series falls, by its place in it.
using PickSpot = Vec3 (*)(const ThunderPartDownData& data, int i);

/// Strikes go round the room's quarters in turn.
Vec3 QuarterOf(const ThunderPartDownData& data, int i) {
    return QuarterSpot(data.entity, i % 4);
}

/// A strike falls on a cell near the caster's target, or anywhere without one.
Vec3 NearTarget(const ThunderPartDownData& data, int /*i*/) {
    CMapManager& map = CGameBattleMgr::Instance().MapMgr();
    const Ref<CEntityBase> target = data.entity->AttackTarget();
    const Vec2 spot = target ? map.RandomItem(target, data.radius) : map.RandomPosition();
    return {spot.x, 0, spot.y};
}

/// The i-th strike, `data.delay` × i into the series: draws its spot and sends a marker there,
/// and with `fireAtOnce` drops one bullet straight down on it. The strike holds its series.
Tween StrikeStart(const ThunderPartDownData& data, const std::shared_ptr<ThunderPartDown>& series,
                  const Spots& spots, int i, PickSpot pick, bool fireAtOnce) {
    return tween::Sequence()
        .Interval(data.delay * static_cast<float>(i))
        .Call(Delegate<>::Unowned([data, series, spots, i, pick, fireAtOnce] {
            if (!Readable(data)) return;
            spots->push_back(pick(data, i));
            const Vec3* at = SpotOf(spots, i);
            if (!at) return;
            Marker(data, *series, *at);
            if (fireAtOnce) Fire(data, *at, 0);
        }));
}

/// The strike's last step.
void EndStrike(const Tween& seq, const std::shared_ptr<ThunderPartDown>& series) {
    seq.Call(Delegate<>::Unowned([series] { series->StrikeEnded(); }));
}

/// The quarters' series; `withFx` reads the effect and the fan.
std::shared_ptr<ThunderPartDown> QuarterSeries(const ThunderPartDownData& data, bool withFx) {
    auto series = std::make_shared<ThunderPartDown>();
    const Spots spots = std::make_shared<std::vector<Vec3>>();
    std::string fxPath;
    if (withFx && data.fxid != 0) fxPath = CDTMgr::Instance().DT_Fx_Fx.GetFxPath(data.fxid);
    for (int i = 0; i < data.count; ++i) {
        Tween seq = StrikeStart(data, series, spots, i, QuarterOf, false).Interval(kStrikeWait);
        if (withFx && data.fxid != 0) {
            // The effect stands over the spot for a while before the bullets come.
            auto effect = std::make_shared<Ref<SceneObject>>();
            seq = seq.Call(Delegate<>::Unowned([spots, i, fxPath, effect] {
                const Vec3* spot = SpotOf(spots, i);
                if (!spot) return;
                *effect = CGameBattleMgr::Instance().MapEffect().Get(fxPath, false);
                if (*effect) (*effect)->SetPosition(*spot + kRaised);
            }));
            seq = seq.Interval(data.fxDelay);
            seq = seq.Call(Delegate<>::Unowned([data, spots, i, effect] {
                if (*effect) CGameBattleMgr::Instance().MapEffect().Cache(*effect);
                *effect = nullptr;
                const Vec3* spot = SpotOf(spots, i);
                if (!spot) return;
                SoundManager::Instance().PlayUI(kStrikeSound);
                if (!Readable(data)) return;
                const Vec3 at = *spot + kRaised;
                // With no fan given, one bullet straight down.
                if (data.AngelList.empty()) Fire(data, at, 0);
                for (const float yaw : data.AngelList) Fire(data, at, yaw);
            }));
        } else {
            seq = seq.Call(Delegate<>::Unowned([data, spots, i, withFx] {
                const Vec3* spot = SpotOf(spots, i);
                if (!Readable(data) || !spot) return;
                const Vec3 at = *spot;
                if (!withFx || data.AngelList.empty()) {
                    Fire(data, at, 0);
                    return;
                }
                for (const float yaw : data.AngelList) Fire(data, at, yaw);
            }));
        }
        EndStrike(seq, series);
        series->seqs.push_back(seq);
    }
    return series;
}

}  // namespace

void ThunderPartDown::Dispose() {
    for (const Tween& seq : seqs) seq.Kill();
    seqs.clear();
    GiveBackMarkers();
}

void ThunderPartDown::DisposeAfterLastStrike() {
    if (strikesEnded >= seqs.size()) {
        Dispose();
    } else {
        letGo = true;
    }
}

void ThunderPartDown::StrikeEnded() {
    ++strikesEnded;
    // The ending strike's sequence is in its last call, so nothing is left to kill.
    if (letGo && strikesEnded >= seqs.size()) {
        seqs.clear();
        GiveBackMarkers();
    }
}

void ThunderPartDown::GiveBackMarkers() {
    for (const Ref<SceneObject>& marker : prev_effects) {
        if (!marker) continue;
        tween::Kill(marker);
        CGameMgr::EffectCache(marker);
    }
    prev_effects.clear();
}

std::shared_ptr<ThunderPartDown> GetThunderContinue(const ThunderPartDownData& data) {
    return QuarterSeries(data, true);
}

std::shared_ptr<ThunderPartDown> GetThunderContinue3(const ThunderPartDownData& data) {
    return QuarterSeries(data, false);
}

std::shared_ptr<ThunderPartDown> GetThunderContinue2(const ThunderPartDownData& data) {
    auto series = std::make_shared<ThunderPartDown>();
    const Spots spots = std::make_shared<std::vector<Vec3>>();
    for (int i = 0; i < data.count; ++i) {
        const Tween seq = StrikeStart(data, series, spots, i, NearTarget, true);
        EndStrike(seq, series);
        series->seqs.push_back(seq);
    }
    return series;
}

}  // namespace ActionThunder

#include "play/harm.h"

#include <fmt/format.h>

#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/schema/weapon.h"
#include "core/events/event_mgr.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"

namespace {

/// Of a shot that lands on the hero, as far as its centre may be from the hero's.
constexpr float kLandingReach = 2.5f;  // metres

struct Harm {
    int monster = 0;  // 0 for none: a trap, or a shot whose shooter is gone
    int shot = 0;     // the weapon row of the hostile shot nearest the hero; 0 for none
    int room = 0;
    std::string map;
};

Harm Here() {
    CGameBattleMgr& battle = CGameBattleMgr::Instance();
    Harm harm{.room = battle.GetCurrentRoomID()};
    if (const Ptr<CreateRoomBase>& room = battle.CreateRoomInst())
        harm.map = room->GetCurrentRoomMapID();
    return harm;
}

/// The hostile shot nearest the hero as a hit lands, which is the one landing when it is a shot.
int NearestShot(Vec3 hero, Ref<CEntityBase>* shooter) {
    const Ref<SceneObject> root = CGameMgr::ObjNode().m_PoolParent();
    if (!root) return 0;
    int shot = 0;
    float nearest = kLandingReach;
    for (const Ptr<SceneObject>& child : root->Children()) {
        if (!child->ActiveInHierarchy()) continue;
        const Ref<CBulletObjBase> bullet = child->GetComponent<CBulletObjBase>();
        if (!bullet || !bullet->GetInit() || !bullet->WeaponCfg() ||
            bullet->GetEntity().As<CEntityHero>())
            continue;
        const Vec3 way = child->Position() - hero;
        const float distance = Vec3{way.x, 0, way.z}.Length();
        if (distance >= nearest) continue;
        nearest = distance;
        shot = bullet->WeaponCfg()->iID;
        *shooter = bullet->GetEntity();
    }
    return shot;
}

}  // namespace

struct HarmWatch::Record {
    /// The hero hears `Hitted` just before a hit takes its health, naming the attacker, and
    /// also when its own hit takes a monster's, naming the victim: only the one followed by a
    /// loss of the hero's health is kept.
    Harm pending;
    bool hasPending = false;
    Harm last;
    bool hurt = false;
};

HarmWatch::HarmWatch() : record(std::make_shared<Record>()) {}

void HarmWatch::Watch() {
    // What the hero hit in an earlier frame says nothing of a loss in this one.
    record->hasPending = false;
    const Ref<CEntityHero> now = CGameBattleMgr::Instance().EntSelf();
    if (!now || now == hero) return;
    hero = now;
    record = std::make_shared<Record>();
    const Ref<CEntityBase> watched = now;
    hero->AddEvent(EntityEvent::Hitted,
                   EventHandle::Unowned([record = record, watched](const EventArgs& args) {
                       if (!watched) return;
                       Harm harm = Here();
                       Ref<CEntityBase> shooter;
                       harm.shot = NearestShot(watched->Position(), &shooter);
                       Ref<CEntityBase> attacker =
                           args.Count() > 0 ? args.GetRef<CEntityBase>(0) : nullptr;
                       if (!attacker) {
                           attacker = shooter;
                       } else if (harm.shot != 0 && shooter != attacker) {
                           harm.shot = 0;  // it is the attacker's touch or skill
                       }
                       if (attacker) harm.monster = attacker->IDEntity;
                       record->pending = harm;
                       record->hasPending = true;
                   }));
    hero->AddEvent(EntityEvent::HPChange,
                   EventHandle::Unowned([record = record](const EventArgs& args) {
                       constexpr int kChange = 3;  // of current, maximum, fraction, change
                       const bool loss = args.Count() > kChange && args.Get<int64_t>(kChange) < 0;
                       if (loss) {
                           record->last = record->hasPending ? record->pending : Here();
                           record->hurt = true;
                       }
                       record->hasPending = false;
                   }));
}

std::string HarmWatch::LastHarm() const {
    if (!record->hurt) return {};
    const Harm& harm = record->last;
    std::string text = fmt::format("room {} ({}) by ", harm.room, harm.map);
    if (harm.monster == 0 && harm.shot == 0)
        return text + "no monster (a trap or a lingering harm)";
    text += harm.monster != 0 ? fmt::format("monster {}", harm.monster) : "a shot of the fallen";
    text += harm.shot != 0 ? fmt::format(", shot {}", harm.shot) : ", touch or skill";
    return text;
}

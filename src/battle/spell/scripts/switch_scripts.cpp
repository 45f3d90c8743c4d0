// Scripts that only switch one property of their owner on while loaded: a counter or value of its
// battle data, an element, a weapon, a recovery share. Unloading applies the exact negative, so
// two sources add up and one gone leaves the other in force; the few that replace a value rather
// than add to it say so.

#include "base/parse.h"
#include "base/registry.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/spell/scripts/script_args.h"
#include "battle/spell/spell.h"

namespace {

using Scripts = Registry<CPassiveSpell, std::string>;
using Apply = void (*)(CEntityData& data, int sign);

/// Calls its switch with +1 on load and -1 on unload.
class SwitchScript : public CPassiveSpell {
protected:
    explicit SwitchScript(Apply apply) : apply(apply) {}

    void OnLoad() override {
        if (m_Entity) apply(*m_Entity->DataEntity, 1);
    }
    void OnUnLoad() override {
        if (m_Entity) apply(*m_Entity->DataEntity, -1);
    }

private:
    Apply apply;
};

class CPassiveSpellBulletIgnoreWall final : public SwitchScript {
public:
    CPassiveSpellBulletIgnoreWall()
        : SwitchScript([](CEntityData& data, int sign) {
              data.Modify_ThroughEnemy(sign, static_cast<float>(sign));
          }) {}
};
class CPassiveSpellBulletLine final : public SwitchScript {
public:
    CPassiveSpellBulletLine()
        : SwitchScript([](CEntityData& data, int sign) { data.Modify_BulletLineCount(sign); }) {}
};
class CPassiveSpellBulletScale final : public SwitchScript {
public:
    CPassiveSpellBulletScale()
        : SwitchScript([](CEntityData& data, int sign) { data.Modify_BulletScale(sign); }) {}
};
class CPassiveSpellHitSplash final : public SwitchScript {
public:
    CPassiveSpellHitSplash()
        : SwitchScript([](CEntityData& data, int sign) { data.Modify_ButtetSputter(sign); }) {}
};
class CPassiveSpellIgnoreObstacle final : public SwitchScript {
public:
    CPassiveSpellIgnoreObstacle()
        : SwitchScript([](CEntityData& data, int sign) { data.Modify_FlyStone(sign); }) {}
};
class CPassiveSpellIgnoreWater final : public SwitchScript {
public:
    CPassiveSpellIgnoreWater()
        : SwitchScript([](CEntityData& data, int sign) { data.Modify_FlyWater(sign); }) {}
};
class CPassiveSpellOnlyRoomPic final : public SwitchScript {
public:
    CPassiveSpellOnlyRoomPic()
        : SwitchScript([](CEntityData& data, int sign) { data.Modify_OnlyDemon(sign); }) {}
};
class CPassiveSpellTwoTurn final : public SwitchScript {
public:
    CPassiveSpellTwoTurn()
        : SwitchScript([](CEntityData& data, int sign) { data.Modify_TurnTableCount(sign); }) {}
};
class CPassiveSpellFrontProtect final : public SwitchScript {
public:
    CPassiveSpellFrontProtect()
        : SwitchScript([](CEntityData& data, int sign) { data.Modify_FrontShield(sign); }) {}
};
class CPassiveSpellHideHpSlider final : public SwitchScript {
public:
    CPassiveSpellHideHpSlider()
        : SwitchScript([](CEntityData& data, int sign) { data.Modify_MissHP(sign > 0); }) {}
};

constexpr GameBattleElementEnum kThunder = GameBattleElementEnum::eThunder;
constexpr GameBattleElementEnum kFire = GameBattleElementEnum::eFire;
constexpr GameBattleElementEnum kIce = GameBattleElementEnum::eIce;
constexpr GameBattleElementEnum kPoison = GameBattleElementEnum::ePoison;
class CPassiveSpellThunderAttr final : public SwitchScript {
public:
    CPassiveSpellThunderAttr()
        : SwitchScript([](CEntityData& data, int sign) {
              sign > 0 ? data.AddElement(kThunder) : data.RemoveElement(kThunder);
          }) {}
};
class CPassiveSpellHotAttr final : public SwitchScript {
public:
    CPassiveSpellHotAttr()
        : SwitchScript([](CEntityData& data, int sign) {
              sign > 0 ? data.AddElement(kFire) : data.RemoveElement(kFire);
          }) {}
};
class CPassiveSpellIceAttr final : public SwitchScript {
public:
    CPassiveSpellIceAttr()
        : SwitchScript([](CEntityData& data, int sign) {
              sign > 0 ? data.AddElement(kIce) : data.RemoveElement(kIce);
          }) {}
};
class CPassiveSpellPoisonAttr final : public SwitchScript {
public:
    CPassiveSpellPoisonAttr()
        : SwitchScript([](CEntityData& data, int sign) {
              sign > 0 ? data.AddElement(kPoison) : data.RemoveElement(kPoison);
          }) {}
};

/// Only its row's attributes and effect, which the base applies.
class CPassiveSpellLifeAbsorb final : public CPassiveSpell {};

/// Gives the owner another weapon for good: forgetting the skill does not give the old one back.
class WeaponSwap : public CPassiveSpell {
protected:
    explicit WeaponSwap(int weapon) : weapon(weapon) {}
    void OnLoad() override {
        if (m_Entity) m_Entity->ChangeWeapon(weapon);
    }

private:
    int weapon;
};

class CPassiveSpellChangeArrow final : public WeaponSwap {
public:
    CPassiveSpellChangeArrow() : WeaponSwap(10020014) {}
};
class CPassiveSpellChangeDart final : public WeaponSwap {
public:
    CPassiveSpellChangeDart() : WeaponSwap(10020011) {}
};
class CPassiveSpellChangeNinjaDart final : public WeaponSwap {
public:
    CPassiveSpellChangeNinjaDart() : WeaponSwap(10020012) {}
};
class CPassiveSpellChangeSickles final : public WeaponSwap {
public:
    CPassiveSpellChangeSickles() : WeaponSwap(10020013) {}
};

/// Enemies are passed through, each pass costing less damage by its coefficient.
class CPassiveSpellHitThrough final : public CPassiveSpell {
protected:
    void OnLoad(const EventArgs& args) override {
        // A single boxed coefficient replaces the default; more or fewer are ignored.
        if (args.Count() == 1) ratio = args.Get<float>(0);
        Apply(1);
    }
    void OnLoad() override {
        if (const auto args = SkillArgs(); args.size() == 1)
            ratio = script_args::Float(FileName(), args[0]);
        Apply(1);
    }
    void OnUnLoad() override { Apply(-1); }

private:
    void Apply(int sign) {
        if (m_Entity) m_Entity->DataEntity->Modify_ThroughEnemy(sign, ratio * sign);
    }

    float ratio = 1;
};

/// Bullets near the owner fly at another speed. The last one loaded wins, and any unload ends it.
class CPassiveSpellBulletSpeed final : public CPassiveSpell {
protected:
    void OnLoad() override {
        const auto args = SkillArgs();
        speedratio = script_args::Float(FileName(), args, 0);
        range = script_args::Float(FileName(), args, 1);
        if (m_Entity) m_Entity->DataEntity->Modify_BulletSpeedRatio(speedratio, range);
    }
    void OnUnLoad() override {
        if (m_Entity) m_Entity->DataEntity->Modify_BulletSpeedRatio(1, 0);
    }

private:
    float speedratio = 1;
    float range = 0;  // world units
};

/// The owner's bullets slow down for a while after it is hit.
class CPassiveSpellHurtBulletSlow final : public CPassiveSpell {
protected:
    void OnLoad() override {
        const auto args = AloneArgs();
        speed = script_args::Float(FileName(), args, 0);
        time = script_args::Float(FileName(), args, 1);
        Apply(1);
    }
    void OnUnLoad() override { Apply(-1); }

private:
    void Apply(int sign) {
        if (m_Entity)
            m_Entity->DataEntity->Modify_BulletSpeedHitted(sign, speed * sign, time * sign);
    }

    float speed = 0;
    float time = 0;  // seconds
};

/// A hit splits the bullet in two. The count adds up; the damage factor is the latest.
class CPassiveSpellCreateEnergyBullet final : public CPassiveSpell {
protected:
    void OnLoad() override {
        percent = script_args::Float(FileName(), SkillArgs(), 0);
        if (m_Entity) m_Entity->DataEntity->Modify_HitCreate2(1, percent);
    }
    void OnUnLoad() override {
        if (m_Entity) m_Entity->DataEntity->Modify_HitCreate2(-1, percent);
    }

private:
    float percent = 0;
};

/// The first argument of its own row, or 0 when it is missing or not a number of that kind.
template <class T>
T FirstAloneNumber(const std::vector<std::string>& args,
                   std::optional<T> (*parser)(std::string_view)) {
    return args.empty() ? 0 : parser(args[0]).value_or(0);
}

/// More attack the less health is left.
class CPassiveSpellLessHpMoreAttack final : public CPassiveSpell {
protected:
    void OnLoad() override {
        ratio = FirstAloneNumber(AloneArgs(), &parse::TryFloat);
        if (m_Entity) m_Entity->DataEntity->Modify_HP2Attack(ratio);
    }
    void OnUnLoad() override {
        if (m_Entity) m_Entity->DataEntity->Modify_HP2Attack(-ratio);
    }

private:
    float ratio = 0;  // the gain at no health
};

/// A share of the base maximum health regained on each hit or each kill, in ten-thousandths.
/// The share is a whole number: the hit's a 64-bit one, the kill's a 32-bit one.
template <class T>
class RecoverScript : public CPassiveSpell {
protected:
    using Member = AttributeValues::Share AttributeValues::*;
    RecoverScript(Member member, std::optional<T> (*parser)(std::string_view))
        : member(member), parser(parser) {}

    void OnLoad() override {
        value = FirstAloneNumber(AloneArgs(), parser);
        Apply(value);
    }
    void OnUnLoad() override { Apply(-value); }

private:
    void Apply(int64_t amount) {
        if (m_Entity) (m_Entity->DataEntity->attribute.Get()->*member).AddValuePercent(amount);
    }

    Member member;
    std::optional<T> (*parser)(std::string_view);
    T value = 0;
};

class CPassiveSpellHitRecover final : public RecoverScript<int64_t> {
public:
    CPassiveSpellHitRecover()
        : RecoverScript(&AttributeValues::HitVampirePercent, &parse::TryLong) {}
};
class CPassiveSpellKillRecover final : public RecoverScript<int> {
public:
    CPassiveSpellKillRecover()
        : RecoverScript(&AttributeValues::KillVampirePercent, &parse::TryInt) {}
};

[[maybe_unused]] const bool registered =
    Scripts::Add<CPassiveSpellBulletIgnoreWall>("BulletIgnoreWall") &&
    Scripts::Add<CPassiveSpellBulletLine>("BulletLine") &&
    Scripts::Add<CPassiveSpellBulletScale>("BulletScale") &&
    Scripts::Add<CPassiveSpellHitSplash>("HitSplash") &&
    Scripts::Add<CPassiveSpellIgnoreObstacle>("IgnoreObstacle") &&
    Scripts::Add<CPassiveSpellIgnoreWater>("IgnoreWater") &&
    Scripts::Add<CPassiveSpellOnlyRoomPic>("OnlyRoomPic") &&
    Scripts::Add<CPassiveSpellTwoTurn>("TwoTurn") &&
    Scripts::Add<CPassiveSpellFrontProtect>("FrontProtect") &&
    Scripts::Add<CPassiveSpellHideHpSlider>("HideHpSlider") &&
    Scripts::Add<CPassiveSpellThunderAttr>("ThunderAttr") &&
    Scripts::Add<CPassiveSpellHotAttr>("HotAttr") &&
    Scripts::Add<CPassiveSpellIceAttr>("IceAttr") &&
    Scripts::Add<CPassiveSpellPoisonAttr>("PoisonAttr") &&
    Scripts::Add<CPassiveSpellChangeArrow>("ChangeArrow") &&
    Scripts::Add<CPassiveSpellChangeDart>("ChangeDart") &&
    Scripts::Add<CPassiveSpellChangeNinjaDart>("ChangeNinjaDart") &&
    Scripts::Add<CPassiveSpellChangeSickles>("ChangeSickles") &&
    Scripts::Add<CPassiveSpellLifeAbsorb>("LifeAbsorb") &&
    Scripts::Add<CPassiveSpellHitThrough>("HitThrough") &&
    Scripts::Add<CPassiveSpellBulletSpeed>("BulletSpeed") &&
    Scripts::Add<CPassiveSpellHurtBulletSlow>("HurtBulletSlow") &&
    Scripts::Add<CPassiveSpellCreateEnergyBullet>("CreateEnergyBullet") &&
    Scripts::Add<CPassiveSpellLessHpMoreAttack>("LessHpMoreAttack") &&
    Scripts::Add<CPassiveSpellHitRecover>("HitRecover") &&
    Scripts::Add<CPassiveSpellKillRecover>("KillRecover");

}  // namespace

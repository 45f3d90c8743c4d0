#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "base/log.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/controls/attack_control.h"
#include "battle/weapon/bullet/bullet_line.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "battle/weapon/weapon_base.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/render/effects/sprite_renderer.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

namespace {

/// A still dummy in the arena that takes each weapon in turn, south of the hero and facing it
/// (+z), so that turning to its target keeps its yaw. The hero cannot be hurt, and shots have no
/// random spread here, so their yaws are exact.
class MonsterWeapons : public BattleTest {
protected:
    MonsterWeapons() : BattleTest(Start::Later) {
        EditTables([](cfg::TAllGameCfg& tables) {
            for (auto& row : tables.reptWeapon_weapon) row.sRandomAngle = "0";
            // A body to turn and to hang muzzles, lines and glows on.
            for (auto& row : tables.reptCharacter_Char)
                if (row.iID == kDummy) row.sModelID = "Game/Monsters/100101";
        });
        StartBattle();
        Hero()->DataEntity->Modify_Invincible(true);
        shooter = Spawn(kDummy, 0, -3);
    }

    struct Shot {
        int id;
        float yaw;  // in (-180, 180]
        Vec3 at;
    };

    /// Loads the weapon, aims it at the hero, fires once and watches for `seconds`: every bullet
    /// that came out, as it was first seen.
    std::vector<Shot> Fire(int weapon, float seconds) {
        shooter->ChangeWeapon(weapon);
        Face(0);
        shooter->WeaponObj->SetTargEnt(Hero());
        std::set<int> seen;
        std::vector<Shot> shots;
        const auto look = [&] {
            for (const Ref<CBulletObjBase>& bullet : LiveBullets()) {
                if (bullet->GetEntity() != shooter ||
                    !seen.insert(bullet->DataMgr().GetBulletIDs()).second)
                    continue;
                // The heading, which a wobbling bullet keeps while its body swings aside.
                float yaw = std::fmod(bullet->MoveMgr()._Angle + 360, 360.0f);
                if (yaw > 180.001f) yaw -= 360;
                shots.push_back({bullet->WeaponCfg()->iWeaponID, yaw, bullet->Node()->Position()});
            }
        };
        shooter->WeaponObj->Attack();
        look();
        for (int frame = 0; frame < static_cast<int>(seconds * 30); ++frame) {
            RunFrames();
            look();
        }
        return shots;
    }

    static std::vector<float> Yaws(const std::vector<Shot>& shots) {
        std::vector<float> yaws;
        for (const Shot& shot : shots) yaws.push_back(shot.yaw);
        std::ranges::sort(yaws);
        return yaws;
    }

    /// Both now and as the heading that its attack control turns it to.
    void Face(float yaw) {
        shooter->AttackCtrl->SetRotate(yaw);
        shooter->AttackCtrl->RotateHero(yaw);
    }

    /// Until every bullet of the shooter is back in its pool.
    bool AllReturned(float seconds) {
        return RunUntil(
            [&] {
                return std::ranges::none_of(LiveBullets(), [&](const Ref<CBulletObjBase>& bullet) {
                    return bullet->GetEntity() == shooter;
                });
            },
            seconds);
    }

    Ref<CEntityMonster> shooter;
};

std::vector<float> Sorted(std::vector<float> yaws) {
    for (float& yaw : yaws) {
        yaw = std::fmod(yaw + 360, 360.0f);
        if (yaw > 180.001f) yaw -= 360;
    }
    std::ranges::sort(yaws);
    return yaws;
}

TEST_F(MonsterWeapons, EachFiresTheCountAndAnglesOfItsPatternAndItsBulletsReturn) {
    struct Case {
        int weapon;
        float watch;  // seconds
        std::vector<float> yaws;
    };
    const Case cases[] = {
        {10440102, 0.1f, {-60, -30, 0, 30, 60}},
        {10440104, 0.1f, {180, 216, 252, 288, 324, 0, 36, 72, 108, 144}},  // the first behind
        {10520401, 0.1f, {0, 45, 90, 135, 180, 225, 270, 315}},
        {10540102, 0.1f, {0, 45, 90, 135, 180, 225, 270, 315}},
        {10640201, 0.1f, {-30, 0, 30}},
        {10640301, 0.1f, {-75, -37.5f, 0, 37.5f, 75}},
        {10840303, 0.1f, {0, 36, 72, 108, 144, 180, 216, 252, 288, 324}},
        {10510401, 0.1f, {0, 60, 120, 180, 240, 300}},
        {10540701, 0.1f, {0, 36, 72, 108, 144, 180, 216, 252, 288, 324}},
        {10810401, 0.1f, {-36, -12, 12, 36}},
        {10840401, 0.1f, {-50, -25, 0, 25, 50}},
        {10840502, 0.1f, {-37.5f, 0, 37.5f}},
        {10540803, 0.1f, {0, 120, 240}},
        {10610101, 0.1f, {0}},
        {10440103, 0.1f, {0}},  // at the attack point
        {10640103, 0.1f, {0}},  // a frame later
        {10420301, 0.5f, {-30, 0, 30, -22.5f, 0, 22.5f}},
        {10440101, 0.3f, {0}},  // the standard volley, 0.1 s after the attack point
        {10440201, 0.1f, {0}},
        {10440403, 0.1f, {0}},
        {10740301, 0.1f, {0}},
        // Redirects fan out by their spread over their count, from one step to the left.
        {10740502, 0.1f, {-20, 0, 20}},
        {10740503, 0.1f, {-45, 0, 45, 90, 135, 180, 225, 270}},
        {10710501, 0.1f, {0}},
        // Wall splits fire a frame apart.
        {10710401, 0.2f, {-22.5f, 22.5f}},
        {10740401, 0.3f, {-30, 0, 30}},
        {10740403, 1.5f, {-180, -128.57f, -77.14f, -25.71f, 25.71f, 77.14f, 128.57f, 180}},
        {10220102, 0.1f, {-45, -15, 15, 45}},
        {10220401, 0.1f, {45, 135, 225, 315}},
        {10240102, 0.1f, {0, 45, 90, 135, 180, 225, 270, 315}},
        {10240401, 0.1f, {-75, -25, 25, 75}},
        {10310401, 0.1f, {-45, 0, 45}},
        {10320401, 0.1f, {-60, -30, 0, 30, 60}},
        {10340104, 0.1f, {0}},
        {10410301, 0.1f, {-30, 0, 30}},
        // Bursts: the second pair 0.1 s after the first; singles one after another.
        {10220101, 0.3f, {-15, 15, -15, 15}},
        {10220901, 0.8f, {0, 0}},
        {10230201, 0.4f, {0, 0, 0}},
        {10240503, 2, {-90, -60, -30, 0, 30, 60, 90}},
        {10240504, 0.1f, {-15, 15}},
        {10320301, 0.3f, {0, 0}},
        {10340403, 2.5f, {0, -10, 20, -30, 40, -50, 60, -70, 80, -90, 100, -110, 120, -130, 140}},
        // Five waves of five, 0.15 s apart.
        {5007, 1.2f, {-40, -20, 0,   20,  40, -40, -20, 0,   20,  40, -40, -20, 0,
                      20,  40,  -40, -20, 0,  20,  40,  -40, -20, 0,  20,  40}},
        // Warning lines until the shot: a volley, a single shot a frame later, or a fan of three.
        {10210601, 0.1f, {0}},
        {10240302, 0.1f, {0}},
        {10210801, 0.2f, {0}},
        {10220801, 0.2f, {0}},
        {10211001, 0.1f, {0}},
        {10230101, 0.1f, {0}},
        {10220601, 0.1f, {-45, 0, 45}},
        {10240201, 0.1f, {-45, 0, 45}},
        // The standard volley and nothing more, also from a leap or under a hand effect.
        {10010401, 0.1f, {0}},
        {1001100102, 0.1f, {0}},
        {1002100202, 0.1f, {0}},
        {10110301, 0.1f, {0}},
        {10210701, 0.1f, {0}},
        {10210800, 0.1f, {0}},
        {10210901, 0.1f, {0}},
        {10210902, 0.1f, {0}},
        {10220701, 0.1f, {0}},
        {10410101, 0.1f, {0}},
        {10420101, 0.1f, {0}},
        // Fan layers: three fans of four, 120 apart, each over 45.
        {10610402,
         0.1f,
         {-22.5f, -7.5f, 7.5f, 22.5f, 97.5f, 112.5f, 127.5f, 142.5f, 217.5f, 232.5f, 247.5f,
          262.5f}},
    };
    for (const Case& c : cases) {
        const std::vector<Shot> shots = Fire(c.weapon, c.watch);
        const std::vector<float> yaws = Yaws(shots);
        const std::vector<float> want = Sorted(c.yaws);
        ASSERT_EQ(yaws.size(), want.size()) << c.weapon;
        for (size_t i = 0; i < yaws.size(); ++i) EXPECT_NEAR(yaws[i], want[i], 0.05f) << c.weapon;
        for (const Shot& shot : shots) EXPECT_EQ(shot.id, c.weapon);
        EXPECT_TRUE(AllReturned(8)) << c.weapon;
    }
}

TEST_F(MonsterWeapons, AWideningRowStartsAtTheSameSideWhateverItsCount) {
    // The rows of five and of six both start 0.4 (even waves) or 0.8 (odd waves) to the left of
    // the node, so the bullet straight ahead, the third, always leaves from the node itself.
    const auto ahead = [&](int weapon) {
        std::vector<float> xs;
        for (const Shot& shot : Fire(weapon, 1.2f))
            if (shot.id == weapon && std::abs(shot.yaw) < 0.01f) xs.push_back(shot.at.x);
        return xs;
    };
    const std::vector<float> five = ahead(5007);
    const std::vector<float> six = ahead(10140702);
    ASSERT_EQ(five.size(), 5u);
    ASSERT_EQ(six.size(), 4u);
    for (const float x : six) EXPECT_NEAR(x, five[0], 1e-3f);
}

TEST_F(MonsterWeapons, RandomPatternsKeepToTheirCountsAndBounds) {
    struct Case {
        int weapon;
        float watch;
        std::set<size_t> counts;
        float bound;  // every yaw within it
    };
    const Case cases[] = {
        {10440401, 0.1f, {30}, 60},
        {10440402, 1.9f, {6}, 15},
        {10440502, 5.5f, {30}, 50},
        {10740302, 1.2f, {5, 6}, 30},
        {10840203, 2.2f, {6}, 0},
        {10640501, 1.6f, {3}, 10},  // a plain monster: three salvos 0.4 s apart
        {10340103, 0.1f, {2, 3, 4}, 20},
        {10410401, 0.1f, {3}, 180},
    };
    for (const Case& c : cases) {
        for (int round = 0; round < 3; ++round) {
            const std::vector<Shot> shots = Fire(c.weapon, c.watch);
            EXPECT_TRUE(c.counts.contains(shots.size())) << c.weapon << ": " << shots.size();
            for (const Shot& shot : shots)
                EXPECT_LE(std::abs(shot.yaw), c.bound + 0.01f) << c.weapon;
            EXPECT_TRUE(AllReturned(10)) << c.weapon;
        }
    }
}

TEST_F(MonsterWeapons, TheBurstingBossFiresRingsOrTurningSalvosInWholeDegrees) {
    // Either a ring of twelve with random rings of 3 to 8 at 1.65 s and 3.3 s, or ten salvos of
    // three turning by 15 degrees.
    std::set<bool> paths;
    for (int round = 0; round < 8; ++round) {
        const std::vector<Shot> shots = Fire(10440501, 3.6f);
        const bool salvos = shots.size() == 30;
        paths.insert(salvos);
        if (!salvos) {
            EXPECT_GE(shots.size(), 12u + 3 + 3);
            EXPECT_LE(shots.size(), 12u + 8 + 8);
        }
        for (const Shot& shot : shots) {
            const float rem = std::fmod(std::abs(shot.yaw), 1.0f);
            EXPECT_TRUE(rem < 0.01f || rem > 0.99f) << shot.yaw;
        }
        EXPECT_TRUE(AllReturned(10));
    }
    EXPECT_EQ(paths.size(), 2u);  // eight draws of two in five: both all but surely
}

TEST_F(MonsterWeapons, TheSweepingGunOvershootsAndTurnsBack) {
    shooter->ChangeWeapon(10740104);
    Face(0);
    shooter->DispatchEvent(EntityEvent::SkillEnd);
    std::set<int> seen;
    std::vector<float> yaws;
    for (int frame = 0; frame < 30 * 5; ++frame) {
        RunFrames();
        for (const Ref<CBulletObjBase>& bullet : LiveBullets()) {
            if (!seen.insert(bullet->DataMgr().GetBulletIDs()).second) continue;
            float yaw = std::fmod(bullet->Node()->EulerAngles().y + 360, 360.0f);
            if (yaw > 180) yaw -= 360;
            yaws.push_back(std::round(yaw * 10) / 10);
        }
    }
    for (const char* clip : {"Attack4Prev", "Attack4Attacking", "Attack4End"})
        ExpectLoggedError(clip);  // the stand-in body has none of its clips
    ASSERT_GE(yaws.size(), 6u);
    const std::vector<float> start(yaws.begin(), yaws.begin() + 6);
    const std::vector<float> want = {-17.5f, 2.5f, 22.5f, 42.5f, 22.5f, 2.5f};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(start[i], want[i], 0.2f) << i;
    // One shot every 0.15 s or so for 4 s.
    EXPECT_GE(yaws.size(), 20u);
    EXPECT_LE(yaws.size(), 27u);
}

TEST_F(MonsterWeapons, ALineBossHandsOverToItsFollowUpWhichFiresOnLoad) {
    for (const auto& [leader, follower] : {std::pair{10810201, 10810202}, {10840201, 10840202}}) {
        const std::vector<Shot> shots = Fire(leader, 1.6f);
        ASSERT_EQ(shots.size(), 2u) << leader;
        EXPECT_EQ(shots[0].id, leader);
        EXPECT_EQ(shots[1].id, follower);
        EXPECT_EQ(shooter->WeaponObj->BulletID(), follower);
        EXPECT_TRUE(AllReturned(8));
    }
}

TEST_F(MonsterWeapons, AllyShotsGoOneToEachOtherMonsterNearBy) {
    Spawn(kDummy, -3, 5);
    Spawn(kDummy, 3, 5);
    const std::vector<Shot> shots = Fire(10440301, 0.1f);
    EXPECT_EQ(shots.size(), 2u);
    for (const Shot& shot : shots) EXPECT_LE(std::abs(shot.yaw), 45.01f);
}

TEST_F(MonsterWeapons, TheCirclingBurstStartsEachShotAUnitOutAlongItsHeading) {
    shooter->ChangeWeapon(10240502);
    Face(0);
    shooter->WeaponObj->Attack();
    const Vec3 muzzle = shooter->GetBulletCreateNode(0)->Position();
    std::vector<float> headings;
    std::set<int> seen;
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames();
        for (const Ref<CBulletObjBase>& bullet : LiveBullets()) {
            if (bullet->GetEntity() != shooter ||
                !seen.insert(bullet->DataMgr().GetBulletIDs()).second)
                continue;
            const float heading = bullet->MoveMgr()._Angle;
            headings.push_back(heading);
            // A frame's flight beyond its start, one unit out from the muzzle along its heading.
            const Vec3 out = bullet->Node()->Position() - muzzle;
            const float along =
                out.x * std::sin(heading * kDegToRad) + out.z * std::cos(heading * kDegToRad);
            EXPECT_GT(along, 0.9f) << heading;
        }
    }
    const std::vector<float> want = {0, 315, 270, 225, 180, 135, 90, 45};
    ASSERT_EQ(headings.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(headings[i], want[i], 0.05f) << i;
    EXPECT_TRUE(AllReturned(8));
}

TEST_F(MonsterWeapons, WarningLinesGrowToTheirLengthAndGoAtTheShot) {
    const auto lengths = [&] {
        std::vector<float> shown;
        for (const Ref<CBulletWarningLineCtrl>& line :
             shooter->Node()->GetComponentsInChildren<CBulletWarningLineCtrl>()) {
            const Ref<SpriteRenderer>& band =
                line->line1->Node()->ActiveSelf() ? line->line1 : line->line2;
            shown.push_back(band->size->x);
        }
        std::ranges::sort(shown);
        return shown;
    };
    struct Case {
        int weapon;
        size_t lines;
        bool fixed;   // shown at its full length from load, else growing from 0
        float grown;  // after half a second; -1: to the wall
    };
    const Case cases[] = {
        {10210601, 1, false, -1},  {10240302, 1, false, -1}, {10210801, 1, false, 8},
        {10211001, 1, true, 7.5f}, {10220601, 3, false, -1}, {10240201, 3, false, -1},
    };
    for (const Case& c : cases) {
        shooter->ChangeWeapon(c.weapon);
        Face(0);
        RunFrames();
        std::vector<float> shown = lengths();
        ASSERT_EQ(shown.size(), c.lines) << c.weapon;
        if (c.fixed) {
            EXPECT_FLOAT_EQ(shown.back(), c.grown) << c.weapon;
        } else {
            EXPECT_LT(shown.back(), 2) << c.weapon;  // a frame or two of growth
        }
        RunSeconds(0.6f);
        shown = lengths();
        ASSERT_EQ(shown.size(), c.lines) << c.weapon;
        // The middle line runs north from z = -3 to the wall, beyond 5.
        if (c.grown >= 0) {
            EXPECT_NEAR(shown.back(), c.grown, 0.01f) << c.weapon;
        } else {
            EXPECT_GT(shown.back(), 5) << c.weapon;
        }
        shooter->WeaponObj->Attack();
        RunFrames(2);
        EXPECT_TRUE(lengths().empty()) << c.weapon;
        EXPECT_TRUE(AllReturned(8)) << c.weapon;
    }
}

TEST_F(MonsterWeapons, AWarningLineThatNamesNoHandEffectShowsNoneAndAsksForNone) {
    std::vector<std::string> warnings;
    const logging::Listener listener([&](logging::Level level, std::string_view line) {
        if (level == logging::Level::Warning) warnings.emplace_back(line);
    });
    for (const int weapon : {10210601, 10211001, 10230101}) {
        shooter->ChangeWeapon(weapon);
        RunFrames(2);
        shooter->WeaponObj->Attack();
        RunFrames(2);
    }
    EXPECT_TRUE(std::ranges::none_of(warnings, [](const std::string& line) {
        return line.find("PreWeaponNode") != std::string::npos;
    })) << testing::PrintToString(warnings);
}

TEST_F(MonsterWeapons, AFanFixedInTheWorldIgnoresTheHoldersFacing) {
    shooter->ChangeWeapon(10220401);
    Face(90);
    shooter->WeaponObj->Attack();
    std::vector<float> yaws;
    for (const Ref<CBulletObjBase>& bullet : LiveBullets())
        yaws.push_back(bullet->Node()->EulerAngles().y);
    EXPECT_EQ(Sorted(yaws).size(), 4u);
    const std::vector<float> got = Sorted(yaws);
    const std::vector<float> want = Sorted({45, 135, 225, 315});
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.05f);
    EXPECT_TRUE(AllReturned(8));
}

TEST_F(MonsterWeapons, TheRandomFanKeepsItsCountForTheWholeAttack) {
    shooter->ChangeWeapon(10340103);
    Face(0);
    shooter->WeaponObj->SetTargEnt(Hero());
    const int before = Battle().Bullet().LiveCount();
    shooter->WeaponObj->Attack();
    const int count = Battle().Bullet().LiveCount() - before;
    shooter->WeaponObj->Attack();
    EXPECT_EQ(Battle().Bullet().LiveCount() - before, 2 * count);
    EXPECT_TRUE(AllReturned(8));
}

TEST_F(MonsterWeapons, AllyShotsOfTheFirstMonstersHomeOnTheirAllies) {
    const Ref<CEntityMonster> left = Spawn(kDummy, -3, 5);
    Spawn(kDummy, 3, 5);
    for (const int weapon : {10410201, 10420201}) {
        const std::vector<Shot> shots = Fire(weapon, 0.1f);
        EXPECT_EQ(shots.size(), 2u) << weapon;
        for (const Shot& shot : shots) EXPECT_LE(std::abs(shot.yaw), 45.01f) << weapon;
        EXPECT_TRUE(AllReturned(10)) << weapon;
    }
    // Alone, the holder has nobody to shoot for.
    Kill(left);
    EXPECT_EQ(Fire(10410201, 0.1f).size(), 1u);
}

TEST_F(MonsterWeapons, PlacedShotsFallOnTheTargetAndAboutTheRoomOneAFrame) {
    shooter->ChangeWeapon(10340102);
    shooter->WeaponObj->SetTargEnt(Hero());
    const int before = Battle().Bullet().LiveCount();
    // Anything but two whole numbers places nothing.
    for (const EventArgs& wrong :
         {EventArgs{}, EventArgs{2}, EventArgs{2, 1.5}, EventArgs{1, 2, 3}})
        shooter->WeaponObj->Attack(wrong);
    RunFrames(3);
    EXPECT_EQ(Battle().Bullet().LiveCount(), before);
    shooter->WeaponObj->Attack({2, 3});
    std::vector<Vec3> placed;
    std::set<int> seen;
    for (int frame = 0; frame < 8; ++frame) {
        RunFrames();
        for (const Ref<CBulletObjBase>& bullet : LiveBullets()) {
            if (bullet->GetEntity() == shooter &&
                seen.insert(bullet->DataMgr().GetBulletIDs()).second)
                placed.push_back(bullet->Node()->Position());
        }
    }
    ASSERT_EQ(placed.size(), 5u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(placed[i].x, Hero()->Position().x, 1e-3f);
        EXPECT_NEAR(placed[i].z, Hero()->Position().z, 1e-3f);
    }
    EXPECT_TRUE(AllReturned(8));
}

TEST_F(MonsterWeapons, ALeapCarriesTheHolderFourUnitsHighOverAMarkedLanding) {
    shooter->ChangeWeapon(10210701);
    Face(0);
    const Vec3 start = shooter->Position();
    shooter->WeaponObj->ActionData().Act_FightStart();
    float highest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames();
        highest = std::max(highest, shooter->Position().y);
    }
    EXPECT_NEAR(shooter->Position().z - start.z, 4, 0.05f);
    EXPECT_NEAR(shooter->Position().y, 0, 1e-3f);
    EXPECT_GT(highest, 2);
    shooter->ChangeWeapon(10610101);  // the marker goes back with the weapon
}

TEST_F(MonsterWeapons, TheAimingBossStreamsSixShotsASecondAfterItsSkillClip) {
    shooter->ChangeWeapon(10240202);
    Face(0);
    shooter->WeaponObj->SetTargEnt(Hero());
    const auto skillEnd = shooter->AniFSMMachine->GetState(AniFSMName::s_SkillEnd);
    ASSERT_TRUE(skillEnd);
    const float pace = skillEnd->SpeedExtraAdd();
    for (int skill = 0; skill < 2; ++skill) {
        const int before = Battle().Bullet().LiveCount();
        shooter->WeaponObj->Attack();
        RunFrames();
        EXPECT_EQ(Battle().Bullet().LiveCount(), before);  // the attack itself fires nothing
        shooter->DispatchEvent(EntityEvent::SkillEnd);
        RunSeconds(0.9f);
        EXPECT_EQ(Battle().Bullet().LiveCount(), before);
        std::set<int> seen;
        float fastest = pace;
        for (int frame = 0; frame < 45; ++frame) {
            RunFrames();
            fastest = std::max(fastest, skillEnd->SpeedExtraAdd());
            for (const Ref<CBulletObjBase>& bullet : LiveBullets())
                if (bullet->GetEntity() == shooter) seen.insert(bullet->DataMgr().GetBulletIDs());
        }
        EXPECT_EQ(seen.size(), 6u) << skill;
        // Each shot quickens the clip, and the skill's close gives the quickening back, so that
        // the next skill streams at the same pace.
        EXPECT_FLOAT_EQ(fastest, pace + 30) << skill;
        EXPECT_FLOAT_EQ(skillEnd->SpeedExtraAdd(), pace) << skill;
        EXPECT_TRUE(AllReturned(8));
    }
    for (const char* clip : {"= Attack2Prev", "= Attack2Loop"})
        ExpectLoggedError(clip);  // the stand-in body has none of its clips
}

TEST_F(MonsterWeapons, AStrikeIsPutDownWhereTheTargetStands) {
    const std::vector<Shot> shots = Fire(10440503, 0.05f);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0].at.x, Hero()->Position().x, 1e-3f);
    EXPECT_NEAR(shots[0].at.z, Hero()->Position().z, 1e-3f);
    EXPECT_TRUE(AllReturned(3));
}

TEST_F(MonsterWeapons, TheSkillAnimationWeaponsFireWhenTheirClipEnds) {
    for (const int weapon : {10610301, 10640302}) {
        shooter->ChangeWeapon(weapon);
        Face(0);
        const int before = Battle().Bullet().LiveCount();
        RunFrames();
        EXPECT_EQ(Battle().Bullet().LiveCount(), before) << weapon;  // nothing until it ends
        shooter->DispatchEvent(EntityEvent::SkillEnd);
        EXPECT_EQ(Battle().Bullet().LiveCount(), before + 1) << weapon;
        EXPECT_TRUE(AllReturned(5)) << weapon;
    }
    ExpectLoggedError("= Skill2");  // the stand-in body has no such clip
    // The shadow-casting one cannot be targeted from its shot until it changes weapon.
    EXPECT_FALSE(shooter->CanBeHatred);
    shooter->ChangeWeapon(10610101);
    EXPECT_TRUE(shooter->CanBeHatred);
}

TEST_F(MonsterWeapons, ASkillWeaponCutOffInItsClipGivesBackWhatItTook) {
    // The beam gun plays its skill clip at half speed until its shot; a stun or a new weapon
    // before that must not leave the clip slower, or a few such cuts would stop it for good.
    const auto skill = shooter->AniFSMMachine->GetState(AniFSMName::s_Skill);
    ASSERT_TRUE(skill);
    const float pace = skill->SpeedExtraAdd();
    for (int round = 0; round < 2; ++round) {
        shooter->ChangeWeapon(10610301);
        EXPECT_FLOAT_EQ(skill->SpeedExtraAdd(), pace - 0.5f) << round;
        shooter->ChangeWeapon(10610101);
        EXPECT_FLOAT_EQ(skill->SpeedExtraAdd(), pace) << round;
    }
    // A clip that ran its course gives the speed back once, not again at the change.
    shooter->ChangeWeapon(10610301);
    shooter->DispatchEvent(EntityEvent::SkillEnd);
    RunSeconds(0.7f);
    EXPECT_FLOAT_EQ(skill->SpeedExtraAdd(), pace);
    shooter->ChangeWeapon(10610101);
    EXPECT_FLOAT_EQ(skill->SpeedExtraAdd(), pace);
    EXPECT_TRUE(AllReturned(5));

    // The sweeping gun's muzzle flash goes back with the weapon, also in mid-sweep.
    const auto flashes = [&] {
        int lit = 0;
        const std::function<void(const Ref<SceneObject>&)> walk = [&](const Ref<SceneObject>& at) {
            if (at->Name() == "Sparks" && at->ActiveInHierarchy()) ++lit;  // the flash's
            for (const Ptr<SceneObject>& child : at->Children()) walk(child);
        };
        walk(shooter->Node());
        return lit;
    };
    for (const bool sweeping : {false, true}) {
        shooter->ChangeWeapon(10740104);
        Face(0);
        if (sweeping) {
            shooter->DispatchEvent(EntityEvent::SkillEnd);
            RunSeconds(0.5f);
            EXPECT_EQ(flashes(), 1);
        }
        shooter->ChangeWeapon(10610101);
        EXPECT_EQ(flashes(), 0) << sweeping;
        for (int frame = 0; frame < 10; ++frame) {
            RunFrames();
            EXPECT_EQ(flashes(), 0) << sweeping;
        }
        Battle().Bullet().Creater().CacheAllBullets();
    }
    for (const char* clip : {"Attack4Prev", "Attack4Attacking"})
        ExpectLoggedError(clip);  // the stand-in body has none of its clips
}

TEST_F(MonsterWeapons, TheEdgeGunFiresFromTheRoomsEdgeAtTheTarget) {
    shooter->ChangeWeapon(10740102);
    shooter->WeaponObj->SetTargEnt(Hero());
    ExpectLoggedError("= Attack2");  // the stand-in body has no such clip
    shooter->DispatchEvent(EntityEvent::SkillEnd);
    int fired = 0;
    for (int frame = 0; frame < 30 * 2; ++frame) {
        RunFrames();
        fired = std::max(fired, static_cast<int>(LiveBullets().size()));
    }
    ASSERT_GE(fired, 1);
    ASSERT_LE(fired, 2);
    EXPECT_TRUE(AllReturned(8));
}

TEST_F(MonsterWeapons, TheChargeOfTheLineBossRunsAlongItsLineInTheFollowThrough) {
    shooter->ChangeWeapon(10610201);
    Face(0);
    const Vec3 start = shooter->Position();
    shooter->WeaponObj->ActionData().Act_FightEndStart();
    RunSeconds(0.2f);  // 0.3 s to wait
    EXPECT_NEAR(shooter->Position().z, start.z, 1e-3f);
    RunSeconds(1);
    // Ten units, unless the wall ahead stops it first.
    EXPECT_GT(shooter->Position().z - start.z, 2);
    shooter->WeaponObj->ActionData().Act_FightEndEnd();
}

}  // namespace

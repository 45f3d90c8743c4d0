// The hero's drones: made a frame after they are given, one of each element and four at most,
// placed in their corners, firing in waves one drone after another, and gone with their skill,
// also when the skill goes before its drone has come.

#include <map>
#include <set>

#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_monster.h"
#include "battle/entity/satellites/planes.h"
#include "battle/session/game_battle_data.h"
#include "battle/spell/drones.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/loop/time.h"
#include "engine/scene/scene_object.h"
#include "features/heroes/role_module.h"
#include "net/proto_controller.h"
#include "net/protocol/hero.h"
#include "support/client/battle_test.h"
#include "support/logged_errors.h"

namespace {

using Element = GameBattleElementEnum;

class Drones : public BattleTest {
protected:
    static PlaneSquad& Squad() { return Hero()->Planes(); }
    static constexpr int kDroneSkill = 1010601;  // a thunder drone

    /// The drones flying, whoever holds them.
    static int DronesOut() {
        int count = 0;
        for (const Ptr<SceneObject>& child : CGameMgr::ObjNode().m_PoolParent()->Children())
            count += child->ActiveSelf() && child->GetComponent<NobodyPlaneComp>() ? 1 : 0;
        return count;
    }

    /// Settings as a drone skill makes them: shots a burst, seconds between them, and the extra
    /// wait before the next drone's turn.
    static Ptr<NobodyPlaneData> Settings(Element element, int shots = 3, float between = 0.2f,
                                         float next = 0.3f) {
        const Ptr<NobodyPlaneData> data = New<NobodyPlaneData>();
        data->mRadius = 1.5f;
        data->mInterval = 1;
        data->mNum = shots;
        data->mBulletInterval = between;
        data->mElemInterval = next;
        data->mElemType = element;
        data->mAttackRatio = 1;
        data->mInnerRadius = 2;
        data->mOuterRadius = 3;
        data->mSrc = Hero();
        return data;
    }

    /// The drones' darts as they appear over `seconds`: the bullet id of each, by the second at
    /// which it was made.
    std::multimap<float, int> WatchShots(float seconds) {
        std::map<int, std::pair<float, int>> seen;  // by the serial of each bullet's life
        const int frames = static_cast<int>(seconds * Time::kFramesPerSecond);
        for (int frame = 0; frame < frames; ++frame) {
            RunFrames();
            for (const Ptr<SceneObject>& child : CGameMgr::ObjNode().m_PoolParent()->Children()) {
                const Ref<CBulletObjBase> bullet = child->GetComponent<CBulletObjBase>();
                if (!bullet || !bullet->GetInit() || !bullet->WeaponCfg()) continue;
                const int id = bullet->WeaponCfg()->iWeaponID;
                if (id / 10 != 101090) continue;
                seen.try_emplace(bullet->DataMgr().GetBulletIDs(),
                                 static_cast<float>(frame + 1) / Time::kFramesPerSecond, id);
            }
        }
        std::multimap<float, int> shots;
        for (const auto& [serial, shot] : seen) shots.emplace(shot);
        return shots;
    }
};

TEST_F(Drones, ADroneComesAFrameLaterInItsCornerAndASecondOfItsElementIsRefusedOnlyOnceItIs) {
    const Ptr<NobodyPlaneData> thunder = Settings(Element::eThunder);
    Squad().AddPlane(thunder);
    Squad().AddPlane(Settings(Element::eThunder));  // not refused while the first is loading
    EXPECT_EQ(Squad().GetPlaneNum(), 0);
    RunFrames();
    ASSERT_EQ(Squad().GetPlaneNum(), 1);
    EXPECT_EQ(DronesOut(), 1);  // the second load made the drone, and the first made none
    const Ref<NobodyPlaneComp> plane = Squad().GetPlane(Element::eThunder);
    ASSERT_TRUE(plane && plane->Node()->ActiveInHierarchy());
    EXPECT_EQ(plane->Node()->Parent(), CGameMgr::ObjNode().m_PoolParent());

    Squad().AddPlane(Settings(Element::eThunder));
    ExpectLoggedError("[CEntityBase] mPlane already exist, eleType => eThunder");

    // Back in its corner beside the hero, wherever the hero has gone.
    Hero()->Node()->SetPosition({2, 0, 3});
    Squad().ResetPlanePos();
    const Vec3 at = plane->Node()->Position();
    EXPECT_NEAR(at.x, 2 - 0.7f * 1.5f, 1e-4f);
    EXPECT_NEAR(at.y, 1, 1e-4f);
    EXPECT_NEAR(at.z, 3 - 0.7f * 1.5f, 1e-4f);
    EndBattle();
}

TEST_F(Drones, AFifthDroneIsRefusedAndTheOthersGoOneByOneWithTheirSkills) {
    std::vector<Ptr<NobodyPlaneData>> four;
    for (const Element element :
         {Element::eThunder, Element::eFire, Element::eIce, Element::ePoison}) {
        four.push_back(Settings(element));
        Squad().AddPlane(four.back());
        RunFrames();
    }
    Squad().AddPlane(Settings(Element::eThunderFire));
    ExpectLoggedError("[CEntityBase] placeCnt > maxCnt, placeCnt = 4");
    RunFrames();
    EXPECT_EQ(Squad().GetPlaneNum(), 4);

    // The refused drone's settings did not pass to the last skill's, so each skill's drone goes.
    EXPECT_EQ(four.back()->mElemType, Element::ePoison);
    const Ref<SceneObject> last = Squad().GetPlane(Element::ePoison)->Node();
    for (const Ptr<NobodyPlaneData>& data : four) Squad().RemovePlane(data);
    EXPECT_EQ(Squad().GetPlaneNum(), 0);
    EXPECT_FALSE(last->ActiveInHierarchy());  // back in the pool

    Squad().RemovePlane(four[0]);
    ExpectLoggedError("[CEntityBase] OnRemovePlane plane not exist, eleType => eThunder");
    EndBattle();
}

// Waves every second: the first drone's burst at once, the second's once the first's is over
// and the element interval has passed; every shot at where the target was as the burst began.
TEST_F(Drones, EachWaveFiresTheDronesOneAfterAnotherAtTheTarget) {
    Hero()->SetAttackTarget(Spawn(kDummy, 0, 6));
    Squad().AddPlane(Settings(Element::eFire, 3, 0.2f, 0.3f));
    Squad().AddPlane(Settings(Element::eIce, 2, 0.1f, 0.3f));
    const std::multimap<float, int> shots = WatchShots(2.05f);
    std::vector<std::pair<float, int>> got(shots.begin(), shots.end());
    const std::vector<std::pair<float, int>> expected = {
        {1.0f, 1010902}, {1.2f, 1010902}, {1.4f, 1010902},  // the fire drone's burst
        {1.7f, 1010903}, {1.8f, 1010903},                   // 0.4 + 0.3 later, the ice drone's
        {2.0f, 1010902}};                                   // the next wave
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, expected[i].first, 0.05f) << i;
        EXPECT_EQ(got[i].second, expected[i].second) << i;
    }
    EndBattle();
}

TEST_F(Drones, ADroneSkillGivesTheHeroADroneThatHurtsMonstersAndLeavesWithIt) {
    const Ref<CEntityMonster> target = Spawn(kDummy, 0, 5);
    Hero()->SetAttackTarget(target);
    Battle().BattleData().AttackEnable = false;  // the hero's own darts stay out of it
    Hero()->LearnSkill(1010601);                 // thunder, three shots every three seconds
    RunSeconds(0.3f);
    ASSERT_EQ(Squad().GetPlaneNum(), 1);
    const Ref<SceneObject> drone = Squad().GetPlane(Element::eThunder)->Node();
    RunSeconds(4);
    EXPECT_LT(target->DataEntity->CurrentHP, kDummyHealth);

    Hero()->RemoveSkill(1010601);
    EXPECT_EQ(Squad().GetPlaneNum(), 0);
    EXPECT_FALSE(drone->ActiveInHierarchy());
    EXPECT_TRUE(WatchShots(4).empty());
    EndBattle();
}

// A drone's skill may go in the frame between handing the drone over and its coming: the drone
// then never comes, and its going is no error.
TEST_F(Drones, ADroneTakenBackWhileItLoadsNeverComes) {
    const Ptr<NobodyPlaneData> thunder = Settings(Element::eThunder);
    Squad().AddPlane(thunder);
    ASSERT_TRUE(Squad().IsPlaneLoading(Element::eThunder));
    Squad().RemovePlane(thunder);
    RunFrames(3);
    EXPECT_EQ(Squad().GetPlaneNum(), 0);
    EXPECT_EQ(DronesOut(), 0);

    Hero()->LearnSkill(kDroneSkill);
    ASSERT_TRUE(RunUntil([] { return !Hero()->DataEntity->Planes().empty(); }, 1));
    ASSERT_TRUE(Squad().IsPlaneLoading(Element::eThunder));
    Hero()->RemoveSkill(kDroneSkill);
    RunSeconds(0.5f);
    EXPECT_EQ(DronesOut(), 0);

    // The squad is as new: a drone given again comes, and fires its waves.
    Hero()->SetAttackTarget(Spawn(kDummy, 0, 6));
    Squad().AddPlane(Settings(Element::eFire));
    EXPECT_FALSE(WatchShots(1.1f).empty());
    EXPECT_EQ(DronesOut(), 1);
    EndBattle();
}

// The hero is hidden while it drops into a room, as it is when a battle resumes with the skill
// already held: the drone comes all the same, and goes with its skill.
TEST_F(Drones, ADroneComesToAHiddenHero) {
    Hero()->Node()->SetActive(false);
    Hero()->LearnSkill(kDroneSkill);
    RunSeconds(0.3f);
    Hero()->Node()->SetActive(true);
    EXPECT_EQ(Squad().GetPlaneNum(), 1);
    Hero()->RemoveSkill(kDroneSkill);
    EXPECT_EQ(DronesOut(), 0);
    EndBattle();
}

TEST_F(Drones, ADroneKeepsClearOfThePointsOfOtherElementsOnly) {
    Squad().AddPlane(Settings(Element::eThunder));
    RunFrames();
    const Vec3 point = Squad().GetPlane(Element::eThunder)->GetTargetPos();
    EXPECT_TRUE(Squad().IsPlaneClose(Element::eFire, point + Vec3{0.29f, 0, 0}));
    EXPECT_FALSE(Squad().IsPlaneClose(Element::eFire, point + Vec3{0.31f, 0, 0}));
    EXPECT_FALSE(Squad().IsPlaneClose(Element::eThunder, point));
    EndBattle();
}

// A burst cut short by the battle's end, as when the hero falls mid-burst and the game stands
// still under the revive and settlement windows: the drone is gone and freed by the time the
// clock runs again in the lobby, and its remaining shots go with it.
TEST_F(Drones, ABurstLeftWhenTheBattleEndsGoesWithItsDrone) {
    Hero()->SetAttackTarget(Spawn(kDummy, 0, 6));
    Hero()->LearnSkill(kDroneSkill);  // three shots a burst
    const auto fired = [] {
        for (const Ptr<SceneObject>& child : CGameMgr::ObjNode().m_PoolParent()->Children()) {
            const Ref<CBulletObjBase> bullet = child->GetComponent<CBulletObjBase>();
            if (bullet && bullet->GetInit() && bullet->WeaponCfg() &&
                bullet->WeaponCfg()->iWeaponID == 1010901)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(RunUntil(fired, 5));
    CGameMgr::SetPause(true);
    EndBattle();
    Collector::RequestSweep();
    RunFrames();
    CGameMgr::SetPause(false);
    RunSeconds(1);  // any error logged fails the test
}

// A drone put back in the pool mid-burst, as its skill goes, fires no more: neither a muzzle flash
// with no shot where it stood, nor the rest of the old burst once it comes out again as the next
// skill's drone.
TEST_F(Drones, ADronePutAwayMidBurstFiresNoMore) {
    Hero()->SetAttackTarget(Spawn(kDummy, 0, 6));
    const Ptr<NobodyPlaneData> first = Settings(Element::eThunder, 3, 0.2f);
    Squad().AddPlane(first);
    ASSERT_EQ(WatchShots(1.05f).size(), 1u);  // the first wave's first shot, of three
    const Ref<SceneObject> drone = Squad().GetPlane(Element::eThunder)->Node();
    Squad().RemovePlane(first);
    Squad().AddPlane(Settings(Element::eThunder, 3, 0.2f));
    RunFrames();
    ASSERT_EQ(Squad().GetPlane(Element::eThunder)->Node(), drone);  // the same drone again

    // The next wave is a second away; the flashes that show before it are the old burst's.
    const std::string flash =
        CDTMgr::Instance().DT_Fx_Fx.GetFxPath(NobodyPlaneComp::FXID_BULLETCREATE);
    const auto showing = [&] {
        std::set<SceneObject*> shown;
        for (const Ptr<SceneObject>& child : CGameMgr::ObjNode().m_PoolParent()->Children()) {
            if (child->ActiveSelf() && child->Name() == flash) shown.insert(child.Get());
        }
        return shown;
    };
    std::set<SceneObject*> shown = showing();  // the first shot's may still be
    int flashes = 0;
    for (int frame = 0; frame < 18; ++frame) {
        RunFrames();
        std::set<SceneObject*> now = showing();
        for (SceneObject* each : now) flashes += shown.contains(each) ? 0 : 1;
        shown = std::move(now);
    }
    EXPECT_EQ(flashes, 0);
    EndBattle();
}

/// A battle quit with the drone skill held, and resumed: the server gives the skill back as the
/// hero drops in.
class ResumedDrones : public Drones {
protected:
    ResumedDrones() : Drones() {
        EndBattle();
        ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GET_HERO_INFO,
                                     {.iCurHeroID = 1001,
                                      .iPlayerState = 1,  // in a battle
                                      .reptHeroInfo = {{.iRoleID = 1001,
                                                        .reptLearnSkill = {kDroneSkill},
                                                        .sRoomId = kArena,
                                                        .bLock = true}}});
        Battle().BattleData().RegainBattle = true;
        StartBattle();
    }
};

TEST_F(ResumedDrones, TheDroneComesBackAndGoesWithTheBattle) {
    ASSERT_TRUE(Hero());
    EXPECT_EQ(Squad().GetPlaneNum(), 1);
    EXPECT_EQ(DronesOut(), 1);
    EndBattle();
    EXPECT_EQ(DronesOut(), 0);
}

}  // namespace

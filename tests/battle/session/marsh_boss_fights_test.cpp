#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/map_manager.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "engine/audio/audio_source.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"
#include "support/picture.h"
#include "tools/gm_tool_proxy.h"

namespace {

/// A battle of one room of the marsh, in the marsh's look; the hero takes no harm.
class MarshRoom : public BattleTest {
protected:
    explicit MarshRoom(const std::string& map) : BattleTest(Start::Later) {
        cheats.mHeroDamageReduct = true;
        EditTables([map](cfg::TAllGameCfg& tables) {
            for (auto& chapter : tables.reptStage_Level_stagechapter) {
                if (chapter.iID != 101) continue;
                chapter.iTiledID = 3;
                chapter.sStyleSequence = "0301";
            }
            tables.reptStage_Level_chapter1.resize(1);
            tables.reptStage_Level_chapter1.front().sRoomIDs = map;
        });
        StartBattle();
        Hero()->SetPosition({0, 0, -6});
    }
    ~MarshRoom() override { cheats.mHeroDamageReduct = false; }

    GMToolProxy::ModuleData& cheats = GMToolProxy::GetModule().GetModuleData();
};

class MarshLook : public MarshRoom {
protected:
    MarshLook() : MarshRoom("Level_M_3_0101") {}
};

TEST_F(MarshLook, FirefliesAndMistHangUnderTheCamera) {
    const Ref<SceneObject> rig = SceneObject::FindInScene("CameraManager");
    ASSERT_TRUE(rig);
    const Ref<SceneObject> light = rig->Find("Child/battle_filter_0301(Clone)");
    ASSERT_TRUE(light) << "no light of the marsh under the camera";
    EXPECT_TRUE(light->ActiveInHierarchy());
    RunSeconds(2);
    Picture::Take().Save("chapter3_marsh_room");
    EndBattle();
    EXPECT_FALSE(light && light->ActiveSelf()) << "the light outlives the battle";
}

TEST_F(MarshLook, ItsMusicIsItsOwnWhereTheChaptersWithoutOnePlayTheThemeOn) {
    SoundManager& sound = SoundManager::Instance();
    sound.PlayBackgroundMusic(SoundManager::BackgroundMusicType::eMain);
    const Ref<AudioSource> music = CGameMgr::ObjNode().BackgroundMusic();
    ASSERT_TRUE(music && music->clip);
    const Ptr<AudioClip> theme = music->clip;
    sound.PlayChapterMusic(1);
    EXPECT_EQ(music->clip, theme);
    sound.PlayChapterMusic(3);
    EXPECT_TRUE(music->clip && music->clip != theme);
    EndBattle();
}

/// The boss's own room.
class MarshBossFight : public MarshRoom, public testing::WithParamInterface<int> {
protected:
    MarshBossFight() : MarshRoom("Level_B_3_" + std::to_string(GetParam())) {}

    static Ref<CEntityMonster> Boss() {
        for (const Ref<CEntityBase>& entity : Battle().Entity().GetActiveEntityList()) {
            if (entity->IDEntity == GetParam()) return entity.As<CEntityMonster>();
        }
        return nullptr;
    }

    /// Within the room's walls, on a cell that no fixture fills, where the hero's shots can reach.
    static bool OnTheFloor(Vec3 at) {
        CMapManager& map = Battle().MapMgr();
        const MapCell cell = map.GetRoomXY(at);
        const Vec3 centre = map.GetWorldPosition(cell.x, cell.y);
        constexpr float kHalfCell = 0.5f;
        return std::abs(at.x - centre.x) <= kHalfCell &&
               std::abs(at.z - centre.z) <= CMapManager::kRowDepth / 2 &&
               CMapManager::GetGoodType(map.GetFindPathRect(cell.x, cell.y)) != EMapObjType::Goods;
    }
};

// The boss is stunned again and again at moments that fall in the middle of its skills, and each
// stun gives back what the skill held: it stands on the floor, shown, with its colliders, and can
// be taken as a target. Worn down between the stuns, it dies, and the battle is won.
TEST_P(MarshBossFight, StunnedInMidSkillItGivesBackWhatTheSkillHeldAndDiesInTheEnd) {
    RunSeconds(1);
    const Ref<CEntityMonster> boss = Boss();
    ASSERT_TRUE(boss && boss->BehaviorTree);
    const int64_t blow = boss->DataEntity->MaxHP / 14 + 1;
    // Stuns that come at ever other moments of its skills.
    const float fights[] = {0.9f, 1.7f, 2.6f, 0.4f, 3.3f, 1.2f, 2.1f, 4.1f, 0.7f, 2.9f, 1.5f, 3.7f};
    int held = 0;  // stuns that came while a skill held something
    for (int round = 0; boss->DataEntity->CurrentHP > 0; ++round) {
        ASSERT_LT(round, 40);
        RunSeconds(fights[round % std::size(fights)]);
        const Vec3 before = boss->Position();
        held += std::abs(before.y) > 0.01f || !boss->CanBeHatred || !boss->GetColliderEnable() ||
                !boss->BodyObj->RotateMask->ActiveSelf();
        boss->DataEntity->UpdateDizzy(1);
        RunFrames(2);
        const Vec3 at = boss->Position();
        EXPECT_NEAR(at.y, 0, 0.01f) << "round " << round;
        EXPECT_TRUE(OnTheFloor(at)) << "round " << round << " at (" << at.x << ", " << at.z << ")";
        EXPECT_TRUE(boss->CanBeHatred) << "round " << round;
        EXPECT_TRUE(boss->GetColliderEnable()) << "round " << round;
        EXPECT_TRUE(boss->BodyObj && boss->BodyObj->RotateMask &&
                    boss->BodyObj->RotateMask->ActiveSelf())
            << "round " << round;
        RunSeconds(0.8f);
        boss->DataEntity->UpdateDizzy(-1);
        boss->ChangeHPMust(Hero(), -blow);
    }
    // The jelly king holds nothing; each of the others was caught at least once in a skill that
    // did.
    if (GetParam() != 103403) {
        EXPECT_GE(held, 1);
    }
    // The jelly king's brood is beaten as it comes.
    const auto brood = [] {
        const auto standing = Battle().Entity().GetActiveEntityList();
        for (const Ref<CEntityBase>& left : standing)
            if (const Ref<CEntityMonster> monster = left.As<CEntityMonster>()) Kill(monster);
        return Battle().BattleData().IsWinTheGame;
    };
    EXPECT_TRUE(RunUntil(brood, 30))
        << "what is left: " << Battle().Entity().GetActiveEntityCount();
    EXPECT_TRUE(TakeLoggedErrors().empty());
    EndBattle();
}

INSTANTIATE_TEST_SUITE_P(Marsh, MarshBossFight, testing::Values(103403, 103401, 103402, 103404));

}  // namespace

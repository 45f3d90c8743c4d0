/*
 * Plays the rooms of chapter 2 one at a time, each put in place of the first room of chapter 1.
 * Enter edits the tables, starts the battle and walks the hero over the middle line; the tests
 * then look at the monsters that are there. One suite builds every ordinary and event map, the
 * other fights each boss until the door opens. Both save a picture and accept no logged error.
 */
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/rooms/create_room_base.h"
#include "config/schema/all_game_cfg.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"
#include "support/picture.h"

namespace {

/// A room of Amberleaf Wood, fought as the chapter's first room, in the wood's look.
class Chapter2Room : public BattleTest {
protected:
    // The battle must not start before Enter has edited the tables that it reads.
    Chapter2Room() : BattleTest(Start::Later) {}

    void Enter(const std::string& map) {
        EditTables([map](cfg::TAllGameCfg& tables) {
            for (auto& chapter : tables.reptStage_Level_stagechapter) {
                if (chapter.iID != 101) continue;
                chapter.iTiledID = 2;
                chapter.sStyleSequence = "0201";
            }
            // The rooms after it come from the wood too, since its maps are read from there.
            for (auto& room : tables.reptStage_Level_chapter1)
                room.sRoomIDs = "Level_M_2_0201|Level_M_2_0202";
            // The first and last rooms are set after the loop, which would otherwise overwrite
            // them.
            tables.reptStage_Level_chapter1.front().sRoomIDs = map;
            tables.reptStage_Level_chapter1.back().sRoomIDs = "Level_B_2_102402";
        });
        StartBattle();
        ASSERT_EQ(Battle().CreateRoomInst()->GetCurrentRoomMapID(), map);
        // Over the room's middle line, which starts its waves.
        Hero()->SetPosition({0, 0, -0.5f});
        // Moves from z -0.5 to 0.5, so the hero really crosses the line at 0 and is not just set
        // down beyond it.
        Hero()->SelfMoveBy({0, 0, 1});
    }

    // Returns a list of its own, so a caller can kill monsters while going through it.
    static std::vector<Ref<CEntityMonster>> Monsters() {
        std::vector<Ref<CEntityMonster>> monsters;
        for (const auto& entity : Battle().Entity().GetActiveEntityList())
            if (const auto monster = entity.As<CEntityMonster>()) monsters.push_back(monster);
        return monsters;
    }
};

class Chapter2Maps : public Chapter2Room, public testing::WithParamInterface<const char*> {};

TEST_P(Chapter2Maps, BuildsItsGroundAndMonstersInTheWoodsLook) {
    Enter(GetParam());
    // The seventh character is the kind of room: "Level_E_2_0701" is an event room and may be
    // empty, while an M room needs at least two monsters.
    EXPECT_GE(Monsters().size(), GetParam()[6] == 'E' ? 0u : 2u);
    RunSeconds(1);
    Picture::Take().Save(std::string("chapter2_") + GetParam());
    EXPECT_TRUE(TakeLoggedErrors().empty());
}

// The numbers 05, 10, 15 and 20 are left out; boss rooms are fought by the suite below.
INSTANTIATE_TEST_SUITE_P(
    Rooms, Chapter2Maps,
    testing::Values("Level_M_2_0101", "Level_M_2_0102", "Level_M_2_0201", "Level_M_2_0202",
                    "Level_M_2_0301", "Level_M_2_0302", "Level_M_2_0401", "Level_M_2_0402",
                    "Level_M_2_0601", "Level_M_2_0602", "Level_E_2_0701", "Level_E_2_0702",
                    "Level_M_2_0801", "Level_M_2_0802", "Level_M_2_0901", "Level_M_2_0902",
                    "Level_M_2_1101", "Level_M_2_1102", "Level_M_2_1201", "Level_M_2_1202",
                    "Level_E_2_1301", "Level_E_2_1302", "Level_M_2_1401", "Level_M_2_1402",
                    "Level_M_2_1601", "Level_M_2_1602", "Level_M_2_1701", "Level_M_2_1702",
                    "Level_M_2_1801", "Level_M_2_1802", "Level_M_2_1901", "Level_M_2_1902"));

class Chapter2Bosses : public Chapter2Room, public testing::WithParamInterface<int> {};

TEST_P(Chapter2Bosses, FightsInItsRoomToItsDeathThroughStunsInMidSkill) {
    {
        const int boss = GetParam();
        Enter("Level_B_2_" + std::to_string(boss));
        // The hero stands in the room for the whole fight and must not die before the boss does.
        Hero()->DataEntity->Modify_Invincible(true);
        Ref<CEntityMonster> fighter;
        for (const auto& monster : Monsters())
            if (monster->IDEntity == boss) fighter = monster;
        ASSERT_TRUE(fighter);
        RunSeconds(2);
        Picture::Take().Save("chapter2_boss_" + std::to_string(boss));
        CEntityData& data = *fighter->DataEntity;
        const auto full = data.CurrentHP;
        // Every 1.6 s a stun of half a second lands, wherever its skill is, and a blow takes a
        // tenth of its health; it falls within twenty seconds.
        for (int round = 0; round < 12 && fighter && data.CurrentHP > 0; ++round) {
            // The wait runs through 1.10, 1.23, 1.36 and 1.49 s and starts over, so the stuns land
            // at shifting points of a skill.
            RunSeconds(1.1f + 0.13f * static_cast<float>(round % 4));
            data.UpdateDizzy(1);
            RunSeconds(0.5f);
            // Takes back the 1 added above; each round leaves the stun count as it found it.
            data.UpdateDizzy(-1);
            // Health is held at 1 or more, so the death comes from Kill below. From 1000 it drops
            // by 100 a round, and the tenth blow leaves 1 instead of 0.
            data.CurrentHP = std::max<decltype(full)>(data.CurrentHP - full / 10, 1);
        }
        Kill(fighter);
        RunSeconds(1);
        for (const auto& monster : Monsters()) Kill(monster);  // what it called
        EXPECT_TRUE(RunUntil([] { return Battle().CreateRoomInst()->IsDoorOpen(); }, 10));
        RunSeconds(2);  // anything that it left timed finds it gone
        EXPECT_TRUE(TakeLoggedErrors().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Bosses, Chapter2Bosses,
                         testing::Values(102401, 102402, 102403, 102404, 102405));

}  // namespace

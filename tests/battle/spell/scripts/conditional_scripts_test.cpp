/*
 * Checks skills that change an attribute or the health of the hero only while, or when, some
 * condition holds: low health, standing still, a new room, an early room, a cleared room. Each
 * test notes the value first, brings the condition about through an event or a room call, and
 * compares. Grants must be taken back in full, both when the condition ends and when the skill is
 * forgotten, so most comparisons are with the value noted at the start. The probes read the live
 * data on each call and hold no copy.
 */
#include <functional>

#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/rooms/room_info.h"
#include "engine/scene/scene_object.h"
#include "support/client/battle_test.h"

namespace {

class ConditionalScripts : public BattleTest {
protected:
    static CEntityData& Data() { return *Hero()->DataEntity; }

    /// As the data reports a change of health to that share.
    static void ReportHealth(float fraction) {
        // Only the event is sent; CurrentHP keeps its value, so the hero is never really hurt. The
        // arguments are current health, maximum, share and change, the current value being cut to
        // a whole number.
        const int64_t most = Data().MaxHP;
        const auto now = static_cast<int64_t>(static_cast<float>(most) * fraction);
        Hero()->DispatchEvent("18", {now, most, fraction, int64_t{-1}});
    }

    static void EnterRoom(int id) {
        CRoomInfo room;
        room.RoomID = id;
        Battle().Action_OnGotoNextRoom(room);
    }
};

TEST_F(ConditionalScripts, LowHealthGrantsOnceBelowItsThresholdAndTakesItBack) {
    struct Case {
        int skill;
        float below, at;  // a share that grants, and the threshold itself
        bool thresholdGrants;
        std::function<float()> probe;
    };
    // The two skills differ at the threshold itself: the first needs a share below 0.3, the second
    // already grants at exactly 0.3.
    const Case cases[] = {
        {1012301, 0.299f, 0.3f, false, [] { return static_cast<float>(Data().GetAttack()); }},
        {1012302, 0.2f, 0.3f, true, [] { return Data().attribute->AttackSpeed.Value(); }},
    };
    for (const Case& one : cases) {
        const float before = one.probe();
        Hero()->LearnSkill(one.skill);
        EXPECT_FLOAT_EQ(one.probe(), before) << one.skill << ": nothing until health is reported";
        ReportHealth(one.at);
        EXPECT_EQ(one.probe() != before, one.thresholdGrants) << one.skill;
        ReportHealth(one.below);
        const float granted = one.probe();
        EXPECT_GT(granted, before) << one.skill;
        // The same low share reported again must not add a second bonus to the first.
        ReportHealth(one.below);
        EXPECT_FLOAT_EQ(one.probe(), granted) << one.skill << ": granted once";
        ReportHealth(0.9f);
        EXPECT_FLOAT_EQ(one.probe(), before) << one.skill;
        // Granted once more, so that RemoveSkill has something to take back.
        ReportHealth(one.below);
        Hero()->RemoveSkill(one.skill);
        EXPECT_FLOAT_EQ(one.probe(), before) << one.skill << " forgotten while granted";
    }
    EndBattle();
}

TEST_F(ConditionalScripts, StandingFirmResistsFromTheEndOfAMoveToTheStartOfTheNext) {
    const auto resist = [] { return Data().attribute->Damage_Resistance.Value(); };
    const float before = resist();
    Hero()->LearnSkill(1012303);
    EXPECT_FLOAT_EQ(resist(), before);
    // Event 14 with false marks the end of a move, with true the start of one.
    Hero()->DispatchEvent("14", {false});
    EXPECT_GT(resist(), before);
    Hero()->DispatchEvent("14", {true});
    EXPECT_FLOAT_EQ(resist(), before);
    Hero()->DispatchEvent("14", {false});
    Hero()->RemoveSkill(1012303);
    EXPECT_FLOAT_EQ(resist(), before);
    // With the skill gone, another end of a move must find no listener.
    Hero()->DispatchEvent("14", {false});
    EXPECT_FLOAT_EQ(resist(), before);
    EndBattle();
}

TEST_F(ConditionalScripts, ANewRoomSpeedsTheHeroUpUntilTheFirstTimerEnds) {
    const float before = Data().GetSpeed();
    Hero()->LearnSkill(1012304);  // 5 s
    EnterRoom(2);
    const float fast = Data().GetSpeed();
    EXPECT_GT(fast, before);
    RunSeconds(3);
    EnterRoom(3);
    EXPECT_FLOAT_EQ(Data().GetSpeed(), fast);
    // 3 + 2.2 = 5.2 s after the first entry but only 2.2 s after the second. The speed is already
    // gone, so entering again neither stacks the bonus nor restarts its 5 s.
    RunSeconds(2.2f);
    EXPECT_FLOAT_EQ(Data().GetSpeed(), before);
    // Entering again just before forgetting leaves a fresh 5 s unfinished, and the speed must
    // still be back at once.
    EnterRoom(4);
    Hero()->RemoveSkill(1012304);
    EXPECT_FLOAT_EQ(Data().GetSpeed(), before);
    EndBattle();
}

TEST_F(ConditionalScripts, AnEarlyEdgeLastsThroughItsRoomAndGoesOnEnteringTheNext) {
    const int64_t before = Data().GetAttack();
    Hero()->LearnSkill(1012305);  // through room 5
    const int64_t edged = Data().GetAttack();
    EXPECT_GT(edged, before);
    // Room 5 is the last one covered; the edge goes on entering 6.
    EnterRoom(5);
    EXPECT_EQ(Data().GetAttack(), edged);
    EnterRoom(6);
    EXPECT_EQ(Data().GetAttack(), before);
    Hero()->RemoveSkill(1012305);
    EXPECT_EQ(Data().GetAttack(), before);
    EndBattle();
}

TEST_F(ConditionalScripts, AClearedRoomMendsTheHeroByItsRule) {
    Hero()->LearnSkill(1012306);  // 8 % of the maximum, for rooms of monsters
    // Half the health is taken so that the 8 % fits under the maximum: of 1000, 500 are left and
    // 580 follow.
    Hero()->ChangeHP(nullptr, -Data().MaxHP / 2);
    const int64_t hurt = Data().CurrentHP;
    Hero()->Action_OnPassRoom(LayerRecoverCheckType::Boss);
    EXPECT_EQ(Data().CurrentHP, hurt);
    Hero()->Action_OnPassRoom(LayerRecoverCheckType::Monster);
    EXPECT_EQ(Data().CurrentHP,
              hurt + static_cast<int64_t>(0.08f * static_cast<float>(Data().MaxHP)));
    Hero()->RemoveSkill(1012306);
    // Without the skill a second cleared room must add nothing to the one recovery above.
    Hero()->Action_OnPassRoom(LayerRecoverCheckType::Monster);
    EXPECT_EQ(Data().CurrentHP,
              hurt + static_cast<int64_t>(0.08f * static_cast<float>(Data().MaxHP)));
    EndBattle();
}

}  // namespace

// The effects that room events give the hero, their prize-wheel entries and the weighted pools.

#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/events/game_form_manager.h"
#include "config/schema/all_game_cfg.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

namespace {

using RoomEvents = BattleTest;

// The first field is the type and the rest are the arguments. No callback is given, so `Apply` has
// to work without one.
EventEffectData Effect(const std::vector<std::string>& fields) {
    EventEffectData effect;
    effect.Init(fields);
    return effect;
}

TEST_F(RoomEvents, AnEffectTakesItsTypeAndArgumentsAndAnEmptyOneIsLeftAlone) {
    const EventEffectData skill = Effect({"10", "1001"});
    EXPECT_EQ(skill.mType, 10);
    EXPECT_EQ(skill.mArg, (std::vector<std::string>{"1001"}));

    EventEffectData empty = Effect({"10", "1001"});
    // An empty list is logged and changes nothing, so the type from the first `Init` stays.
    empty.Init({});
    ExpectLoggedError("sEff.Length == 0");
    EXPECT_EQ(empty.mType, 10) << "unchanged";
}

TEST_F(RoomEvents, BattleExperienceGoesToTheHeroAndEveryApplyCallsBack) {
    const CEntityData& data = *Hero()->DataEntity;
    // Level and experience are compared as a pair, since a gain that raises the level could by
    // chance leave the experience at its old number.
    const auto experience_now = [&data] { return std::pair{data.Level, data.Exp}; };
    const auto before = experience_now();
    int called = 0;
    const Ref<Object> owner = New<Object>();
    EventEffectData experience;
    // The fields are the type 1, the ID 100 and the amount 50. The same type with the ID 7 further
    // down gives nothing.
    experience.Init({"1", "100", "50"}, {owner, [&called] { ++called; }});
    experience.Apply({});
    const auto gained = experience_now();
    EXPECT_NE(gained, before);

    // Another id of the kind only logs; an unknown kind does nothing; both still call back.
    EventEffectData other;
    other.Init({"1", "7", "50"}, {owner, [&called] { ++called; }});
    other.Apply({});
    EventEffectData unknown;
    unknown.Init({"99"}, {owner, [&called] { ++called; }});
    unknown.Apply({});
    EXPECT_EQ(experience_now(), gained);
    EXPECT_EQ(called, 3);
}

// A stat won on the wheel is toasted under the stats' title as name, operator and value, a share
// with its percent sign.
TEST_F(RoomEvents, AStatWonIsToastedAsItsNameOperatorAndValue) {
    // The percent sign belongs to the stat's name in the data but is shown after the value, so
    // "Attack% + 10" becomes "Attack+10%". HPMax is shown under its display name.
    for (const auto& [goods, shown] :
         {std::pair{"Attack% + 10", "Attack+10%"}, std::pair{"HPMax + 100", "Max HP+100"}}) {
        Effect({"12", goods}).Apply({});
        EXPECT_TRUE(RunUntil([&] { return ShowsText(shown); })) << shown;
        EXPECT_TRUE(ShowsText(CommonText(800017)));
        // A toast of the same title waits for this one to go.
        EXPECT_TRUE(RunUntil([&] { return !ShowsText(shown); }));
    }
}

TEST_F(RoomEvents, EachKindBecomesItsWheelEntry) {
    struct Case {
        std::vector<std::string> fields;
        GameDialType type;
        int id;
    };
    // Of these only the skill carries an ID over, 1000001 from its first argument; the others keep
    // 0. Type 14 has no entry on the wheel and becomes invalid.
    const Case cases[] = {
        {{"12", "Attack% + 10"}, GameDialType::Attr, 0},
        {{"11", "1100"}, GameDialType::Buff, 0},
        {{"10", "1000001"}, GameDialType::Skill, 1000001},
        {{"14", "3"}, GameDialType::eInvalid, 0},
    };
    for (const Case& c : cases) {
        const GameDialData dial = GameFormManager::TranslateEventEffToTableData(Effect(c.fields));
        EXPECT_EQ(dial.type, c.type) << c.fields[0];
        EXPECT_EQ(dial.id, c.id) << c.fields[0];
        EXPECT_EQ(dial.quality, 1);
        // The entry holds the effect's arguments unchanged, also where its type is invalid.
        EXPECT_EQ(dial.value.mArg, std::vector<std::string>(c.fields.begin() + 1, c.fields.end()));
    }
    const GameDialData missing = GameFormManager::TranslateEventEffToTableData(Effect({"2", "-5"}));
    ExpectLoggedError("itemCfg == null, itemID = -5");
    EXPECT_EQ(missing.type, GameDialType::eInvalid);
}

TEST_F(RoomEvents, PoolsDrawByWeightAndTheFirstWhenNoneWeighs) {
    EditTables([](cfg::TAllGameCfg& tables) {
        // With weights of 0 there is nothing to draw by, so the first row, 11, is given. A pool
        // without rows gives 0 instead.
        tables.reptRoom_eventangelskill = {{.iEventID = 11, .iWeight = 0},
                                           {.iEventID = 12, .iWeight = 0}};
        tables.reptSkill_greedyskill = {{.iID = 21, .iType = 2, .iWeight = 5},
                                        {.iID = 22, .iType = 1, .iWeight = 5}};
        tables.reptSkill_dropin = {};
    });
    // Made after the tables are edited, so that it finds these rows whenever it reads its pools.
    const Ptr<GameFormManager> pools = New<GameFormManager>();
    EXPECT_EQ(pools->GetRandomID("AngelSkill"), 11);
    EXPECT_EQ(pools->GetRandomID("LevelDropIn"), 0);
    EXPECT_EQ(pools->GetRandomID("GreedySkillBig"), 0) << "type 2 is in no pool";
    EXPECT_EQ(pools->GetRandomID("GreedySkillSmall"), 22);
}

}  // namespace

// Skill rows whose arguments are short or do not read: each script says so under its own name and
// leaves its owner as it found it, and forgetting the skill afterwards is safe.

#include <string>
#include <tuple>
#include <vector>

#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/hero/attack_charges.h"
#include "battle/session/rooms/room_info.h"
#include "config/schema/all_game_cfg.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

namespace {

// Id of the first added row; the others count up from it in the order of Cases(). The third case,
// for example, has 990703.
constexpr int kFirstRow = 990701;

/// What would show the script at work.
enum class Play { Nothing, Wait, NextRoom, LowHealth };

// One malformed row: its script, the arguments in either table, the errors it must log and what to
// play while it is learnt. An empty error list means that nothing at all may be logged.
struct Case {
    const char* script;
    const char* skillArgs;  // the skill row's arguments
    const char* aloneArgs;  // the script row's own
    std::vector<const char*> errors;
    Play play = Play::Nothing;
    bool inert = true;  // or it reads 0 for what is missing and goes on
};

// Shared by the constructor, which turns the cases into rows, and the test, which walks them
// again. Both count ids upward from kFirstRow, so they must go through the same list in the same
// order; a case may be added anywhere, as no id is written down.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // Whole numbers only: a fraction or a word is no share at all, and no error.
        {"HitRecover", "", "2.5", {}},
        {"KillRecover", "", "much", {}},
        {"AttackStore", "", "1|3|-15;15|2", {"[CPassiveSpellAttackStore] OnInstall argCnt < 5"}},
        {"AttackStore",
         "",
         "1|3|15|2|50",
         {"[CPassiveSpellAttackStore] argument 1 is missing"},
         Play::Nothing,
         false},
        {"BulletSpeed", "2", "", {"[CPassiveSpellBulletSpeed] argument 1 is missing"}},
        {"LoopAddBuff", "2", "", {"CPassiveSpellLoopAddBuff"}, Play::Wait},
        {"LoopAddBuff", "soon|3004", "", {"CPassiveSpellLoopAddBuff"}},
        {"LoopAddBuff", "2|rush", "", {"CPassiveSpellLoopAddBuff"}},
        {"NewRoomAddAttr", "5|", "", {"CPassiveSpellNewRoomAddAttr"}, Play::NextRoom},
        {"NewRoomAddAttr", "later|Speed% + 40", "", {"CPassiveSpellNewRoomAddAttr"}},
        {"HpLowAddAttr", "30", "", {"CPassiveSpellHpLowAddAttr err "}, Play::LowHealth},
        {"HpLowAddAttr",
         "30|Attack%",
         "",
         {"error get goods", "CPassiveSpellHpLowAddAttr err "},
         Play::LowHealth},
        {"HpLowAddAttr", "30|Attack% + lots", "", {"CPassiveSpellHpLowAddAttr err "}},
        // A clock without an interval would tick every frame: the script does not run at all.
        {"CallSickles",
         "",
         "",
         {"[CPassiveSpellCallSickles] argument 0 is missing",
          "[CPassiveSpellCallSickles] interval 0 is not above 0"},
         Play::Wait},
        {"CallSickles",
         "often|1",
         "",
         {"[CPassiveSpellCallSickles] argument \"often\" is not a number",
          "[CPassiveSpellCallSickles] interval 0 is not above 0"},
         Play::Wait},
        {"ThunderBall",
         "",
         "",
         {"[CPassiveSpellThunderBall] argument 0 is missing",
          "[CPassiveSpellThunderBall] interval 0 is not above 0"},
         Play::Wait},
        // The others read 0 for what is missing and go on.
        {"CallSickles",
         "1",
         "",
         {"[CPassiveSpellCallSickles] argument 1 is missing"},
         Play::Nothing,
         false},
        {"MonsDieBomb",
         "",
         "",
         {"[CPassiveSpellMonsDieBomb] argument 0 is missing"},
         Play::Nothing,
         false},
        {"CallMetro",
         "10020004|5",
         "",
         {"[CPassiveSpellCallMetro] argument 2 is missing"},
         Play::Nothing,
         false},
        {"LightLaser", "", "", {"[CPassiveSpellLightLaser] argument 0 is missing"}},
        {"DragMark",
         "",
         "3|0|500",
         {"[CPassiveSpellDragMark] argument 3 is missing",
          "[CPassiveSpellDragMark] argument 4 is missing",
          "[CPassiveSpellDragMark] argument 5 is missing"},
         Play::Nothing,
         false},
        {"DragMark",
         "",
         "3|0|500|4|100|half|3004;x",
         {"[CPassiveSpellDragMark] argument \"half\" is not a number",
          "[CPassiveSpellDragMark] argument \"x\" is not a number"},
         Play::Nothing,
         false},
    };
    return cases;
}

// Puts a pair of table rows behind each case and then starts the battle, so that a malformed row
// is learnt in the same way as a real skill.
class MalformedRows : public BattleTest {
protected:
    // The battle starts only after the edit, so the added rows are already there when it begins.
    MalformedRows() : BattleTest(Start::Later) {
        EditTables([](cfg::TAllGameCfg& tables) {
            int id = kFirstRow;
            for (const Case& one : Cases()) {
                // Both rows share the id. This one names the script and holds its own arguments;
                // the skill row after it holds the skill's.
                tables.reptSkill_alone.push_back(
                    {.iSkillID = id, .sArgs = one.aloneArgs, .sScriptID = one.script});
                tables.reptSkill_skill.push_back({.iSkillID = id, .sArgs = one.skillArgs});
                // The skill row points to its script row by this id in text form; without it the
                // skill would name no effect to run.
                tables.reptSkill_skill.back().sEffects = std::to_string(id);
                ++id;
            }
        });
        StartBattle();
    }

    static CEntityData& Data() { return *Hero()->DataEntity; }

    // Brings about what the script waits for, so that "nothing changed" is not true merely because
    // nothing happened.
    void Show(Play play) {
        switch (play) {
            case Play::Nothing: break;
            // Longer than the 2 s interval in the LoopAddBuff row that is played this way, so a
            // clock that had started would have come round.
            case Play::Wait: RunSeconds(2.2f); break;
            case Play::NextRoom: {
                CRoomInfo room;
                room.RoomID = 2;
                Battle().Action_OnGotoNextRoom(room);
                break;
            }
            case Play::LowHealth: {
                const int64_t most = Data().MaxHP;
                // A tenth of the maximum, well under the 30 in the HpLowAddAttr rows. Only the
                // event is sent, so the hero's own health stays as it is.
                Hero()->DispatchEvent("18", {most / 10, most, 0.1f, int64_t{-1}});
                break;
            }
        }
    }

    /// What the scripts of these rows would change.
    static auto Snapshot() {
        // Values are copied into one tuple, so two moments can be compared with a single ==. Buff
        // 3004 is the one the LoopAddBuff rows name. A new script in Cases() needs its effect
        // added here, or its check proves nothing.
        const AttributeValues& values = *Data().attribute;
        return std::tuple(values.HitVampirePercent.ValuePercent(),
                          values.KillVampirePercent.ValuePercent(), Data().GetAttack(),
                          Data().GetSpeed(), Hero()->mAttackStoreData.IsEnabled(),
                          Data().GetBulletSpeedRatio(Hero()->Position()),
                          static_cast<bool>(Hero()->GetBuffByID(3004)), LiveBullets().size());
    }
};

// All cases share one battle. Each pass takes its own snapshot, so a row is compared with the
// state just before it was learnt, and it must hand that state back before the next one begins.
TEST_F(MalformedRows, AScriptReportsItsShortOrUnreadableArgumentsAndChangesNothing) {
    int id = kFirstRow;
    for (const Case& one : Cases()) {
        SCOPED_TRACE(testing::Message() << one.script << " " << one.skillArgs << one.aloneArgs);
        const auto before = Snapshot();
        Hero()->LearnSkill(id);
        Show(one.play);
        // Rows that go on with 0 may change something while learnt, so they skip this check, but
        // not the one after forgetting.
        if (one.inert) {
            EXPECT_EQ(Snapshot(), before) << "the row changed its owner";
        }
        for (const char* error : one.errors) ExpectLoggedError(error);
        // Nothing may be left over once the expected errors are accounted for. This catches extra
        // messages, and is the whole error check for rows that expect none.
        EXPECT_TRUE(TakeLoggedErrors().empty());
        Hero()->RemoveSkill(id);
        EXPECT_EQ(Snapshot(), before) << "forgotten";
        ++id;
    }
    EndBattle();
}

}  // namespace

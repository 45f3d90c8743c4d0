// What the reliques give in battle: a set completed by draws and activated on the relique page,
// then a battle started from the battle page, whose hero carries what the server says is owned.

#include <cmath>
#include <map>

#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_mgr.h"
#include "config/cdt_mgr.h"
#include "config/facades/relique_tables.h"
#include "features/main/player_module.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "server/features/reliques.h"
#include "support/client/lobby_battle.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

/// The hero's attack and maximum health, and what they are made of.
struct Strength {
    int64_t attackCount = 0;
    float attackShare = 0;  // the part added, 0.02 for 2 %
    int64_t attack = 0;
    int64_t healthCount = 0;
    float healthShare = 0;
    int64_t health = 0;
};

Strength Of(const CEntityHero& hero) {
    const CEntityData& data = *hero.DataEntity;
    return {.attackCount = data.attribute->AttackValue.Value(),
            .attackShare = data.attribute->AttackValuePercent.Value(),
            .attack = data.GetAttackBase(),
            .healthCount = data.attribute->HPValue.Value(),
            .healthShare = data.attribute->HPValuePercent.Value(),
            .health = data.MaxHP};
}

/// What the reliques that the server holds add, by attribute key, as their rows say: each owned
/// relique its values at its level, each activated set its bonus cells up to its stars.
std::map<std::string, float> Bonus(const server::TReliqueRecords& held) {
    std::map<std::string, float> bonus;
    const auto& tables = CDTMgr::Instance();
    std::map<int, int> levels;
    for (const TNatural& relique : held.reptNatural) {
        if (relique.iLvl < 1) continue;
        levels[relique.iID] = relique.iLvl;
        const auto row = tables.DT_Relique_Relique.GetItemByID(relique.iID);
        const auto names = text::Split(row->sBaseAttributes, '|');
        const auto first = text::Split(row->sProp, '|');
        const auto step = text::Split(row->sPropUp, '|');
        for (size_t i = 0; i < names.size(); ++i)
            bonus[text::Trim(text::Split(names[i], '+')[0])] +=
                parse::Float(first[i]) +
                parse::Float(step[i]) * static_cast<float>(relique.iLvl - 1);
    }
    for (const int suit : held.reptActiveSuit) {
        const auto row = tables.DT_Relique_Suit.GetItemByID(suit);
        const auto stars = text::Split(row->sSuitLv, '|');
        int level = parse::Int(stars.back());
        for (const std::string& relique : text::Split(row->sSuitGroup, '|'))
            level = std::min(level, levels[parse::Int(relique)]);
        const auto cells = text::Split(row->sAttributes, '|');
        for (int cell = 0; cell < level; ++cell) {
            const auto entry = text::Split(text::Split(cells[cell], '*')[1], '+');
            bonus[text::Trim(entry[0])] += parse::Float(entry[1]);
        }
    }
    return bonus;
}

class ReliqueBattleTest : public LobbyBattleTest {
protected:
    /// Draws once in each pool, the sweep's all at once, and more single draws while no set is
    /// whole; a set that a draw completes is activated through the window that announces it.
    void DrawUntilASetIsActive() {
        TapWhenFree(WindowID_Main, "TabbarDown/ToggleRelique");
        RunFrames(60);
        const auto draw = [&](const char* pool) {
            TapWhenFree(WindowID_Main, std::string("Draws/") + pool);
            ASSERT_TRUE(AwaitWindow(WindowID_ReliqueDraw)) << pool;
            RunSeconds(14);  // every relique revealed
            if (App_Panel::IsWindowOpened(WindowID_ReliqueSuitChange)) {
                TapWhenFree(WindowID_ReliqueSuitChange, "btnActiveSuit");
                ASSERT_TRUE(RunUntil(
                    [] { return !App_Panel::IsWindowOpened(WindowID_ReliqueSuitChange); }));
            }
            TapWhenFree(WindowID_ReliqueDraw, "btnBack");
            ASSERT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_ReliqueDraw); }));
        };
        for (const char* pool : {"Draw1", "Draw3", "Draw2"}) {
            draw(pool);
            if (HasFatalFailure()) return;
        }
        for (int more = 0; more < 8 && Stored<server::TReliqueRecords>().reptActiveSuit.empty();
             ++more) {
            draw(more % 2 ? "Draw1" : "Draw3");
            if (HasFatalFailure()) return;
        }
    }
};

TEST_F(ReliqueBattleTest, TheNextBattlesHeroHasWhatTheSetAndRelicsGive) {
    EnterLobby([](server::Call& call) {
        PassTutorial(call);
        call.State<TBasic>().nLevel = 4;
        call.State<TBasic>().nVit = 60;
        call.State<TBasic>().nCoins = 20000;
        call.State<TBasic>().nDiamonds = 1000;
    });
    StartFromLobby();
    ASSERT_TRUE(Battle().EntSelf());
    const Strength before = Of(*Battle().EntSelf());
    ASSERT_TRUE(GoHome());

    DrawUntilASetIsActive();
    if (HasFatalFailure()) return;
    const server::TReliqueRecords held = Stored<server::TReliqueRecords>();
    ASSERT_FALSE(held.reptActiveSuit.empty()) << "no set was completed";
    // The draws' coins, counted once.
    EXPECT_EQ(Player_Module::GetModule().nReliqueCoin(), Stored<TBasic>().iReliqueCoin);
    std::map<std::string, float> bonus = Bonus(held);
    ASSERT_GT(bonus["Attack"] + bonus["Attack%"], 0);
    ASSERT_GT(bonus["HPMax"] + bonus["HPMax%"], 0);

    StartFromLobby();
    ASSERT_TRUE(Battle().EntSelf());
    const Strength after = Of(*Battle().EntSelf());
    Picture::Take().Save("relique_battle_hero");
    EXPECT_EQ(after.attackCount, before.attackCount + std::lround(bonus["Attack"]));
    EXPECT_NEAR(after.attackShare, before.attackShare + bonus["Attack%"] / 100, 1e-4);
    EXPECT_EQ(after.healthCount, before.healthCount + std::lround(bonus["HPMax"]));
    EXPECT_NEAR(after.healthShare, before.healthShare + bonus["HPMax%"] / 100, 1e-4);
    EXPECT_NEAR(static_cast<double>(after.attack),
                std::trunc(static_cast<double>(after.attackCount) * (1 + after.attackShare)), 1);
    EXPECT_NEAR(static_cast<double>(after.health),
                std::trunc(static_cast<double>(after.healthCount) * (1 + after.healthShare)), 1);
    EXPECT_GT(after.attack, before.attack);
    EXPECT_GT(after.health, before.health);
}

}  // namespace

// The reliques' walk: a draw in each pool and a draw of all, each relique seen revealed, a suit
// completed and activated through its window, a battle whose hero carries what the reliques and
// the suit's stars give, and all of it kept across a new start of the server and the game.

#include <algorithm>
#include <set>

#include "base/format.h"
#include "base/text.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text/text.h"
#include "features/main/main_panel.h"
#include "features/reliques/relique_module.h"
#include "net/protocol/player.h"
#include "play/bot.h"
#include "play/player.h"
#include "play/shots.h"
#include "server/call.h"
#include "server/features/reliques.h"
#include "support/client/relique_strength.h"

namespace {

/// The level that opens the relique page.
constexpr int kReliqueLevel = 4;
constexpr int kGold = 20000;
constexpr int kGems = 1000;
constexpr int kVitality = 60;
/// Single draws after the first round, while no suit is whole yet.
constexpr int kMoreDraws = 8;
constexpr float kReadingSeconds = 0.8f;

std::string NameOf(int relique) {
    const ReliqueVo* held = Relique_Module::GetSingleReliqueVoData(relique);
    return held && held->Bean ? held->Bean->sName : fmt::format("relique {}", relique);
}

}  // namespace

HeroStrength Player::HeroOfANewBattle() {
    TurnToPage("TabbarDown/ToggleBattle", MainPanel_Control::kBattle);
    StartBattle(Plan::PauseAndLeave);
    CGameBattleMgr& battle = CGameBattleMgr::Instance();
    bot.Await("the battle's hero", [&] {
        bot.Frame();
        return battle.IsRunning() && battle.EntSelf();
    });
    const HeroStrength strength = StrengthOf(*battle.EntSelf());
    if (bot.Pictures()) bot.Pictures()->Take("reliques_battle_hero");
    pilot.LetGo();
    bot.Await("the battle's pause button", [&] {
        if (bot.TryTap(WindowID_Battle, "Button_Pause")) return true;
        bot.Frame();
        return false;
    });
    paused = true;
    bot.Await("the lobby after leaving the battle", [&] {
        if (!AnswerWindows(Plan::PauseAndLeave)) bot.Frame();
        return Bot::IsOpen(WindowID_Main) && !InBattle() &&
               OpenFor(WindowID_Main) >= kReadingSeconds;
    });
    paused = false;
    return strength;
}

void Player::DrawReliques(const std::string& button) {
    const std::string path = "Draws/" + button;
    bot.Await(fmt::format("the relique page's {}", button), [&] {
        if (Bot::IsOpen(WindowID_ReliqueDraw)) return true;
        if (!bot.TryTap(WindowID_Main, path)) bot.Frame();
        return false;
    });
    // Each relique that the server gave is shown in turn; a suit that the draw makes whole is
    // announced over the draw and activated through its window, and one that gains a star is
    // acknowledged.
    std::set<std::string> shown;
    std::set<std::string> given;
    bool activating = false;
    bot.Await(fmt::format("each relique of the {} revealed", button), [&] {
        bot.Frame();
        if (const Ref<SceneObject> name = Bot::Find(WindowID_ReliqueDraw, "txtName"))
            shown.insert(name->GetComponent<Text>()->GetText());
        given.clear();
        for (const GameClient::TNatural& relique :
             Relique_Module::GetCurDrawNaturalData().stNatural)
            given.insert(NameOf(relique.iID));
        if (!Bot::IsOpen(WindowID_ReliqueSuitChange)) {
            activating = false;
        } else if (!activating && OpenFor(WindowID_ReliqueSuitChange) >= kReadingSeconds) {
            if (bot.Pictures()) bot.Pictures()->Take("reliques_suit_change");
            activating = bot.TryTap(WindowID_ReliqueSuitChange, "btnActiveSuit") ||
                         bot.TryTap(WindowID_ReliqueSuitChange, "Close");
        }
        const Ref<SceneObject> again = Bot::Find(WindowID_ReliqueDraw, "btnAgain");
        return again && again->ActiveInHierarchy() && !given.empty() &&
               std::ranges::includes(shown, given) && !Bot::IsOpen(WindowID_ReliqueSuitChange);
    });
    if (bot.Pictures()) bot.Pictures()->Take("reliques_draw");
    bot.Await("the draw window's back button", [&] {
        if (!bot.TryTap(WindowID_ReliqueDraw, "btnBack")) bot.Frame();
        return !Bot::IsOpen(WindowID_ReliqueDraw);
    });
    bot.Seconds(kReadingSeconds);
}

void Player::DrawTheReliques() {
    bot.Restart(0, [&] {
        bot.Server().AsPlayer(uin, [](server::Call& call) {
            GameClient::TBasic& basic = call.State<GameClient::TBasic>();
            basic.nLevel = std::max(basic.nLevel, kReliqueLevel);
            basic.nVit = std::max(basic.nVit, kVitality);
            basic.nCoins = std::max<int64_t>(basic.nCoins, kGold);
            basic.nDiamonds = std::max<int64_t>(basic.nDiamonds, kGems);
        });
    });
    LogIn();
    const auto held = [&] {
        server::TReliqueRecords records;
        bot.Server().AsPlayer(
            uin, [&](server::Call& call) { records = call.State<server::TReliqueRecords>(); });
        return records;
    };
    const HeroStrength before = HeroOfANewBattle();

    // A draw in each pool, the sweep drawing all of its own, then all that the first pool has
    // left; more single draws while no suit is whole.
    TurnToPage("TabbarDown/ToggleRelique", MainPanel_Control::kRelique);
    if (bot.Pictures()) bot.Pictures()->Take("reliques_page");
    for (const char* button : {"Draw1", "Draw2", "Draw3", "BtnDrawAll"}) DrawReliques(button);
    for (int more = 0; more < kMoreDraws && held().reptActiveSuit.empty(); ++more)
        DrawReliques(more % 2 ? "Draw1" : "Draw3");
    bot.Seconds(1);
    const server::TReliqueRecords owned = held();
    if (owned.reptActiveSuit.empty())
        throw BotFailure(fmt::format("no suit was activated after {} draws", 4 + kMoreDraws));
    const auto clientHolds = [&] {
        std::vector<int> active = Relique_Module::GetAllActiveSuitId();
        std::vector<int> expected = owned.reptActiveSuit;
        std::ranges::sort(active);
        std::ranges::sort(expected);
        if (active != expected) return false;
        return std::ranges::all_of(owned.reptNatural, [](const GameClient::TNatural& relique) {
            const ReliqueVo* shown = Relique_Module::GetSingleReliqueVoData(relique.iID);
            return shown && shown->curLv == relique.iLvl && shown->progress == relique.iProgress;
        });
    };
    if (!clientHolds())
        throw BotFailure("the relique page holds other reliques or suits than the server");

    // The next battle's hero carries what the server's reliques and the suit's stars give.
    const HeroStrength after = HeroOfANewBattle();
    const std::vector<std::string> wrong = StrengthMismatches(before, after, ReliqueBonus(owned));
    if (!wrong.empty())
        throw BotFailure(
            fmt::format("the battle's hero after the reliques: {}", text::Join(wrong, "; ")));

    // The server and the game start again: the reliques and the active suit are still there.
    bot.Restart(0, [&] {
        bot.StopServer();
        bot.StartServer();
    });
    LogIn();
    TurnToPage("TabbarDown/ToggleRelique", MainPanel_Control::kRelique);
    bot.Await("the reliques after a new start", [&] {
        bot.Frame();
        return clientHolds();
    });
    const server::TReliqueRecords kept = held();
    if (kept.reptActiveSuit != owned.reptActiveSuit ||
        kept.reptNatural.size() != owned.reptNatural.size())
        throw BotFailure("the server's reliques changed across a new start");
    if (bot.Pictures()) bot.Pictures()->Take("reliques_after_restart");
    fmt::print("reliques: {} owned, suit {} active, attack {} → {}, health {} → {}\n",
               owned.reptNatural.size(), text::Join(owned.reptActiveSuit, ", "), before.attack,
               after.attack, before.health, after.health);
}

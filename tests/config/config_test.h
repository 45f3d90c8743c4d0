/*
 * Gives the configuration tests a game state they can set by hand and short ways to reach the
 * tables. ConfigTest installs one FakeGame as the global GameState, and a test changes its fields
 * between calls to see how the facades react.
 */
#pragma once

#include "config/cdt_mgr.h"
#include "config/game/game_state.h"
#include "config/schema/all_game_cfg.h"
#include "support/client/edit_tables.h"
#include "support/engine_test.h"
#include "support/logged_errors.h"

/// A game whose state the test sets.
struct FakeGame : GameState {
    bool IsChinaChannel() const override { return chinaChannel; }
    int PlayerLevel() const override { return level; }
    int64_t PlayerExp() const override { return exp; }
    int BestChapter() const override { return bestChapter; }
    int BestLayer() const override { return bestLayer; }
    bool NeedsTutorial() const override { return tutorial; }
    int PassSeason() const override { return season; }
    bool IsChapterMode() const override { return activity == 0; }
    int Chapter() const override { return 1; }
    int ChapterLevel() const override { return chapterLevel; }
    int Activity() const override { return activity; }
    std::optional<int> Room() const override { return room; }
    int Revives() const override { return revives; }
    // Overall layer 312 splits into 3 and 12.
    Place SplitLayer(int overall) const override { return {overall / 100, overall % 100}; }
    void AnnounceLanguage() const override { ++announcements; }

    bool chinaChannel = false;
    int level = 1;
    int exp = 0;
    int bestChapter = 1;
    int bestLayer = 0;
    bool tutorial = false;
    int season = 1;
    int chapterLevel = 0;
    int activity = 0;
    std::optional<int> room;
    int revives = 0;
    // Mutable because AnnounceLanguage is const in the interface and still has to count its calls.
    mutable int announcements = 0;
};

class ConfigTest : public EngineTest {
protected:
    // The member `game` is initialised before this body runs, so a complete object is installed.
    ConfigTest() { GameState::Replace(game); }

    // Installs the same FakeGame again, so values a test has set outlast the restart.
    void Restart() {
        RestartEngine();
        GameState::Replace(game);
    }

    static DataTableMgr& Store() { return DataTableMgr::Instance(); }
    static CDTMgr& Facades() { return CDTMgr::Instance(); }

    const std::shared_ptr<FakeGame> game = std::make_shared<FakeGame>();
};

// Keeps the order of the rows. The elements must act like pointers, as table rows do; the plain
// structs of a rept list do not fit.
template <class Rows>
std::vector<int> Ids(const Rows& rows) {
    std::vector<int> ids;
    for (const auto& row : rows) ids.push_back(row->iID);
    return ids;
}

// What the lobby relies on the local server and its tables to keep.

#include "base/parse.h"
#include "base/text.h"
#include "config/schema/all_game_cfg.h"
#include "net/protocol/player.h"
#include "net/protocol/session.h"
#include "server/features/profile.h"
#include "support/client/server_test.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

using LobbyKeepsTest = ServerTest;

constexpr int kChapterRowBase = 100;  // chapter n is row 100 + n
constexpr size_t kGuideTypes = 14;    // the finished-step list has an entry for each guide

/// The rooms of chapter `n`'s own table of layers; 0 for a chapter without one.
size_t ChapterRooms(const QELGameDataConfig::TAllGameCfg& t, int n) {
    switch (n) {
        case 1: return t.reptStage_Level_chapter1.size();
        case 2: return t.reptStage_Level_chapter2.size();
        case 3: return t.reptStage_Level_chapter3.size();
        case 4: return t.reptStage_Level_chapter4.size();
        case 5: return t.reptStage_Level_chapter5.size();
        case 6: return t.reptStage_Level_chapter6.size();
        case 7: return t.reptStage_Level_chapter7.size();
        case 8: return t.reptStage_Level_chapter8.size();
        case 9: return t.reptStage_Level_chapter9.size();
        case 10: return t.reptStage_Level_chapter10.size();
        default: return 0;
    }
}

// The battle page plays a chapter only when its entrance rule reads; the box strip and the
// layer counter assume a box on every chapter's last room and no chapter longer than the first.
TEST_F(LobbyKeepsTest, EveryChapterOpensByLevelAndEndsInABox) {
    AsPlayer([](server::Call& call) {
        const QELGameDataConfig::TAllGameCfg& t = call.Tables();
        ASSERT_GE(t.reptStage_Level_stagechapter.size(), 8u) << "a card for each of 8 chapters";
        const size_t first = ChapterRooms(t, 1);
        for (const auto& chapter : t.reptStage_Level_stagechapter) {
            const int n = chapter.iID - kChapterRowBase;
            const std::vector<std::string> rule = text::Split(chapter.sEntrancelimit, '|');
            ASSERT_EQ(rule.size(), 2u) << n;
            EXPECT_TRUE(parse::TryInt(rule[0]) && parse::TryInt(rule[1])) << n;
            const size_t rooms = ChapterRooms(t, n);
            EXPECT_GT(rooms, 0u) << n;
            EXPECT_LE(rooms, first) << n;
            EXPECT_TRUE(std::ranges::any_of(t.reptBox_ChapterBox,
                                            [&](const auto& box) {
                                                return box.iChapter == chapter.iID &&
                                                       box.iLayer == static_cast<int>(rooms);
                                            }))
                << "no box on the last room of chapter " << n;
        }
        EXPECT_EQ(t.reptRelique_Tab.size(), 4u);
        for (const int hero : {1001, 1002, 1003})
            EXPECT_TRUE(std::ranges::any_of(t.reptCharacter_Char, [&](const auto& row) {
                return row.iID == hero;
            })) << hero;
    });
}

// A re-entry after a lost connection comes with the same token, and the entry always says what
// the lobby opens with.
TEST_F(LobbyKeepsTest, AnEntryRepeatedWithItsTokenFindsTheSameAccount) {
    for (int time = 0; time < 2; ++time) {
        const TEnterGameRsp again = player.Enter(login);
        ASSERT_EQ(again.iRet, 0) << time;
        ASSERT_TRUE(again.stAccountInfo && again.stAccountInfo->stBasic);
        EXPECT_EQ(again.stAccountInfo->uUin, login.uUin);
        EXPECT_EQ(again.stAccountInfo->stBasic->nMaxChapter, 101);
        EXPECT_EQ(again.iStageChapter, 101);
        EXPECT_GT(again.lTimestamp, 0);
        EXPECT_GT(again.lNextCrossDayTime, again.lTimestamp);
        EXPECT_GE(again.reptNewbieFinishedStep.size(), kGuideTypes);
        const auto first = std::ranges::find(again.reptHeroInfo, 1001, &THeroInfo::iRoleID);
        ASSERT_NE(first, again.reptHeroInfo.end());
        EXPECT_TRUE(first->bLock);
    }
    const std::vector<int32_t> steps = Stored<server::TProfileRecord>().reptFinishedStep;
    EXPECT_GE(steps.size(), kGuideTypes);
}

// The client shows the kick-out's notice and closes the connection itself, so the server keeps
// answering on it until then.
TEST_F(LobbyKeepsTest, AKickedOutConnectionIsNotClosedByTheServer) {
    Peer elsewhere(game);
    elsewhere.Enter(elsewhere.LogIn());
    ASSERT_EQ(player.TakePushes(msg::E_SVR_MSG_ID_KICKEDOUT).size(), 1u);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_HELLO, {.lEchoMS = 9}).lEchoMS, 9);
    EXPECT_EQ(player.Enter(player.LogIn("another")).iRet, 0);
}

}  // namespace

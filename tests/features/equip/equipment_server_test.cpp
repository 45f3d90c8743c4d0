/*
 * Drives the server's equipment requests as a logged-in player: appraising, wearing, taking off,
 * upgrading, breaking, melting and marking as seen. Tests prepare state directly through AsPlayer,
 * send requests with Ask, then compare the reply, the stored records and the pushed totals. A worn
 * piece appears both in the piece list, with its slot, and in the hero's own list, while upgrade
 * levels belong to the hero's slot and not to the piece. A new account already wears a bow in slot
 * 1, which the counts and indices below include. Pushes pile up until taken, so tests that check
 * them empty the queue first.
 */
#include "net/protocol/equipment.h"
#include "net/protocol/hero.h"
#include "net/protocol/player.h"
#include "server/features/bag.h"
#include "server/features/equipment.h"
#include "server/features/heroes.h"
#include "server/features/rewards.h"
#include "support/client/server_test.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

constexpr int kHero = 1001;
constexpr int kBow = 1010101;       // "Attack + 30" a level of "Attack + 6"; one bonus column
constexpr int kStormBow = 1010401;  // quality 4: four bonus columns, level 10 to wear
constexpr int kRing = 1050101;      // either ring slot: its slot levels are kept under 48
constexpr int kDust = 30101;        // upgrades
constexpr int kWhetstone = 30102;   // breaks
constexpr int kLens = 30103;        // appraises

class EquipmentServerTest : public ServerTest {
protected:
    // Level 30 and 100000 gold keep limits and prices out of the way until a test lowers them. The
    // bag is replaced whole, and dust has to stay its first row, because one test changes it as
    // reptItem[0].
    EquipmentServerTest() {
        AsPlayer([](server::Call& call) {
            call.State<TBasic>().nLevel = 30;
            call.State<TBasic>().nCoins = 100000;
            call.State<server::TBagRecords>().reptItem = {
                {.iItemId = kDust, .iItemCount = 50, .iItemType = 2},
                {.iItemId = kWhetstone, .iItemCount = 5, .iItemType = 2},
                {.iItemId = kLens, .iItemCount = 5, .iItemType = 2}};
        });
    }

    // Grants one piece and returns its unique id, read from the end of the list, where the newest
    // piece stands. Appraising is the default because an unappraised piece cannot be worn; it
    // draws on the five lenses in the bag.
    std::string Give(int equipId, bool evaluate = true) {
        AsPlayer([&](server::Call& call) { server::GiveEquipment(call, equipId, 1); });
        const std::string uid = Stored<server::TEquipmentRecords>().reptPiece.back().sUniqueID;
        if (evaluate) {
            EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_EVALUATION_EQUIPMENT, {.sUniqID = uid}).iRet, 0);
        }
        return uid;
    }

    int Held(int item) {
        for (const TItemInfo& held : Stored<server::TBagRecords>().reptItem) {
            if (held.iItemId == item) return held.iItemCount;
        }
        return 0;
    }

    // Levels are stored for each hero and slot. A slot without a row comes back as level 0 with no
    // break, so callers need not tell it from one that was never raised.
    TEquipmentGridInfo Slot(int slot) {
        for (const auto& hero : Stored<server::TEquipmentRecords>().reptGrid) {
            for (const auto& grid : hero.reptEquipGridInfo) {
                if (hero.iRoleId == kHero && grid.iPos == slot) return grid;
            }
        }
        return {.iPos = slot};
    }

    // Reads the hero's own list and not the positions in the piece list, so a test that looks at
    // both shows that the two records agree.
    std::vector<TEquipmentItem> Worn() {
        for (const THeroInfo& hero : Stored<server::THeroRecords>().reptHero) {
            if (hero.iRoleID == kHero) return hero.reptEquipmentItem;
        }
        return {};
    }

    /// The items, profile values and pieces that the pushes told of, with the last totals.
    std::map<std::pair<int, int>, int> PushedTotals() {
        // The key pairs the notify type with the id, since an item and a profile value may share a
        // number. A later push overwrites an earlier one. Taking the pushes empties the queue, so
        // a second call tells only of what came in between.
        std::map<std::pair<int, int>, int> totals;
        for (const TDataNotify& push : player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE)) {
            for (const TDataNotifyGroup& group : push.reptDataGroup) {
                for (const TDataNotifyItem& item : group.reptDataItem)
                    totals[{group.eNotifyType, item.iItemID}] = item.iTotalCnt;
            }
        }
        return totals;
    }

    int Wear(const std::string& uid, int slot, int hero = kHero) {
        return player
            .Ask(msg::E_SVR_MSG_ID_SET_EQUIPMENT, {.iRoleID = hero, .sUniqID = uid, .iPos = slot})
            .iRet;
    }

    // For a ring, slot must be the 48 under which its levels are kept, not the slot it is worn in.
    int Upgrade(const std::string& uid, int slot) {
        return player
            .Ask(msg::E_SVR_MSG_ID_UPGRADE_EQUIPMENT,
                 {.iRoleID = kHero, .sUniqID = uid, .iPos = slot})
            .iRet;
    }
};

// The entry of a new account already shows its hero with the plainest bow on, appraised, so that
// the first look at the hero finds a weapon there and the power that it adds.
TEST_F(EquipmentServerTest, ANewAccountsHeroStartsWithItsFirstBowOn) {
    ASSERT_EQ(entry.reptEquipmentItem.size(), 1u);
    const TEquipmentItem& bow = entry.reptEquipmentItem[0];
    EXPECT_EQ(bow.nEquipID, static_cast<uint32_t>(kBow));
    EXPECT_EQ(bow.nLevel, 1u);
    EXPECT_EQ(bow.iPos, 1);
    EXPECT_TRUE(bow.bEvaluation);
    EXPECT_FALSE(bow.bNew);
    // The first of its one bonus column's modifiers, the same for every new player.
    ASSERT_EQ(bow.reptProperties.size(), 1u);
    EXPECT_EQ(bow.reptProperties[0].sPropName, "Attack");
    EXPECT_EQ(bow.reptProperties[0].iPropValue, 4);
    ASSERT_EQ(entry.reptHeroInfo.size(), 1u);
    ASSERT_EQ(entry.reptHeroInfo[0].reptEquipmentItem.size(), 1u);
    // The unique ids must match: the pool and the hero show one and the same piece, not two bows
    // of a kind.
    EXPECT_EQ(entry.reptHeroInfo[0].reptEquipmentItem[0].sUniqueID, bow.sUniqueID);

    // It is the hero's to raise, and no furnace takes it while worn.
    EXPECT_EQ(Upgrade(bow.sUniqueID, 1), 0);
    EXPECT_EQ(player
                  .Ask(msg::E_SVR_MSG_ID_SALE_EQUIPMENT_BATCH,
                       {.reptEquipmentItemID = {{.sUniqueID = bow.sUniqueID}}})
                  .iRet,
              E_SVR_RET_EQUIPMENT_SETUP);

    // A later entry gives no second one.
    Peer again(game);
    EXPECT_EQ(again.Enter(again.LogIn()).reptEquipmentItem.size(), 1u);
}

TEST_F(EquipmentServerTest, APieceIsAppraisedOnceForItsLensAndThenWornAndTakenOff) {
    const std::string uid = Give(kStormBow, false);
    // This one request is sent three times: refused before the appraisal, accepted after it, and
    // refused again once the piece is on.
    const TSetEquipmentReq wear{.iRoleID = kHero, .iEquipID = kStormBow, .sUniqID = uid, .iPos = 1};
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SET_EQUIPMENT, wear).iRet,
              E_SVR_RET_EQUIPMENT_NEED_EVALUATION);

    // Drops whatever was pushed so far, so that the lens total below can come only from the
    // appraisal.
    player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE);
    const TEvaluationEquipmentRsp appraised =
        player.Ask(msg::E_SVR_MSG_ID_EVALUATION_EQUIPMENT, {.iEquipID = kStormBow, .sUniqID = uid});
    ASSERT_EQ(appraised.iRet, 0);
    ASSERT_TRUE(appraised.stEquipmentItem.has_value());
    EXPECT_TRUE(appraised.stEquipmentItem->bEvaluation);
    EXPECT_EQ(appraised.stEquipmentItem->reptProperties.size(), 4u);
    EXPECT_FALSE(appraised.stEquipmentItem->sPrefixName.empty());
    EXPECT_EQ((PushedTotals()[{NotifyType_Item, kLens}]), 4);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_EVALUATION_EQUIPMENT, {.sUniqID = uid}).iRet,
              E_SVR_RET_EQUIPMENT_DUPLICATE_EVALUATION);
    // Five lenses less one for the appraisal that worked; the refused second try took none.
    EXPECT_EQ(Held(kLens), 4);

    // A slot that the piece does not fit, then its own.
    EXPECT_EQ(Wear(uid, 2), E_SVR_RET_EQUIPMENT_GRID_POS_ERR);
    const TSetEquipmentRsp worn = player.Ask(msg::E_SVR_MSG_ID_SET_EQUIPMENT, wear);
    EXPECT_EQ(worn.iRet, 0);
    EXPECT_EQ(worn.iPos, 1);
    // One piece and not two, because slot 1 held the first bow and wearing this one took it off.
    ASSERT_EQ(Worn().size(), 1u);
    EXPECT_EQ(Worn()[0].reptProperties.size(), 4u);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SET_EQUIPMENT, wear).iRet, E_SVR_RET_EQUIPMENT_SETUP);

    // Entering again finds it in the pool and on the hero, beside the first bow that it replaced.
    Peer again(game);
    const TEnterGameRsp entered = again.Enter(again.LogIn());
    ASSERT_EQ(entered.reptEquipmentItem.size(), 2u);
    // Position 0 means not worn: the replaced bow stays in the pool.
    EXPECT_EQ(entered.reptEquipmentItem[0].iPos, 0);
    EXPECT_EQ(entered.reptEquipmentItem[1].sUniqueID, uid);
    EXPECT_EQ(entered.reptEquipmentItem[1].iPos, 1);
    EXPECT_EQ(entered.iSmeltLvl, 1);

    // Taking off names the hero, the kind and the slot, without a unique id.
    EXPECT_EQ(again
                  .Ask(msg::E_SVR_MSG_ID_CANCEL_EQUIPMENT,
                       {.iRoleID = kHero, .iEquipID = kStormBow, .iPos = 1})
                  .iRet,
              0);
    EXPECT_TRUE(Worn().empty());
    // Index 1 is the storm bow, behind the first bow. Its position must return to 0 here as well
    // as the piece leaving the hero's list.
    EXPECT_EQ(Stored<server::TEquipmentRecords>().reptPiece.at(1).iPos, 0);
    EXPECT_EQ(again
                  .Ask(msg::E_SVR_MSG_ID_CANCEL_EQUIPMENT,
                       {.iRoleID = kHero, .iEquipID = kStormBow, .iPos = 1})
                  .iRet,
              E_SVR_RET_NO_EQUIPIN_GRID);
}

TEST_F(EquipmentServerTest, WearingWhatAPlayerCannotIsRefused) {
    // The piece is granted and appraised at level 30; only then does the level drop to 9, one
    // below the 10 that this bow needs.
    const std::string uid = Give(kStormBow);
    AsPlayer([](server::Call& call) { call.State<TBasic>().nLevel = 9; });
    EXPECT_EQ(Wear(uid, 1), E_SVR_RET_EQUIPMENT_REQUIRE_MORE_USERLEVEL);
    // The level is still too low here, so this code also shows that the hero is checked before the
    // level.
    EXPECT_EQ(Wear(uid, 1, 1003), E_SVR_RET_EQUIPMENT_ROLE_ERR);
    EXPECT_EQ(Wear("eq0-9", 1), E_SVR_RET_EQUIPMENT_NOT_EXIST);
    ASSERT_EQ(Worn().size(), 1u);
    // The first bow is still on, so none of the three refusals touched the slot.
    EXPECT_NE(Worn()[0].sUniqueID, uid);
}

TEST_F(EquipmentServerTest, ARingGoesInEitherSlotAndANewOneReplacesTheWornOne) {
    const std::string left = Give(kRing);
    const std::string right = Give(kRing);
    const std::string spare = Give(kRing);
    // The third ring goes to slot 16, where left is already worn, and takes its place.
    for (const auto& [uid, slot] :
         {std::pair{left, 16}, std::pair{right, 32}, std::pair{spare, 16}}) {
        EXPECT_EQ(Wear(uid, slot), 0);
    }
    std::vector<std::string> worn;
    // Slot 1 holds the first bow, which is no ring. The comparison below depends on the order of
    // the hero's list: right keeps its place and spare comes after it.
    for (const TEquipmentItem& piece : Worn())
        if (piece.iPos != 1) worn.push_back(piece.sUniqueID);
    EXPECT_EQ(worn, (std::vector<std::string>{right, spare}));

    // The ring's slot level is its kind's, 48, whichever slot it is in.
    EXPECT_EQ(Upgrade(spare, 16), E_SVR_RET_EQUIPMENT_GRID_POS_ERR);
    EXPECT_EQ(Upgrade(spare, 48), 0);
    EXPECT_EQ(Slot(48).nLevel, 1);
    // The replaced ring is no longer worn, so its kind's slot is not its to raise.
    EXPECT_EQ(Upgrade(left, 48), E_SVR_RET_NO_EQUIPIN_GRID);
}

TEST_F(EquipmentServerTest, AnUpgradePaysGoldAndDustAndBreaksComeEveryTenLevels) {
    const std::string uid = Give(kBow);
    ASSERT_EQ(Wear(uid, 1), 0);
    player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE);

    const TUpgradeEquipmentRsp first = player.Ask(msg::E_SVR_MSG_ID_UPGRADE_EQUIPMENT,
                                                  {.iRoleID = kHero, .sUniqID = uid, .iPos = 1});
    ASSERT_EQ(first.iRet, 0);
    EXPECT_EQ(first.stGridInfo->nLevel, 1);
    ASSERT_EQ(first.stEquipmentItem->reptUpProperties.size(), 1u);
    EXPECT_EQ(first.stEquipmentItem->reptUpProperties[0].sPropName, "Attack");
    // The slot is at level 1, so the bow's "Attack + 6" a level counts once.
    EXPECT_EQ(first.stEquipmentItem->reptUpProperties[0].iPropValue, 6);
    // Level 0 of the weapon's slot, at the factor 9: 1.018 × 1024 × 9 ÷ 90, floored, times 10.
    auto totals = PushedTotals();
    // The product is 104.24, floored to 104, and times 10 that makes 1040. Flooring after the
    // multiplication would give 1042 instead. Appraising and wearing the bow took no gold, or this
    // total would be lower.
    EXPECT_EQ((totals[{NotifyType_Profile, NotifySubType_Coin}]), 100000 - 1040);
    EXPECT_EQ((totals[{NotifyType_Item, kDust}]), 49);

    // The first upgrade left the slot at 1, and these nine bring it to 10, where the next is
    // refused until the slot is broken.
    for (int level = 1; level < 10; ++level) ASSERT_EQ(Upgrade(uid, 1), 0);
    EXPECT_EQ(Upgrade(uid, 1), E_SVR_RET_EQUIPMENT_NEED_BREAK);
    const TBreakEquipmentRsp broken = player.Ask(msg::E_SVR_MSG_ID_BREAK_EQUIPMENT,
                                                 {.iRoleID = kHero, .sUniqID = uid, .iPos = 1});
    ASSERT_EQ(broken.iRet, 0);
    EXPECT_EQ(broken.stGridInfo->nBreakLvl, 10);
    EXPECT_EQ(Held(kWhetstone), 4);
    // nBreakLvl is now 10, equal to the slot's level, so a second break at the same level is
    // refused.
    EXPECT_EQ(
        player.Ask(msg::E_SVR_MSG_ID_BREAK_EQUIPMENT, {.iRoleID = kHero, .sUniqID = uid, .iPos = 1})
            .iRet,
        E_SVR_RET_EQUIPMENT_HAS_BREAKED);
    EXPECT_EQ(Upgrade(uid, 1), 0);

    // The slot never passes the player's level.
    AsPlayer([](server::Call& call) { call.State<TBasic>().nLevel = 11; });
    // The upgrade after the break brought the slot to 11, now the player's level too. Being equal
    // is enough to refuse the next step.
    EXPECT_EQ(Upgrade(uid, 1), E_SVR_RET_UPGRADE_EQUIP_LVL_LIMIT);
    EXPECT_EQ(Slot(1).nLevel, 11);
}

TEST_F(EquipmentServerTest, AStepThePlayerCannotPayForChangesNothing) {
    const std::string uid = Give(kBow);
    ASSERT_EQ(Wear(uid, 1), 0);
    player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE);
    struct Case {
        int gold, dust, code;
    };
    // Each case lacks one thing only: 1000 gold is below the 1040 of the first step with dust to
    // spare, and the second case has the gold but no dust.
    for (const Case& c : {Case{1000, 50, E_SVR_RET_GOLD_NOT_ENOUGH},
                          Case{100000, 0, E_SVR_RET_BAG_ITEM_NOT_ENOUGH}}) {
        AsPlayer([&](server::Call& call) {
            call.State<TBasic>().nCoins = c.gold;
            // Row 0 is the dust that the constructor put first. Its count is set while the row
            // stays, so the second case meets a row with 0 in it and not a missing row.
            call.State<server::TBagRecords>().reptItem[0].iItemCount = c.dust;
        });
        EXPECT_EQ(Upgrade(uid, 1), c.code);
        EXPECT_EQ(Stored<TBasic>().nCoins, static_cast<uint32_t>(c.gold));
        EXPECT_EQ(Held(kDust), c.dust);
        EXPECT_EQ(Slot(1).nLevel, 0);
        // The queue was emptied before the loop, so this also shows that the edits through
        // AsPlayer push no totals of their own.
        EXPECT_TRUE(PushedTotals().empty());
    }
}

TEST_F(EquipmentServerTest, MeltingGivesGoldMaterialsAndSmelterExperienceForSparePiecesOnly) {
    const std::string worn = Worn().at(0).sUniqueID;  // the first bow
    const std::string a = Give(kBow, false);
    const std::string b = Give(kStormBow, false);

    EXPECT_EQ(player
                  .Ask(msg::E_SVR_MSG_ID_SALE_EQUIPMENT_BATCH,
                       {.reptEquipmentItemID = {{.sUniqueID = worn}}})
                  .iRet,
              E_SVR_RET_EQUIPMENT_SETUP);
    // Naming one piece twice refuses the whole batch: a is not melted even once, and all three
    // pieces remain.
    EXPECT_EQ(player
                  .Ask(msg::E_SVR_MSG_ID_SALE_EQUIPMENT_BATCH,
                       {.reptEquipmentItemID = {{.sUniqueID = a}, {.sUniqueID = a}}})
                  .iRet,
              E_SVR_RET_EQUIPMENT_NOT_EXIST);
    EXPECT_EQ(Stored<server::TEquipmentRecords>().reptPiece.size(), 3u);

    player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE);
    const TSaleEquipmentBatchRsp melted =
        player.Ask(msg::E_SVR_MSG_ID_SALE_EQUIPMENT_BATCH,
                   {.reptEquipmentItemID = {{.sUniqueID = a}, {.sUniqueID = b}}});
    ASSERT_EQ(melted.iRet, 0);
    // 100 + 800 gold, 2 + 10 dust and a lens; 10 + 80 experience passes the first level's 50.
    std::map<int, int> gained;
    for (const TItemInfo& item : melted.reptItemInfo) gained[item.iItemId] = item.iItemCount;
    // Id 1 carries the gold in this reply, listed beside the materials.
    EXPECT_EQ(gained, (std::map<int, int>{{1, 900}, {kDust, 12}, {kLens, 1}}));
    EXPECT_EQ(melted.iSmeltLvl, 2);
    // The two pieces give 90 experience; the 50 of the first level are used up and 40 carry over
    // into level 2.
    EXPECT_EQ(melted.iSmeltExp, 40);
    const auto totals = PushedTotals();
    // The reply lists what was gained, while the pushes carry the new totals: 50 dust held and 12
    // gained make 62.
    EXPECT_EQ(totals.at({NotifyType_Item, kDust}), 50 + 12);
    EXPECT_EQ(totals.at({NotifyType_Profile, NotifySubType_Coin}), 100000 + 900);
    // The removal is found under the kind's id and not the unique id, so two melted pieces of one
    // kind would share one key in this map.
    EXPECT_TRUE(totals.contains({NotifyType_EquipmentDel, kStormBow}));
    ASSERT_EQ(Stored<server::TEquipmentRecords>().reptPiece.size(), 1u);
    EXPECT_EQ(Stored<server::TEquipmentRecords>().reptPiece[0].sUniqueID, worn);
}

TEST_F(EquipmentServerTest, NewPiecesArriveByPushAndAreSeenOnce) {
    AsPlayer([](server::Call& call) {
        // A count of 2 makes two separate pieces, each with its own unique id, and not one entry
        // with a count.
        server::Give(
            call, {{.iItemId = kBow, .iItemCount = 2, .iItemType = E_SERVER_ITEM_TYPE_EQUIPMENT}});
    });
    // After the first bow, which the hero wears and which is not new.
    const auto pieces = Stored<server::TEquipmentRecords>().reptPiece;
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_FALSE(pieces[0].bNew);
    EXPECT_NE(pieces[1].sUniqueID, pieces[2].sUniqueID);
    EXPECT_TRUE(pieces[1].bNew);

    // The second id belongs to no piece of this player. It is left out of the answer, which is why
    // one entry is expected for two asked, and it does not stop the first from being marked.
    const TResetEquipmentStateRsp seen =
        player.Ask(msg::E_SVR_MSG_ID_RESET_EQUIPMENT_STATE,
                   {.reptEquipID = {{.sUniqID = pieces[1].sUniqueID}, {.sUniqID = "eq0-99"}}});
    ASSERT_EQ(seen.reptEquipID.size(), 1u);
    EXPECT_FALSE(Stored<server::TEquipmentRecords>().reptPiece[1].bNew);
    // Both pieces are of the same kind, but the mark goes by unique id, so the one that was not
    // named stays new.
    EXPECT_TRUE(Stored<server::TEquipmentRecords>().reptPiece[2].bNew);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_QUERY_EQUIPMENT).reptEquipmentItem.size(), 3u);
}

}  // namespace

/*
 * Checks what the bag holds after updates, server messages and a logout. Items are written through
 * the module's reference or a simulated message and read back through its static getters, which
 * look at the same bag.
 */
#include <gtest/gtest.h>

#include "features/heroes/bag_item_module.h"
#include "features/social/account_reset.h"
#include "support/client/network_test.h"

using namespace GameClient;

namespace {

class BagItemTest : public NetworkTest {
protected:
    BagItem_Module& bag = BagItem_Module::GetModule();
};

TEST_F(BagItemTest, EntriesBelowOnePieceLeaveTheBag) {
    bag.UpdateItems({{.iItemId = 300, .iItemCount = 1}, {.iItemId = 201, .iItemCount = 2}});
    // Item 300 is not named here and keeps its count, since an update merges into the bag and does
    // not replace it.
    bag.UpdateItems({{.iItemId = 201, .iItemCount = 0}, {.iItemId = 202, .iItemCount = -1}});
    EXPECT_EQ(BagItem_Module::GetItemCount(300), 1);
    EXPECT_EQ(BagItem_Module::GetItemCount(201), 0);
    EXPECT_FALSE(BagItem_Module::GetItem(202));
    bag.UpdateItems({{.iItemId = 201, .iItemCount = 3}});
    EXPECT_EQ(BagItem_Module::GetItemCount(201), 3);

    // The timed record of an id wins over the plain one.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GET_ITEM_INFO,
                                 {.vecItemInfo = {{.iItemId = 203, .iItemCount = 1}},
                                  .vecTimedItemInfo = {{.iItemId = 203, .iItemCount = 4}}});
    // The counts are not added up, which would give 5.
    EXPECT_EQ(BagItem_Module::GetItemCount(203), 4);
}

TEST_F(BagItemTest, DetachedItemsNeedARow) {
    EXPECT_FALSE(BagItem_Module::GenerateItem(999999, 5));
    const Ptr<BagItem_Module::Item> item = BagItem_Module::GenerateItem(300, 2);
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->Bean());
    // The generated item stands alone: making two of it leaves the bag's own count at zero.
    EXPECT_EQ(BagItem_Module::GetItemCount(300), 0);
}

TEST_F(BagItemTest, LogoutEmptiesTheBag) {
    bag.UpdateItems({{.iItemId = 300, .iItemCount = 1}});
    AccountReset::Run();
    EXPECT_EQ(BagItem_Module::GetItemCount(300), 0);
}

}  // namespace

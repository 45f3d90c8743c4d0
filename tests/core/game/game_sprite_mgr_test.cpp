/*
 * Looks up sprites that exist and ones that don't, and checks which requests fall back to the coin
 * and which return nothing.
 */
#include "core/game/game_sprite_mgr.h"
#include "support/client/core_test.h"
#include "support/logged_errors.h"

namespace {

using Sprites = CoreTest;

TEST_F(Sprites, AnUnknownCurrencyIsLoggedAndShowsTheCoinAndNoKindHasNoAtlas) {
    const Ptr<Sprite> coin = CGameSpriteMgr::GetUICommonCurrency(WalletEnum::Gold);
    ASSERT_TRUE(coin);
    EXPECT_EQ(CGameSpriteMgr::GetUICommonCurrency(WalletEnum::Reborn), coin);
    ExpectLoggedError("GetUICommonCurrency[Reborn] is not in ConstString.PropPath");
    // The name is the same in both lookups, so the empty result is due to the kind None alone.
    EXPECT_FALSE(CGameSpriteMgr::GetSprite(ItemAtlasType::None, "icon_coin"));
    EXPECT_EQ(CGameSpriteMgr::GetSprite(ItemAtlasType::Common, "icon_coin"), coin);
    // A portrait of the current hero, while no battle has one.
    EXPECT_FALSE(CGameSpriteMgr::GetLihui("|1"));
}

}  // namespace

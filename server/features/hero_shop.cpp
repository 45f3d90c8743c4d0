// Heroes for sale: a hero bought in the shop joins the player's heroes once its rule's condition
// is met. The shop takes the price first, so a refusal here gives the price back.

#include "net/protocol/item.h"
#include "server/features/hero_roster.h"
#include "server/features/rewards.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;

void GiveHero(Call& call, int heroId, int count) {
    const auto& row = RequireHeroRow(call, heroId);
    // A rule that can't be read sets no condition.
    Require(HeroRuleWay(row.sCondi) == 0 || MeetsHeroCondition(call, row.sCondi),
            E_SVR_RET_ROLE_LOCK);
    for (int hero = 0; hero < count; ++hero) AddHero(call, heroId);
}

const bool registered[] = {
    GiveKind(E_SERVER_ITEM_TYPE_HERO, GiveHero),
};

}  // namespace
}  // namespace server

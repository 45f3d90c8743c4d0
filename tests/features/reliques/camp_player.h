#pragma once

#include "net/protocol/player.h"
#include "server/call.h"
#include "support/client/client_test.h"

/// The camp's window tests, whose accounts all start from one player.
class CampClientTest : public ClientTest {
protected:
    using ClientTest::ClientTest;

    /// Past the tutorial at level 12, where the camp and the relics are open, with 20,000 gold and
    /// 500 gems to spend there.
    static void MakeCampPlayer(server::Call& call) {
        PassTutorial(call);
        GameClient::TBasic& basic = call.State<GameClient::TBasic>();
        basic.nLevel = 12;
        basic.nCoins = 20000;
        basic.nDiamonds = 500;
    }
};

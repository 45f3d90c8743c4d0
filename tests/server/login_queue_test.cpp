#include <gtest/gtest.h>

#include "server/game.h"
#include "support/client/server_test.h"

using namespace std::chrono_literals;
using namespace GameClient;
using namespace RouterClient;

namespace {

/// Hands out the hashes and the timers for a test to run, on a clock of its own.
class ManualErrands final : public server::Errands {
public:
    using Time = std::chrono::steady_clock::time_point;

    void Offload(std::function<void()> work, std::function<void()> done) override {
        jobs.push_back({std::move(work), std::move(done)});
    }
    void At(Time time, std::function<void()> task) override {
        timers.push_back({time, std::move(task)});
    }
    Time Now() const override { return now; }

    /// Runs the hashes handed out, and those handed out as the workers come free, up to `most`,
    /// and hears of each in turn; how many there were.
    size_t Work(size_t most = SIZE_MAX) {
        size_t ran = 0;
        for (; ran < most && !jobs.empty(); ++ran) {
            const Job job = std::move(jobs.front());
            jobs.erase(jobs.begin());
            job.work();
            job.done();
        }
        return ran;
    }

    void Advance(std::chrono::milliseconds span) {
        now += span;
        auto due =
            std::ranges::partition(timers, [&](const Timer& timer) { return timer.time > now; });
        std::vector<Timer> ringing(due.begin(), due.end());
        timers.erase(due.begin(), due.end());
        for (const Timer& timer : ringing) timer.task();
    }

private:
    struct Job {
        std::function<void()> work, done;
    };
    struct Timer {
        Time time;
        std::function<void()> task;
    };

    Time now{1h};
    std::vector<Job> jobs;
    std::vector<Timer> timers;
};

/// One connection, from an address that others may share.
struct Client {
    explicit Client(const std::string& peer) {
        session->peer = peer;
        session->send = [this](const TSCPackage& envelope) { replies.push_back(envelope); };
        session->resume = [this] { ++resumed; };
    }

    /// Whether the reply came at once.
    bool LogIn(server::Game& game, const std::string& name, const std::string& password,
               int type = E_LOGIN_TYPE_USERNAME) {
        const TPlatLoginReq request{.iLoginType = type, .sUserID = name, .sPasswd = password};
        return game.Handle(session, {.iMsgID = msg::E_SVR_MSG_ID_PLAT_LOGIN.number,
                                     .sMsgBody = wire::Encode(request)});
    }

    /// The code of each reply since the last call.
    std::vector<int> Codes() {
        std::vector<int> codes;
        for (const TSCPackage& reply : std::exchange(replies, {})) {
            codes.push_back(wire::Decode<TPlatLoginRsp>(*reply.sMsgBody).iRet);
        }
        return codes;
    }

    std::shared_ptr<server::Session> session = std::make_shared<server::Session>();
    std::vector<TSCPackage> replies;
    int resumed = 0;
};

class LoginQueueTest : public testing::Test {
protected:
    static server::Options Options() {
        server::Options options = TestServerOptions(std::make_shared<SimulatedClock>());
        options.accountConnectionDelays = {
            .freeFailures = 1, .firstDelay = 1000ms, .longestDelay = 4000ms};
        options.connectionDelays = {.freeFailures = 100};
        // The clients of a loopback server, all of one address, that log in at once.
        options.maxWaitingChecksPerPeer = options.maxWaitingChecks;
        return options;
    }

    void SetUp() override {
        Client owner("10.0.0.1");
        EXPECT_FALSE(owner.LogIn(game, "victim", "right", E_LOGIN_TYPE_DEVICE));
        errands.Work();
        EXPECT_EQ(owner.Codes(), std::vector{int{E_SVR_RET_SUCC}});
    }

    ManualErrands errands;
    server::Game game{Options(), &errands};
};

TEST_F(LoginQueueTest, EachWrongPasswordMakesTheNextGuessWaitLongerAndNoOneElse) {
    Client guesser("10.0.0.9");
    Client player("10.0.0.2");
    for (const auto wait : {0ms, 1000ms, 2000ms, 4000ms, 4000ms}) {
        EXPECT_FALSE(guesser.LogIn(game, "victim", "guess"));
        if (wait > 0ms) {
            errands.Advance(wait - 1ms);
            EXPECT_EQ(errands.Work(), 0u) << wait.count();
            // Meanwhile another account is served at once.
            EXPECT_FALSE(player.LogIn(game, "player", "own", E_LOGIN_TYPE_DEVICE));
            EXPECT_EQ(errands.Work(), 1u);
            EXPECT_EQ(player.Codes(), std::vector{int{E_SVR_RET_SUCC}});
            errands.Advance(1ms);
        }
        EXPECT_EQ(errands.Work(), 1u) << wait.count();
        EXPECT_EQ(guesser.Codes(), std::vector{int{E_SVR_RET_PASSWD_ERROR}});
    }
    EXPECT_EQ(guesser.resumed, 5);

    // The owner, over a connection of its own, is served at once, and the guesser still waits.
    Client owner("10.0.0.1");
    EXPECT_FALSE(owner.LogIn(game, "victim", "right"));
    EXPECT_EQ(errands.Work(), 1u);
    EXPECT_EQ(owner.Codes(), std::vector{int{E_SVR_RET_SUCC}});
    EXPECT_FALSE(guesser.LogIn(game, "victim", "guess"));
    EXPECT_EQ(errands.Work(), 0u);
    errands.Advance(4000ms);
    EXPECT_EQ(errands.Work(), 1u);
}

TEST_F(LoginQueueTest, GuessesOverManyConnectionsWaitEachForItsOwnAndNeverForTheOwner) {
    std::vector<std::unique_ptr<Client>> guessers;
    for (int index = 0; index < 3; ++index) {
        guessers.push_back(std::make_unique<Client>("10.0.0.9"));
        EXPECT_FALSE(guessers.back()->LogIn(game, "victim", "guess"));
    }
    EXPECT_EQ(errands.Work(), 3u);
    for (const auto& guesser : guessers) {
        EXPECT_EQ(guesser->Codes(), std::vector{int{E_SVR_RET_PASSWD_ERROR}});
        EXPECT_FALSE(guesser->LogIn(game, "victim", "guess"));
    }
    EXPECT_EQ(errands.Work(), 0u);

    Client owner("10.0.0.1");
    EXPECT_FALSE(owner.LogIn(game, "victim", "right"));
    EXPECT_EQ(errands.Work(), 1u);
    EXPECT_EQ(owner.Codes(), std::vector{int{E_SVR_RET_SUCC}});
    // The owner's login has cleared nothing of theirs.
    errands.Advance(1000ms);
    EXPECT_EQ(errands.Work(), 3u);
    for (const auto& guesser : guessers)
        EXPECT_EQ(guesser->Codes(), std::vector{int{E_SVR_RET_PASSWD_ERROR}});
}

// Thirty connections that guess one account's password hold its owner up only for the hashes
// already under way: those that have failed wait behind a connection that has not, where the
// owner's hash once queued behind one of each of theirs.
TEST_F(LoginQueueTest, AConnectionThatHasNotFailedGoesBeforeThoseThatHave) {
    std::vector<std::unique_ptr<Client>> guessers;
    for (int index = 0; index < 30; ++index) {
        guessers.push_back(std::make_unique<Client>("127.0.0.1"));
        EXPECT_FALSE(guessers.back()->LogIn(game, "victim", "guess"));
    }
    EXPECT_EQ(errands.Work(), 30u);
    for (const auto& guesser : guessers) {
        EXPECT_EQ(guesser->Codes(), std::vector{int{E_SVR_RET_PASSWD_ERROR}});
        EXPECT_FALSE(guesser->LogIn(game, "victim", "guess"));
    }
    errands.Advance(1000ms);

    Client owner("127.0.0.1");
    EXPECT_FALSE(owner.LogIn(game, "victim", "right"));
    // Both workers had a guess in hand; the next free one takes the owner's.
    EXPECT_EQ(errands.Work(3), 3u);
    EXPECT_EQ(owner.Codes(), std::vector{int{E_SVR_RET_SUCC}});
    EXPECT_EQ(errands.Work(), 28u);
    for (const auto& guesser : guessers)
        EXPECT_EQ(guesser->Codes(), std::vector{int{E_SVR_RET_PASSWD_ERROR}});
}

// On a loopback server every client comes from 127.0.0.1: one's guesses neither hold up nor
// slow another's login, and the workers take the checks of all of them at once.
TEST(LoginQueue, ClientsOfOneAddressAreThrottledApart) {
    server::Options options = TestServerOptions(std::make_shared<SimulatedClock>());
    options.accountConnectionDelays = {
        .freeFailures = 1, .firstDelay = 1000ms, .longestDelay = 4000ms};
    options.connectionDelays = {.freeFailures = 2, .firstDelay = 1000ms, .longestDelay = 4000ms};
    ManualErrands errands;
    server::Game game(options, &errands);
    constexpr char kLoopback[] = "127.0.0.1";
    Client player(kLoopback);
    std::vector<std::unique_ptr<Client>> guessers;
    for (int index = 0; index < 3; ++index) {
        guessers.push_back(std::make_unique<Client>(kLoopback));
        const std::string own = "own " + std::to_string(index);
        EXPECT_FALSE(guessers.back()->LogIn(game, own, "right", E_LOGIN_TYPE_DEVICE));
    }
    EXPECT_FALSE(player.LogIn(game, "player", "right", E_LOGIN_TYPE_DEVICE));
    EXPECT_EQ(errands.Work(), 4u);
    EXPECT_EQ(player.Codes(), std::vector{int{E_SVR_RET_SUCC}});

    // Each guesser fails at another's account until its own connection is slowed down.
    for (int round = 0; round < 4; ++round) {
        for (size_t index = 0; index < guessers.size(); ++index) {
            const std::string other = "own " + std::to_string((index + 1) % guessers.size());
            EXPECT_FALSE(guessers[index]->LogIn(game, other, "guess"));
        }
        errands.Advance(4000ms);
        EXPECT_EQ(errands.Work(), guessers.size()) << round;
    }
    // A guesser's next try waits out its connection's delay; the player behind it in the queue
    // is served at once.
    for (const auto& guesser : guessers) guesser->Codes();
    EXPECT_FALSE(guessers[0]->LogIn(game, "player", "guess"));
    EXPECT_FALSE(player.LogIn(game, "player", "right"));
    EXPECT_EQ(errands.Work(), 1u);
    EXPECT_EQ(player.Codes(), std::vector{int{E_SVR_RET_SUCC}});
    EXPECT_TRUE(guessers[0]->Codes().empty());
    errands.Advance(4000ms);
    EXPECT_EQ(errands.Work(), 1u);
    EXPECT_EQ(guessers[0]->Codes(), std::vector{int{E_SVR_RET_PASSWD_ERROR}});
}

TEST_F(LoginQueueTest, AGuestRegisteredAfterItsHashKeepsTheNameAndPasswordItWasGiven) {
    Client guest("10.0.0.3");
    EXPECT_FALSE(game.Handle(
        guest.session,
        {.iMsgID = msg::E_SVR_MSG_ID_PLAT_REGISTRY.number,
         .sMsgBody = wire::Encode(TPlatRegistryReq{.iLoginType = E_LOGIN_TYPE_QUICK})}));
    errands.Work();
    const auto made = wire::Decode<TPlatRegistryRsp>(*guest.replies.at(0).sMsgBody);
    ASSERT_EQ(made.iRet, E_SVR_RET_SUCC);
    guest.replies.clear();

    EXPECT_FALSE(guest.LogIn(game, made.sUserID, made.sPasswd, E_LOGIN_TYPE_QUICK));
    errands.Work();
    EXPECT_EQ(guest.Codes(), std::vector{int{E_SVR_RET_SUCC}});
}

}  // namespace

// A guesser who opens a new connection for every guess starts each with a clean connection. Its
// addresses' failures put its guesses behind the owner's, and however many it sends at once, the
// checks that wait stay few: those of the address with the most waiting give way to another's.
// Two hundred and fifty-six such guessers kept the owner waiting 8 s, and at the cap of
// connections his waiting login was closed to make room for them.
TEST(LoginQueue, GuessersOnNewConnectionsNeitherHoldUpNorCrowdOutTheOwner) {
    server::Options options = TestServerOptions(std::make_shared<SimulatedClock>());
    options.maxWaitingChecks = 8;
    ManualErrands errands;
    server::Game game(options, &errands);
    Client first("10.0.0.1");
    EXPECT_FALSE(first.LogIn(game, "victim", "right", E_LOGIN_TYPE_DEVICE));
    errands.Work();

    std::vector<std::unique_ptr<Client>> guessers;
    const auto guess = [&](const char* address) {
        guessers.push_back(std::make_unique<Client>(address));
        return guessers.back()->LogIn(game, "victim", "guess");
    };
    for (int round = 0; round < 2; ++round) {
        for (const char* address : {"10.0.0.8", "10.0.0.9"}) EXPECT_FALSE(guess(address));
    }
    EXPECT_EQ(errands.Work(), 4u);
    // Two go to the workers and eight wait; one more from an address as busy is turned away.
    for (int round = 0; round < 5; ++round) {
        for (const char* address : {"10.0.0.8", "10.0.0.9"}) EXPECT_FALSE(guess(address));
    }
    EXPECT_TRUE(guess("10.0.0.9"));
    EXPECT_EQ(guessers.back()->Codes(), std::vector{int{E_SVR_RET_LOGIN_OVERLOAD}});

    // The owner's login takes the place of the newest guess from the busiest address, and goes
    // next, since its address has not failed.
    Client owner("10.0.0.1");
    EXPECT_FALSE(owner.LogIn(game, "victim", "right"));
    const auto turnedAway = std::ranges::count_if(guessers, [](const auto& guesser) {
        return guesser->Codes() == std::vector{int{E_SVR_RET_LOGIN_OVERLOAD}} &&
               guesser->resumed == 1;
    });
    EXPECT_EQ(turnedAway, 1);
    EXPECT_EQ(errands.Work(3), 3u);
    EXPECT_EQ(owner.Codes(), std::vector{int{E_SVR_RET_SUCC}});
    // The rest are checked as any wrong password is.
    EXPECT_EQ(errands.Work(), 7u);
}

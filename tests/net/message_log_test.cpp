// What the session log keeps of the traffic with the local server.

#include "core/log/diagnostic.h"
#include "core/log/session_log.h"
#include "core/storage/file_utils.h"
#include "core/storage/little_endian.h"
#include "net/codec/msg_encoder.h"
#include "net/login_identity.h"
#include "net/protocol/router/envelope.h"
#include "net/protocol/session.h"
#include "support/client/network_test.h"

using namespace GameClient;
using namespace RouterClient;
using testing::ElementsAre;
using WGame::MsgEnDeCode::MsgEncoder::encodeRequest;

namespace {

class MessageLog : public NetworkTest {
protected:
    MessageLog() { Diagnostic::OpenSession(); }

    static std::string Bytes() {
        return RoDurir::FileUtils::ReadAll(RoDurir::SessionLog::Instance().CurrentFilePath());
    }

    /// The payloads of the records with that tag.
    static std::vector<std::string> Payloads(std::string_view tag) {
        std::vector<std::string> payloads;
        const std::string bytes = Bytes();
        for (std::string_view unread = bytes; !unread.empty();) {
            const auto take = [&](size_t length) {
                std::string field(unread.substr(0, length));
                unread.remove_prefix(field.size());
                return field;
            };
            const std::string recordTag = take(little_endian::Take<uint8_t>(unread));
            take(little_endian::Take<uint8_t>(unread));
            std::string payload = take(little_endian::Take<uint16_t>(unread));
            if (recordTag == tag) payloads.push_back(std::move(payload));
        }
        return payloads;
    }

    /// The bodies of the recorded envelopes of that message, in order.
    template <class Envelope>
    static std::vector<std::string> Bodies(std::string_view tag, const MsgId& id) {
        std::vector<std::string> bodies;
        for (const std::string& payload : Payloads(tag)) {
            const auto envelope = wire::Decode<Envelope>(payload);
            if (envelope.iMsgID == id.number) bodies.push_back(envelope.sMsgBody.value_or("-"));
        }
        return bodies;
    }
};

TEST_F(MessageLog, KeepsEveryEnvelopeButNoPasswordOrToken) {
    const TEnterGameRsp entry = LogInAndEnter();
    const auto profileId = msg::E_SVR_MSG_ID_QUERY_USER_BASE_INFO;
    const TQueryUserBaseInfoRsp profile = Ask(profileId);
    const std::string token = LoginIdentity::Instance().LoginRsp()->stTokenInfo->strAccessToken;
    ASSERT_FALSE(token.empty());

    EXPECT_EQ(Bytes().find("open sesame"), std::string::npos);
    EXPECT_EQ(Bytes().find(token), std::string::npos);
    EXPECT_THAT(Bodies<TCSPackage>("s_1", msg::E_SVR_MSG_ID_PLAT_LOGIN), ElementsAre(""));
    EXPECT_THAT(Bodies<TSCPackage>("r_1", msg::E_SVR_MSG_ID_PLAT_LOGIN), ElementsAre(""));
    EXPECT_THAT(Bodies<TCSPackage>("s_1", msg::E_SVR_MSG_ENTER_GAME), ElementsAre(""));

    EXPECT_THAT(Bodies<TSCPackage>("r_1", msg::E_SVR_MSG_ENTER_GAME),
                ElementsAre(wire::Encode(entry)));
    EXPECT_THAT(Bodies<TSCPackage>("r_1", profileId), ElementsAre(wire::Encode(profile)));
    const std::string profileRequest =
        encodeRequest(wire::Encode(TQueryUserBaseInfoReq{}), profileId.name).value();
    EXPECT_EQ(std::ranges::count(Payloads("s_1"), profileRequest), 1);
}

}  // namespace

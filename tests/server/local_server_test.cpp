#include "server/local_server.h"

#include "net/protocol/frame.h"
#include "support/client/server_test.h"
#include "support/hex.h"
#include "support/raw_socket.h"

using namespace RouterClient;

namespace {

std::string HelloFrame(const std::string& body) {
    return frame::Request(
        wire::Encode(TCSPackage{.iMsgID = msg::E_SVR_MSG_ID_HELLO.number, .sMsgBody = body}));
}

int ReadHelloSequence(const RawSocket& socket) {
    const int length = frame::ReadLength(socket.Read(frame::kLengthSize));
    const auto envelope = wire::Decode<TSCPackage>(socket.Read(length - frame::kLengthSize));
    return wire::Decode<THelloRsp>(*envelope.sMsgBody).iSeq;
}

class LocalServerTest : public testing::Test {
protected:
    server::LocalServer server{TestServerOptions(std::make_shared<SimulatedClock>())};
};

TEST_F(LocalServerTest, AnswersFramesHoweverTheyAreCut) {
    const RawSocket socket = RawSocket::Connect(server.Port());
    const std::string one = HelloFrame(wire::Encode(THelloReq{.iSeq = 1}));
    const std::string two = HelloFrame(wire::Encode(THelloReq{.iSeq = 2}));
    for (const size_t cut : {1, 4, 12}) {
        socket.Write(one + two.substr(0, cut));
        EXPECT_EQ(ReadHelloSequence(socket), 1);
        socket.Write(two.substr(cut));
        EXPECT_EQ(ReadHelloSequence(socket), 2);
    }
}

TEST_F(LocalServerTest, AMalformedFrameClosesOnlyItsOwnConnection) {
    const RawSocket bystander = RawSocket::Connect(server.Port());
    const std::string frames[] = {
        FromHex("80000000"),           FromHex("00000009"),
        FromHex("00080001"),           FromHex("0000000a 6f6b 00000000"),
        frame::Request(FromHex("ff")), HelloFrame(FromHex("0a01")),
    };
    for (const std::string& bytes : frames) {
        const RawSocket offender = RawSocket::Connect(server.Port());
        offender.Write(bytes);
        EXPECT_EQ(offender.Read(1), "") << ToHex(bytes);
    }
    bystander.Write(HelloFrame(wire::Encode(THelloReq{.iSeq = 3})));
    EXPECT_EQ(ReadHelloSequence(bystander), 3);
}

TEST_F(LocalServerTest, RefusesAPortThatIsTaken) {
    EXPECT_ANY_THROW(server::LocalServer({.port = server.Port()}));
}

}  // namespace

#include <cstdio>
#include <random>
#include <sstream>

#include "base/build_paths.h"
#include "net/protocol/message_ids.h"
#include "net/protocol/protobuf_msg_id.h"
#include "schema_catalog.h"
#include "support/hex.h"

using namespace GameClient;

namespace {

template <class T>
std::string Recode(std::string_view bytes) {
    return wire::Encode(wire::Decode<T>(bytes));
}

const std::map<std::string, std::string (*)(std::string_view)> kRecoders = {
#define RECODER(Type) {Type::kTypeName, Recode<Type>},
    FOR_EACH_SCHEMA_MESSAGE(RECODER)
#undef RECODER
};

std::string ProtocSamples() {
    const std::string command = "/usr/bin/python3 -B '" + build_paths::SourceDir() +
                                "/tests/net/protocol/protoc_samples.py'";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    for (int next = std::fgetc(pipe); next != EOF; next = std::fgetc(pipe)) {
        output += static_cast<char>(next);
    }
    EXPECT_EQ(pclose(pipe), 0);
    return output;
}

TEST(Contracts, EveryTypeAgreesWithProtoc) {
    std::istringstream lines(ProtocSamples());
    size_t checked = 0;
    for (std::string name, full, defaults;
         std::getline(lines, name, ':') && std::getline(lines, full, ':') &&
         std::getline(lines, defaults);
         ++checked) {
        const auto recode = kRecoders.at(name);
        EXPECT_EQ(ToHex(recode(FromHex(full))), full) << name;
        const char* required = name == TReadMailReq::kTypeName ? "0800" : "";
        EXPECT_EQ(ToHex(recode(FromHex(defaults))), required) << name;
    }
    EXPECT_EQ(checked, kRecoders.size());
}

TEST(Contracts, WritesWhatDiffersFromTheDeclaredDefault) {
    const std::pair<std::string, const char*> cases[] = {
        {wire::Encode(TGetHeroInfoReq{.iRoleID = 1}), ""},
        {wire::Encode(TGetHeroInfoReq{.iRoleID = 0}), "0800"},
        {wire::Encode(TChooseEventOptionReq{.iChooseOption = -1}), ""},
        {wire::Encode(TChooseEventOptionReq{.iChooseOption = -2}), "20feffffffffffffffff01"},
        {wire::Encode(TOpenBoxReq{.eBoxType = EN_BOX_TYPE_SILVER}), ""},
        {wire::Encode(TProperty{.iPropValue = 1.5f}), "150000c03f"},
        {wire::Encode(TDailyFundGetReq{.reptDay = {0, 3}}), "08000803"},
        {wire::Encode(TPlatLoginReq{.stTokenInfo = RouterClient::TTokenInfo{}}), "3a00"},
        {wire::Encode(RouterClient::TSCPackage{.sMsgBody = ""}), "2200"},
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(ToHex(bytes), expected);

    EXPECT_THROW(wire::Encode(TOpenBoxReq{.eBoxType = EN_BOX_TYPE(9)}), wire::Error);
}

TEST(Contracts, ReadsPackedListsAndSkipsUnknownFields) {
    const auto request =
        wire::Decode<TDailyFundGetReq>(FromHex("0801 7a0178 0a03029601 7d00000000"));
    EXPECT_THAT(request.reptDay, testing::ElementsAre(1, 2, 150));
}

TEST(Contracts, AnAbsentMessageThrowsWhenGoneThrough) {
    const auto reply = wire::Decode<TPlatLoginRsp>("");
    EXPECT_FALSE(reply.stTokenInfo);
    EXPECT_THROW((void)reply.stTokenInfo->strAccessToken, std::bad_optional_access);
}

TEST(Contracts, MalformedBytesFailTheWholeMessage) {
    const char* cases[] = {
        "08",                        // cut after the key
        "08ffffffffffffffffffff01",  // a number of eleven bytes
        "0d00000000",                // a number in the wrong form
        "1001",                      // a number where a message belongs
        "12ffffffff07",              // a length beyond the end
        "12020880",                  // cut inside a nested message
        "1809",                      // an unlisted enumeration value
        "0000",                      // tag 0
    };
    for (const char* hex : cases) {
        EXPECT_THROW(wire::Decode<TOpenBoxRsp>(FromHex(hex)), wire::Error) << hex;
    }
    EXPECT_THROW(wire::Decode<TDailyFundGetReq>(FromHex("0a0180")), wire::Error);
}

TEST(Contracts, DamagedMessagesDecodeOrThrowAndNothingElse) {
    const std::string sound = wire::Encode(TEnterGameRsp{
        .reptHeroInfo = {{.reptEquipmentItem = {{.reptProperties = {{"Attack", 2}}}}}},
        .reptAvailableBox = {101005}});
    std::mt19937 random(1);
    int refused = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string damaged = sound;
        damaged[random() % damaged.size()] = static_cast<char>(random());
        try {
            wire::Decode<TEnterGameRsp>(damaged);
        } catch (const wire::Error&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
}

/// No contract holds itself, so the limit on nesting needs a type of its own.
struct Endless {
    static constexpr const char* kTypeName = "Endless";
    std::vector<Endless> inner;

    void Read(wire::Reader& in) {
        while (in.Next()) in.Read(inner);
    }
};

TEST(Contracts, RefusesEndlessNesting) {
    std::string bytes;
    for (int depth = 0; depth < 100; ++depth) {
        wire::Writer outer;
        outer.Write(1, bytes);
        bytes = outer.Take();
    }
    EXPECT_THROW(wire::Decode<Endless>(bytes), wire::Error);
}

TEST(Contracts, RefusesWhatWouldDecodePastItsLimits) {
    using Hero = decltype(TEnterGameRsp::reptHeroInfo)::value_type;
    const auto heroes = [](size_t count) {
        return wire::Encode(TEnterGameRsp{.reptHeroInfo = std::vector<Hero>(count)});
    };
    using Piece = decltype(Hero::reptEquipmentItem)::value_type;
    using Property = decltype(Piece::reptProperties)::value_type;
    // Nested entries and texts count too.
    const std::string attack = wire::Encode(TEnterGameRsp{
        .reptHeroInfo = {{.reptEquipmentItem = {{.reptProperties = {{"Attack", 2}}}}}}});
    const size_t attackSize = sizeof(Hero) + sizeof(Piece) + sizeof(Property) + 6;
    struct Case {
        std::string bytes;
        wire::Limits limits;
        bool refused;
    };
    const Case cases[] = {
        {heroes(10), {.listEntries = 10}, false},
        {heroes(11), {.listEntries = 10}, true},
        {wire::Encode(TEnterGameRsp{.reptAvailableBox = std::vector(11, 1)}),
         {.listEntries = 10},
         true},
        {heroes(2), {.bytes = 2 * sizeof(Hero)}, false},
        {heroes(3), {.bytes = 2 * sizeof(Hero)}, true},
        {attack, {.bytes = attackSize}, false},
        {attack, {.bytes = attackSize - 1}, true},
    };
    for (const auto& [bytes, limits, refused] : cases) {
        if (refused) {
            EXPECT_THROW(wire::Decode<TEnterGameRsp>(bytes, limits), wire::Error) << bytes.size();
        } else {
            EXPECT_NO_THROW(wire::Decode<TEnterGameRsp>(bytes, limits)) << bytes.size();
        }
    }
}

TEST(MessageTable, MapsEveryNameToOneNumberAndBack) {
    EXPECT_EQ(ProtobufMsgID::MsgEnumID().size(), 145);
    for (const auto& [name, number] : ProtobufMsgID::MsgEnumID()) {
        EXPECT_EQ(ProtobufMsgID::MsgIDEnum().at(number), name);
    }
    EXPECT_EQ(msg::E_SVR_MSG_ID_ANTI_AUTHENTICATION2.number, 120201);
}

TEST(MessageTable, DecodesABodyAsTheContractOfItsName) {
    const std::any hero =
        ProtobufMsgID::DecodeProtoBuf("E_SVR_MSG_ID_GET_HERO_INFO", FromHex("1007"));
    EXPECT_EQ(std::any_cast<TGetRoleInfoRsp>(hero).iCurHeroID, 7);
    EXPECT_FALSE(ProtobufMsgID::DecodeProtoBuf("E_SVR_MSG_ID_GET_NICK", "").has_value());
}

}  // namespace

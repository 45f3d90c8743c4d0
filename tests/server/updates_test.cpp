// What the local server offers the update chain: the files that its updates folder's index names,
// by the addresses of its HTTP host, and nothing that lies outside the folder.

#include <filesystem>

#include "core/storage/crypto.h"
#include "core/storage/file_utils.h"
#include "net/protocol/update.h"
#include "support/client/server_test.h"
#include "support/temp_folder.h"

using namespace GameClient;
namespace fs = std::filesystem;

namespace {

// Ends in a slash because the expected addresses below are this text with an index path put
// straight after it. The tests compare it as text and fetch nothing from it.
constexpr char kAddress[] = "http://127.0.0.1:9/updates/";

class ServerUpdates : public testing::Test {
protected:
    ServerUpdates() {
        fs::create_directories(updates + "tables");
        fs::create_directories(updates + "pkg");
        RoDurir::FileUtils::WriteAll(updates + "tables/all_table_data.zip", "the tables");
        RoDurir::FileUtils::WriteAll(updates + "pkg/game.zip", "the game");
        // A real file just beside the updates folder, so that when a name leading to it is
        // refused, the reason is where it lies and not that it is absent.
        RoDurir::FileUtils::WriteAll(folder.Path() + "/outside.zip", "not offered");
        // The server fills in {url} without doubling the slash: the address ends in one and "/res"
        // begins with one, yet the text expected below has "updates/res".
        RoDurir::FileUtils::WriteAll(updates + "ResUpdate.cfg", "FullResPkgUrl={url}/res/full.zip");
    }

    /// The server of an index with these lines.
    server::Game& Serving(const std::string& index) {
        RoDurir::FileUtils::WriteAll(updates + "update.ini", index);
        server::Options options = TestServerOptions(std::make_shared<SimulatedClock>());
        options.updatesDir = updates;
        options.updatesUrl = kAddress;
        // Destroys the server of an earlier call, and with it whatever the reference returned then
        // pointed to. The loops below therefore make their Peer inside the body, where it is gone
        // before the next index is served.
        game.emplace(std::move(options));
        return *game;
    }

    // Eight upper-case hex digits, padded with zeros, because the replies' checksums are compared
    // as strings.
    static std::string Crc(std::string_view bytes) {
        return fmt::format("{:08X}", crypto::Crc32(bytes));
    }

    // The order of these members matters: the path is built from the folder, and the server,
    // declared last, is destroyed before the folder that it serves from.
    const TempFolder folder;
    const std::string updates = folder.Path() + "/updates/";
    std::optional<server::Game> game;
};

TEST_F(ServerUpdates, OfferTheTablesAndTheResourceConfigurationByTheirAddresses) {
    Peer peer(
        Serving("tablesFile = tables/all_table_data.zip\ntablesCrc = 1A2B\n"
                "resourceConfig = ResUpdate.cfg\n"));
    const TBFileUpdateRsp tables = peer.Ask(msg::E_SVR_MSG_ID_RES_DOWNLOAD2);
    ASSERT_EQ(tables.reptResFileData.size(), 1u);
    EXPECT_EQ(tables.reptResFileData[0].iResType, E_RES_TYPE_DATA);
    EXPECT_EQ(tables.reptResFileData[0].sUrl, std::string(kAddress) + "tables/all_table_data.zip");
    // Passed on as the index writes it, though it is not the checksum of this file. The one
    // counted from the zip's bytes travels apart, in sZipCRC.
    EXPECT_EQ(tables.reptResFileData[0].sCRC, "1A2B");
    EXPECT_EQ(tables.reptResFileData[0].sZipCRC, Crc("the tables"));
    EXPECT_EQ(tables.reptResFileData[0].iFileSize, 10);

    // The configuration names its packages on the host, and is sent only to a client without it.
    const std::string text = "FullResPkgUrl=http://127.0.0.1:9/updates/res/full.zip";
    const TBFileUpdateRsp offered = peer.Ask(msg::E_SVR_MSG_ID_RES_DOWNLOAD);
    ASSERT_EQ(offered.reptResFileData.size(), 1u);
    EXPECT_EQ(offered.reptResFileData[0].iResType, E_DES_TYPE_DESC);
    // Checksum and size are those of the text with {url} filled in, not of the file on disk.
    EXPECT_EQ(offered.reptResFileData[0].sCRC, Crc(text));
    EXPECT_EQ(offered.reptResFileData[0].iFileSize, static_cast<int>(text.size()));
    // The client writes its checksum in lower case here, while the server sends upper case, so the
    // match must not depend on the case of the letters.
    const TBFileUpdateRsp same =
        peer.Ask(msg::E_SVR_MSG_ID_RES_DOWNLOAD,
                 {.reptFileData = {{.sFileName = "ResUpdate.cfg",
                                    .sCRC = fmt::format("{:x}", crypto::Crc32(text))}}});
    EXPECT_EQ(same.iResult, E_RES_DOWNLOAD_RET_HASH_SAME);
    EXPECT_TRUE(same.reptResFileData.empty());
}

TEST_F(ServerUpdates, OfferANewerPackageOnlyToAnOlderClient) {
    struct Case {
        std::string client, force;
        int flag;
    };
    // Against 1.2.0 only 1.0.1 is older, so only there does the force setting choose the flag. An
    // equal or newer client gets no update even when force is true.
    const Case cases[] = {
        {"1.0.1", "false", E_CLIENT_VERSION_UPDATE_TYPE_OPTION},
        {"1.0.1", "true", E_CLIENT_VERSION_UPDATE_TYPE_FORCE},
        {"1.2.0", "true", E_CLIENT_VERSION_UPDATE_TYPE_NO},
        {"2.0.0", "true", E_CLIENT_VERSION_UPDATE_TYPE_NO},
    };
    for (const Case& c : cases) {
        Peer peer(Serving("packageVersion = 1.2.0\npackageFile = pkg/game.zip\npackageForce = " +
                          c.force + "\npackageNotes = New rooms\n"));
        const TPkgVerConfigRsp reply =
            peer.Ask(msg::E_SVR_MSG_ID_PKG_VER_UPDATE, {.sCltVersion = c.client});
        EXPECT_EQ(reply.iUpdateFlag, c.flag) << c.client << " " << c.force;
        EXPECT_EQ(reply.sNewestCltVersion, "1.2.0");
        if (c.flag == E_CLIENT_VERSION_UPDATE_TYPE_NO) continue;
        EXPECT_EQ(reply.sUpdateURL, std::string(kAddress) + "pkg/game.zip");
        EXPECT_EQ(reply.sClientPkgCRC, Crc("the game"));
        EXPECT_EQ(reply.iClientPkgSize, 8);
        EXPECT_EQ(reply.sPkgUpdateInfo, "New rooms");
    }
}

TEST_F(ServerUpdates, NameNothingOutsideTheirFolder) {
    // Three ways out: climbing at once, an absolute path, and climbing after a folder that exists.
    // In the last, the first ".." only returns from tables to the updates folder and the second
    // leaves it.
    for (const std::string& name : {std::string("../outside.zip"), folder.Path() + "/outside.zip",
                                    std::string("tables/../../outside.zip")}) {
        // Version 9.0.0 is newer than the client's 1.0.1, so the "no update" expected below can
        // only come from the refused package name.
        Peer peer(Serving("tablesFile = " + name + "\ntablesCrc = 1\npackageVersion = 9.0.0\n" +
                          "packageFile = " + name + "\nresourceConfig = " + name + "\n"));
        EXPECT_TRUE(peer.Ask(msg::E_SVR_MSG_ID_RES_DOWNLOAD2).reptResFileData.empty()) << name;
        EXPECT_EQ(peer.Ask(msg::E_SVR_MSG_ID_PKG_VER_UPDATE, {.sCltVersion = "1.0.1"}).iUpdateFlag,
                  E_CLIENT_VERSION_UPDATE_TYPE_NO)
            << name;
        const TBFileUpdateRsp resources = peer.Ask(msg::E_SVR_MSG_ID_RES_DOWNLOAD);
        // A refused configuration is answered as if the client already had it, with an empty list.
        EXPECT_EQ(resources.iResult, E_RES_DOWNLOAD_RET_HASH_SAME) << name;
        EXPECT_TRUE(resources.reptResFileData.empty()) << name;
    }
}

}  // namespace

/*
 * Checks what reaches the disk: enciphered preferences with the key that seals them, plain file
 * helpers, zip extraction and removal lists. The preference tests write through SaveLocalData and
 * then look underneath, at the raw preferences, the key file or the secret service, often after a
 * Restart that forces everything to be read again. The Files tests build small archives and lists
 * in the test's own folder. Most of them feed in something damaged, oversized or pointing
 * elsewhere, then check both the error's text and that nothing was left behind.
 */
#include <fmt/format.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "core/env/settings.h"
#include "core/framework/frame_config.h"
#include "core/storage/cipher_secret.h"
#include "core/storage/file_util.h"
#include "core/storage/file_utils.h"
#include "core/storage/save_local_data.h"
#include "core/storage/zip_archive.h"
#include "engine/device/preferences.h"
#include "support/client/core_test.h"
#include "support/client/zip_bombs.h"
#include "support/recordings.h"

namespace {

namespace fs = std::filesystem;
using namespace RoDurir;
using testing::ElementsAre;

using StoredPreferences = CoreTest;

TEST_F(StoredPreferences, AreStoredAsOtherToolsWouldEncipherThem) {
    Settings::Instance().cipherKey = "0123456789abcdefghijklmnopqrstuv";
    Settings::Instance().cipherIv = "AAECAwQFBgcICQoLDA0ODxAR";
    // An empty value is stored as it is. Both other results are 24 Base64 characters with two of
    // padding, thus 16 bytes, so a value that fills a block exactly gains no second one.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"-12", "WI0wbPzSjXi2wi00xkxWBg=="},
        {"exactly 16 bytes", "DATpl2UoY2Z//1tPtQG8+w=="}};
    for (const auto& [value, stored] : cases) {
        SaveLocalData::SetString("abc", value);
        // The preference's name is stored as a digest too: this is the MD5 of "abc".
        EXPECT_EQ(Preferences::Instance().GetString("900150983cd24fb0d6963f7d28e17f72"), stored);
        EXPECT_EQ(SaveLocalData::GetString("abc", "default"), value);
    }
}

TEST_F(StoredPreferences, SurviveARestartUnderTheInstallationsPrivateKey) {
    // Too large for 32 bits, so a cut to int on the way would show.
    SaveLocalData::SetLong("long", -5'000'000'000);
    SaveLocalData::SetBool("bool", false);
    SaveLocalData::SetString("word", "TRUE");
    SaveLocalDataMgr::Instance().gametime.value = 7;
    SaveLocalDataMgr::Instance().gametime.flush();
    // Assigned but not flushed, so the restart loses the 8 and brings back the 7.
    SaveLocalDataMgr::Instance().gametime.value = 8;
    // The first answer is stored, which is why the same question with another path still gets
    // "first" after the restart.
    EXPECT_EQ(FrameConfig::GetPath("first", "folder"), "first");

    Restart();
    EXPECT_EQ(SaveLocalData::GetLong("long"), -5'000'000'000);
    EXPECT_FALSE(SaveLocalData::GetBool("bool", true));
    EXPECT_TRUE(SaveLocalData::GetBool("word"));
    // The default stands in for a missing value only. A text that is there but is no number reads
    // as 0, not 5.
    EXPECT_EQ(SaveLocalData::GetInt("word", 5), 0);
    EXPECT_EQ(SaveLocalData::GetInt("missing", 5), 5);
    EXPECT_EQ(SaveLocalDataMgr::Instance().gametime.value, 7);
    EXPECT_EQ(FrameConfig::GetPath("second", "folder"), "first");
    EXPECT_EQ(fs::status(In(CipherSecret::kFileName)).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(StoredPreferences, TheKeyIsKeptByTheSecretServiceWhereOneRuns) {
    // Switched on before the first value is stored, so that the key goes to the service from the
    // outset and no file is made.
    secrets->runs = true;
    SaveLocalData::SetString("word", "kept");
    Restart();
    EXPECT_EQ(SaveLocalData::GetString("word"), "kept");
    EXPECT_FALSE(fs::exists(In(CipherSecret::kFileName)));
    ASSERT_EQ(secrets->kept.size(), 1u);
    EXPECT_EQ(secrets->kept.begin()->first, In(CipherSecret::kFileName));
    EXPECT_EQ(secrets->kept.begin()->second.size(), 32 + 1 + 24 + 1);  // as the file holds it
}

TEST_F(StoredPreferences, AKeyFileMovesIntoTheSecretServiceOnceOneRuns) {
    SaveLocalData::SetString("word", "moved");
    // Read before the restart, because moving the key removes its file. The service must then hold
    // the very same text, or old values could no longer be deciphered.
    const std::string file = RoDurir::FileUtil::FsReadAllText(In(CipherSecret::kFileName));
    secrets->runs = true;
    Restart();
    EXPECT_EQ(SaveLocalData::GetString("word"), "moved");
    EXPECT_FALSE(fs::exists(In(CipherSecret::kFileName)));
    EXPECT_EQ(secrets->kept[In(CipherSecret::kFileName)], file);

    // A damaged key loses what it sealed, and a new one takes its place.
    secrets->kept.begin()->second = "damaged";
    Restart();
    EXPECT_NE(SaveLocalData::GetString("word"), "moved");
    EXPECT_THAT(TakeLoggedErrors(),
                testing::Contains(testing::HasSubstr("the secret service's key is damaged")));
    EXPECT_NE(secrets->kept.begin()->second, "damaged");
}

TEST_F(StoredPreferences, ADamagedValueReadsAsItsDefaultAndIsLeftAlone) {
    // The damaged text is written under the hashed name directly, past the enciphering. Besides
    // texts that aren't proper Base64, there is one of 5 bytes, too short for a cipher block.
    const std::string hash = SaveLocalData::GetHash("CurLang");
    for (const std::string damaged : {"not Base64!!", "c2hvcnQ=", "====", "QQ=A"}) {
        Preferences::Instance().SetString(hash, damaged);
        EXPECT_EQ(SaveLocalData::GetInt("CurLang", 10), 10);
        EXPECT_EQ(Preferences::Instance().GetString(hash), damaged);
        // One error per read, which names the setting but must not repeat the stored text.
        EXPECT_THAT(TakeLoggedErrors(),
                    ElementsAre(testing::AllOf(testing::HasSubstr("CurLang"),
                                               testing::Not(testing::HasSubstr(damaged)))));
    }
}

/// More than any test's archive unpacks to.
constexpr uint64_t kRoomy = 1 << 30;

class Files : public CoreTest {
protected:
    // Makes the folders that the name asks for, replaces a file already there and returns the full
    // path, ready to hand to the code under test.
    std::string Write(const std::string& name, std::string_view bytes) {
        fs::create_directories(fs::path(In(name)).parent_path());
        FileUtils::WriteAll(In(name), bytes);
        return In(name);
    }

    // Each call overwrites the same archive.zip, so only the latest archive can be used. Each
    // entry holds the 4 bytes "data".
    std::string Zip(std::initializer_list<std::string> names) {
        ZipWriter archive;
        for (const std::string& name : names) archive.Add(name, "data");
        return Write("archive.zip", archive.Finish());
    }
};

TEST_F(Files, DigestsMatchTheirStandardsAndRangesAreClamped) {
    // These nine digits are the customary check input for CRC-32, whose result is CBF43926.
    const std::string path = Write("digits", "123456789");
    EXPECT_EQ(FileUtils::getCRCString(path), "CBF43926");
    EXPECT_EQ(FileUtils::getMD5(path), "25F9E794323B453885F5181F1B624D0B");
    EXPECT_EQ(FileUtils::getCRCString(In("missing")), "00000000");

    uint32_t crc = 0;
    // A start of -5 is moved to 0 and the length of 1024 is cut to the 9 bytes there are, so the
    // result is that of the whole file.
    EXPECT_EQ(FileUtils::TryGetCRC(path, crc, -5, 1024), 9);
    EXPECT_EQ(crc, 0xCBF43926);
    EXPECT_EQ(FileUtils::TryGetCRC(Write("framed", "<123456789>"), crc, 1, 9), 9);
    EXPECT_EQ(crc, 0xCBF43926);
    // A range that starts at the end reads nothing, and it must also reset the sum left over from
    // the call before.
    EXPECT_EQ(FileUtils::TryGetCRC(path, crc, 9, 1), 0);
    EXPECT_EQ(crc, 0U);
}

TEST_F(Files, WritingLeavesExactlyTheNewBytesOrReportsItsFailure) {
    const std::string path = Write("file", "0123456789");
    // The new text is shorter than the old, so a write that didn't truncate would leave
    // "abc3456789".
    FileUtil::WriteAllBytes(path, "abc");
    EXPECT_EQ(FileUtils::getDataFromFile(path), "abc");
    EXPECT_THROW(FileUtils::Move(Write("other", ""), path), std::runtime_error);
    // Saving no data is not the same as saving an empty text: the file then reads back as nullopt.
    EXPECT_TRUE(FileUtils::SaveFile(path, std::nullopt));
    EXPECT_EQ(FileUtils::getDataFromFile(path), std::nullopt);

    // The device opens normally and fails on writing, so success may be reported only after the
    // bytes have really gone out.
    EXPECT_FALSE(FileUtils::SaveFile("/dev/full", "abc"));
    ExpectLoggedError("/dev/full");
}

TEST_F(Files, BinaryValuesReadBackUntilTheFileEnds) {
    std::stringstream stream;
    const std::string longText(300, 'x');
    FileUtil::BwWrite(stream, 0x01020304);
    FileUtil::BwWrite(stream, longText);
    // The integer goes out lowest byte first. The text's length follows in groups of 7 bits: 300 =
    // 2 * 128 + 44, so first 44 + 128 = 0xAC, since more follows, and then 2.
    EXPECT_EQ(stream.str().substr(0, 7), "\x04\x03\x02\x01\xAC\x02x");
    EXPECT_EQ(FileUtil::BrReadInt32(stream), 0x01020304);
    EXPECT_EQ(FileUtil::BrReadString(stream), longText);
    // At the end the result is -1, which could also be a stored value, so only the logged error
    // tells the two apart.
    EXPECT_EQ(FileUtil::BrReadInt32(stream), -1);
    ExpectLoggedError("FileUtil BrReadInt32:");
}

TEST_F(Files, AZipWithAnEntryOutsideItsFolderWritesNothingAndNamesIt) {
    // The ways out are a parent step, one hidden behind a subfolder, an absolute path and a
    // neighbour. The neighbour's path begins with the same characters as the target folder, so
    // comparing bare prefixes would let it through.
    for (const std::string& name : {std::string("../escaped"), std::string("a/../../escaped"),
                                    In("escaped"), std::string("../out-too/escaped")}) {
        try {
            // The good entry comes first, so finding it unwritten afterwards shows that all names
            // are checked before anything is extracted.
            FileUtils::ExtractZipFile(Zip({"sub/kept", name}), In("out"), kRoomy);
            ADD_FAILURE() << name;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(name));
        }
        EXPECT_FALSE(fs::exists(In("escaped")) || fs::exists(In("out-too"))) << name;
        EXPECT_FALSE(fs::exists(In("out/sub/kept"))) << name;
    }
    FileUtils::ExtractZipFile(Zip({"sub/kept"}), In("out"), kRoomy);
    EXPECT_EQ(FileUtils::ReadAll(In("out/sub/kept")), "data");
}

TEST_F(Files, AnExtractionWritesEveryEntryExactlyAndTheLaterOfTwoOfOneName) {
    // More entries than the extraction has writers, in folders, and two that end up of one name.
    ZipWriter archive(ZipWriter::kBestLevel);
    std::vector<std::pair<std::string, std::string>> entries;
    // Sizes climb from 0 to 12,000 bytes, so the first entry is empty, and three folders share the
    // thirteen.
    for (int i = 0; i < 13; ++i) {
        entries.emplace_back(
            fmt::format("set{}/entry{:02}", i % 3, i),
            std::string(static_cast<size_t>(1000 * i), static_cast<char>('a' + i)));
    }
    // The fixed seed gives the same noise in each run, and with it the same archive.
    std::mt19937 random(7);
    std::string noise(20000, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    entries.emplace_back("set1/noise", noise);  // stored as it stands, since it packs no smaller
    entries.emplace_back("set0/twin_B", "the earlier twin");
    entries.emplace_back("set0/twin_A", "the later twin");
    for (const auto& [name, bytes] : entries) archive.Add(name, bytes);
    std::string bytes = archive.Finish();
    // Renames the earlier twin in the finished archive, in its header and in the directory at the
    // end alike. Offset 5 is the letter after "twin_", the name keeps its length so no position
    // shifts, and the loop ends when no match is left.
    for (size_t at; (at = bytes.find("twin_B")) != std::string::npos;) bytes[at + 5] = 'A';
    const std::string path = Write("archive.zip", bytes);

    FileUtils::ExtractZipFile(path, In("out"), kRoomy);
    for (const auto& [name, content] : entries) {
        // Both twins are listed under their first names, so they are left to the check below the
        // loop.
        if (name.find("twin") == std::string::npos) {
            EXPECT_EQ(FileUtils::ReadAll(In("out/" + name)), content) << name;
        }
    }
    EXPECT_EQ(FileUtils::ReadAll(In("out/set0/twin_A")), "the later twin");

    // A damaged entry fails the whole extraction, whichever writer meets it.
    const size_t noiseAt = bytes.find(noise.substr(10000, 32));
    ASSERT_NE(noiseAt, std::string::npos);
    // The noise is stored unpacked, so its bytes can be found in the archive. Changing one in the
    // middle hits the content and no header, which leaves it to the checksum to notice.
    bytes[noiseAt] ^= 0x55;
    EXPECT_THROW(FileUtils::ExtractZipFile(Write("damaged.zip", bytes), In("again"), kRoomy),
                 std::runtime_error);
}

TEST_F(Files, AnExtractionWritesNoMoreThanItsEntriesDeclareNorThanItsBound) {
    constexpr size_t kInflated = 4 << 20;
    const std::string bomb = ZipBomb("data.bytes", kInflated);
    const uint64_t bound = FileUtils::UnpackedBound(bomb.size());
    // The bound is 32 bytes for each byte of archive, as 1000 and 32000 show below. The 4 MiB
    // therefore count as too much only while the archive weighs under 131,072 bytes.
    ASSERT_LT(bound, kInflated) << "the archive weighs " << bomb.size();
    EXPECT_EQ(FileUtils::UnpackedBound(1000), 32000U);
    struct Case {
        std::string archive;
        uint64_t most;
        std::string reason;
    };
    const Case cases[] = {
        // Headers that own up to 4 MiB, from an archive of a few KiB.
        {bomb, bound,
         fmt::format("its entries declare {} bytes, past the {} that it may unpack to", kInflated,
                     bound)},
        // Headers that say 1 KiB, over a stream of 4 MiB: the entry stops at 1 KiB.
        {LyingZip("data.bytes", kInflated, 1024), kRoomy,
         "the entry data.bytes inflates past the 1024 bytes that its header declares"},
    };
    for (const Case& bad : cases) {
        const std::string archive = Write("bomb.zip", bad.archive);
        try {
            FileUtils::ExtractZipFile(archive, In("out"), bad.most);
            ADD_FAILURE() << bad.reason;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(archive + ": " + bad.reason));
        }
        // Also holds for the second case, whose entry fails while it is being unpacked: no partial
        // file may remain.
        EXPECT_FALSE(fs::exists(In("out/data.bytes"))) << bad.reason;
    }
    // The same archive passes once the bound equals its declared size, so the bound itself is
    // still allowed.
    FileUtils::ExtractZipFile(Write("bomb.zip", bomb), In("out"), kInflated);
    EXPECT_EQ(fs::file_size(In("out/data.bytes")), kInflated);
    EXPECT_THAT(
        [&] {
            // With the largest possible bound, only the disk's room can refuse this. The folder
            // doesn't exist yet, so the room has to be found without it.
            FileUtils::RequireRoomToUnpack("big.zip", UINT64_MAX / 2, UINT64_MAX, In("new/folder"));
        },
        testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("in the disk's free room")));
}

TEST_F(Files, AnExtractionOnAWorkerCallsBackOnlyAfterSuccess) {
    int calls = 0;
    const auto count =
        Delegate<void(int)>::Unowned([&](int) { calls += IsMainThread() ? 1 : 100; });
    const std::string archive = Zip({"one", "two"});
    // Two entries of 4 bytes each.
    EXPECT_EQ(FileUtils::GetExtractedZipSize(archive), 8);
    FileUtils::ExtractZipFileInThread(Write("damaged.zip", "PK"), In("out"), kRoomy, "", count);
    FileUtils::ExtractZipFileInThread(archive, In("out/"), kRoomy, "", count);
    ASSERT_TRUE(RunPacedUntil([&] { return calls > 0; }));
    // The good archive may finish first. Joining the workers and running the frames once more
    // gives a mistaken call for the damaged one the chance to show up.
    boot::RunStage(boot::Stage::JoinThreads);
    RunFrames();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(FileUtils::Exists(In("out/two")));
    ExpectLoggedError("damaged.zip");
}

TEST_F(Files, ARemoveListDeletesOnlyFilesInsideItsFolder) {
    Write("out/listed", "");
    Write("out/folder/kept", "");
    // The list begins with a byte order mark, mixes line endings and has an empty line. Unless the
    // mark and the carriage return are stripped, "listed" matches no file. The folder and the
    // missing name are passed over.
    const std::string list = "\xEF\xBB\xBFlisted\r\nfolder\n\nmissing";
    FileUtils::removeFileList(Write("remove.txt", list), In("out"));
    EXPECT_FALSE(fs::exists(In("out/listed")));
    EXPECT_TRUE(fs::exists(In("out/folder/kept")));
}

TEST_F(Files, ARemoveListSkipsOnlyALineOutsideItsFolderOrThatFailsAndNamesIt) {
    const std::string outside = Write("outside", "");
    // A name longer than the file system takes cannot even be resolved.
    const std::string tooLong(300, 'n');
    const std::pair<std::string, std::string> cases[] = {
        {"../outside", "The removal leads outside its folder and is skipped: ../outside"},
        {outside, "The removal leads outside its folder and is skipped: " + outside},
        {tooLong, "The removal fails and is skipped: " + tooLong},
    };
    for (const auto& [line, error] : cases) {
        // Made anew in each round, since the round before removed them.
        Write("out/listed", "");
        Write("out/after", "");
        // The bad line stands between two good ones, so the removal of "after" shows that the list
        // goes on past it.
        FileUtils::removeFileList(Write("remove.txt", "listed\n" + line + "\nafter\n"), In("out"));
        EXPECT_TRUE(fs::exists(outside)) << line;
        EXPECT_FALSE(fs::exists(In("out/listed")) || fs::exists(In("out/after"))) << line;
        ExpectLoggedError(error);
    }
}

}  // namespace

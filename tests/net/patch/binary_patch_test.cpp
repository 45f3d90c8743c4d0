// Patches made by hand, and by the system's own patch maker, which shares no code with the patcher:
// those were made once from the inputs that the tests build here and are kept beside the tests.

#include "net/patch/binary_patch_utility.h"

#include <bzlib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/storage/file_utils.h"
#include "support/fixture_files.h"
#include "support/logged_errors.h"
#include "support/temp_folder.h"

using namespace VuzavErizevo::DeltaPatch;
using RoDurir::FileUtils::ReadAll;
using RoDurir::FileUtils::WriteAll;

namespace {

std::string Random(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() % 7 == 0 ? random() : 'a' + seed % 5);
    return bytes;
}

/// A zip archive's end record with its comment.
std::string EndRecord(const std::string& comment) {
    std::string record = "PK\x05\x06";
    record.append(16, '\0');
    record.push_back(static_cast<char>(comment.size() & 0xFF));
    record.push_back(static_cast<char>(comment.size() >> 8));
    return record + comment;
}

std::string Int64(int64_t value) {
    auto magnitude = static_cast<uint64_t>(value < 0 ? -value : value);
    std::string bytes;
    for (int i = 0; i < 8; ++i, magnitude >>= 8)
        bytes.push_back(static_cast<char>(magnitude & 0xFF));
    if (value < 0) bytes[7] = static_cast<char>(bytes[7] | 0x80);
    return bytes;
}

std::string Bz2(const std::string& plain) {
    std::string packed(plain.size() + plain.size() / 100 + 1024, '\0');
    auto length = static_cast<unsigned>(packed.size());
    EXPECT_EQ(BZ2_bzBuffToBuffCompress(packed.data(), &length, const_cast<char*>(plain.data()),
                                       static_cast<unsigned>(plain.size()), 9, 0, 0),
              BZ_OK);
    packed.resize(length);
    return packed;
}

/// A patch of the format, from its control triples and its diff and extra blocks.
std::string HandMade(const std::vector<std::array<int64_t, 3>>& triples, const std::string& diff,
                     const std::string& extra, int64_t newSize,
                     const std::string& signature = "BSDIFF40") {
    std::string control;
    for (const auto& [add, copy, step] : triples) control += Int64(add) + Int64(copy) + Int64(step);
    const std::string packedControl = Bz2(control), packedDiff = Bz2(diff);
    return signature + Int64(static_cast<int64_t>(packedControl.size())) +
           Int64(static_cast<int64_t>(packedDiff.size())) + Int64(newSize) + packedControl +
           packedDiff + Bz2(extra);
}

class BinaryPatch : public testing::Test {
protected:
    std::string In(const std::string& name) const { return folder.Path() + "/" + name; }

    /// The kept patch `name`, made from this test's old file to its new one, as "patch".
    void UsePatch(const std::string& name) {
        WriteAll(In("patch"), FixtureFile("patches/" + name + ".patch"));
    }

    /// Applies "patch" to `old`, to a new file of at most `most` bytes, and gives the new file.
    std::string Patch(const std::string& old, int64_t most = int64_t{1} << 30) {
        WriteAll(In("old"), old);
        FilePatch::Patch({In("old"), In("new"), In("patch")}, most);
        return ReadAll(In("new"));
    }

    TempFolder folder;
};

TEST_F(BinaryPatch, GivesTheNewFileByteForByteFromTheSystemToolsPatches) {
    const std::string old = Random(400'000, 1);
    std::string changed = old;
    changed.replace(1'000, 50, "a changed stretch of the package");
    changed.insert(120'000, Random(3'000, 2));
    changed.erase(250'000, 20'000);
    changed += Random(700'000, 3);  // longer than a block of the patcher
    for (size_t at = 300'000; at < 310'000; at += 97)
        changed[at] = static_cast<char>(changed[at] + 3);
    UsePatch("longer_than_a_block");
    EXPECT_TRUE(Patch(old) == changed);
    EXPECT_EQ(BinaryPatchUtility::_compositeSize, static_cast<int32_t>(changed.size()));
    // Neither file is an archive, so there is no comment to read or to give.
    ExpectLoggedError("CetComment Error, EOCD Not Found");
    ExpectLoggedError("SetComment Error, EOCD Not Found");
}

TEST_F(BinaryPatch, AnEmptyNewFileGetsNoData) {
    WriteAll(In("patch"), HandMade({}, "", "", 0));
    EXPECT_EQ(Patch(Random(1'000, 10) + EndRecord("7")), "");
    EXPECT_EQ(BinaryPatchUtility::_compositeSize, 0);
    ExpectLoggedError("SetComment Error, EOCD Not Found");
}

TEST_F(BinaryPatch, AnInstalledPackagesCommentIsReadAwayAndGivenToTheNewOne) {
    const std::string oldBody = Random(200'000, 4);
    std::string newBody = oldBody;
    newBody.replace(5'000, 9'000, Random(9'000, 5));
    // Patches are made between packages without a comment; the installed one carries its
    // channel's.
    UsePatch("between_comment_free_packages");
    for (const std::string& channel : {std::string("1024"), Random(300, 6)}) {
        EXPECT_TRUE(Patch(oldBody + EndRecord(channel)) == newBody + EndRecord(channel))
            << channel.size();
    }
}

TEST_F(BinaryPatch, AnOldFileWithoutEndRecordIsReadWhole) {
    const std::string old = Random(100'000, 7);
    const std::string made = old.substr(0, 60'000) + EndRecord("");
    UsePatch("cut_short");
    EXPECT_TRUE(Patch(old) == made);
    ExpectLoggedError("CetComment Error, EOCD Not Found");
}

TEST_F(BinaryPatch, StepsMayGoBackOverTheOldFile) {
    const std::string old = Random(300, 8);
    // Adds the first 100 old bytes, steps back over them and adds them again, then copies.
    WriteAll(In("patch"),
             HandMade({{100, 0, -100}, {100, 5, 0}}, std::string(200, '\0'), "extra", 205));
    EXPECT_EQ(Patch(old), old.substr(0, 100) + old.substr(0, 100) + "extra");
    ExpectLoggedError("CetComment Error, EOCD Not Found");
    ExpectLoggedError("SetComment Error, EOCD Not Found");
}

TEST_F(BinaryPatch, AnAddReadsTheOldFileNoFurtherThanItsCommentFreeEnd) {
    const std::string body = Random(100, 11);
    const std::string zeros(125, '\0');
    // Three bytes past the end of the package without its comment: the comment's own.
    WriteAll(In("patch"), HandMade({{125, 0, 0}}, zeros, "", 125));
    EXPECT_EQ(Patch(body + EndRecord("abcdef")), "");
    ExpectLoggedError("Unable to read beyond the end of the stream.");
    // Without an end record the file is read whole, and past its end the diff stands alone.
    WriteAll(In("patch"), HandMade({{103, 0, 0}}, std::string(100, '\0') + "xyz", "", 103));
    EXPECT_EQ(Patch(body), body + "xyz");
    ExpectLoggedError("CetComment Error, EOCD Not Found");
    ExpectLoggedError("SetComment Error, EOCD Not Found");
}

TEST_F(BinaryPatch, RefusesACorruptPatchBeforeWritingPastTheNewSize) {
    const std::string old = Random(300, 9);
    struct Case {
        const char* name;
        std::string patch;
    };
    const Case cases[] = {
        {"signature", HandMade({{10, 0, 0}}, std::string(10, '\0'), "", 10, "BSDIFF41")},
        {"add past the end", HandMade({{20, 0, 0}}, std::string(20, '\0'), "", 10)},
        {"copy past the end", HandMade({{5, 10, 0}}, std::string(5, '\0'), "0123456789", 10)},
        {"negative size", HandMade({}, "", "", -1)},
        {"negative add", HandMade({{-5, 0, 0}}, "", "", 10)},
        {"add of the largest length", HandMade({{INT64_MAX, 0, 0}}, "", "", 10)},
    };
    for (const Case& c : cases) {
        WriteAll(In("patch"), c.patch);
        EXPECT_EQ(Patch(old).size(), std::string_view(c.name) == "copy past the end" ? 5u : 0u)
            << c.name;
        ExpectLoggedError("Corrupt patch.");
    }
    TakeLoggedErrors();  // the old file's missing end record
    // A diff of 4 MiB that packs to a few dozen bytes, for an update that names a package of
    // 1,000 bytes: nothing is written.
    constexpr int64_t kBomb = 4 << 20;
    WriteAll(In("patch"), HandMade({{kBomb, 0, 0}}, std::string(kBomb, '\0'), "", kBomb));
    EXPECT_EQ(Patch(old, 1'000), "");
    ExpectLoggedError(
        "The patch's new file of 4194304 bytes passes the 1000 bytes that the update names.");
    WriteAll(In("patch"), HandMade({{10, 0, 0}}, std::string(4, '\0'), "", 10));
    Patch(old);
    ExpectLoggedError("Unable to read beyond the end of the stream.");
    TakeLoggedErrors();
}

TEST_F(BinaryPatch, CommentsAreReadSetAndMoved) {
    WriteAll(In("a.zip"), "body" + EndRecord("channel-7"));
    {
        Stream stream(In("a.zip"), Stream::Mode::ReadWrite);
        const auto comment = BinaryPatchUtility::GetComment(stream);
        ASSERT_TRUE(comment);
        EXPECT_EQ(std::string(comment->begin(), comment->end()), "channel-7");
        BinaryPatchUtility::SetComment(stream, Bytes(65'536, 'x'));
        ExpectLoggedError("SetComment Error, Comment Size Overflow");
        BinaryPatchUtility::SetComment(stream, std::nullopt);
    }
    EXPECT_EQ(ReadAll(In("a.zip")), "body" + EndRecord(""));

    WriteAll(In("source.zip"), "installed" + EndRecord("42"));
    WriteAll(In("target.zip"), "downloaded" + EndRecord(""));
    BinaryPatchUtility::ResetComment(In("source.zip"), In("target.zip"), In("final.zip"));
    EXPECT_EQ(ReadAll(In("final.zip")), "downloaded" + EndRecord("42"));
    EXPECT_FALSE(std::filesystem::exists(In("target.zip")));
}

}  // namespace

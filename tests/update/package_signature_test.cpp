// The signature that a package carries in its archive's comment: made, read and checked.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "core/env/settings.h"
#include "core/storage/file_utils.h"
#include "core/storage/zip_archive.h"
#include "support/client/core_test.h"
#include "support/temp_folder.h"
#include "update/package_authenticity.h"
#include "update/package_signature.h"

namespace {

namespace signature = package_signature;

// A small archive of two entries without a comment, so its last two bytes are the comment's
// length, zero.
std::string Archive() {
    ZipWriter zip;
    zip.Add("uipanel", "the login's bundle");
    zip.Add("remove.txt", "stale.txt\n");
    return zip.Finish();
}

/// The reason that checking `archive` by `key` gives, or "" where it passes.
std::string Refusal(const std::string& archive, const std::string& key) {
    // Just std::invalid_argument counts as a refusal. Any other exception escapes and fails the
    // test.
    try {
        signature::VerifyArchive(archive, key);
        return "";
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
}

/// `archive`, whose comment now takes `before` bytes, with `comment` in its place and `length` in
/// the comment's length field.
std::string WithComment(const std::string& archive, size_t before, const std::string& comment,
                        size_t length) {
    // A zip ends with a two-byte comment length, low byte first, and then the comment, so the cut
    // falls before both. A length of 136 is written as 0x88, 0x00.
    std::string changed = archive.substr(0, archive.size() - before - 2);
    changed += static_cast<char>(length & 0xFF);
    changed += static_cast<char>(length >> 8);
    return changed + comment;
}

class PackageSignature : public testing::Test {
protected:
    const signature::KeyPair key = signature::NewKeyPair();
    const std::string archive = Archive();
    // Members are initialized in the order they are declared, so the key and the archive must stay
    // above the signed archive that is made from them.
    const std::string signedArchive = signature::Sign(archive, key.privateKeyPem);
};

TEST_F(PackageSignature, ASignedArchiveHoldsTheSameEntriesAndPassesItsKey) {
    EXPECT_EQ(Refusal(signedArchive, key.publicKeyHex), "");
    EXPECT_EQ(signature::PublicKeyOf(key.privateKeyPem), key.publicKeyHex);
    // The key is written as hexadecimal text, two digits for each byte.
    EXPECT_EQ(key.publicKeyHex.size(), 2 * signature::kPublicKeyBytes);
    // A zip reader sees the entries of the unsigned archive, byte for byte.
    const TempFolder folder;
    RoDurir::FileUtils::WriteAll(folder.Path() + "/signed.zip", signedArchive);
    const ZipReader reader(folder.Path() + "/signed.zip", "");
    const auto files = reader.Files();
    ASSERT_EQ(files.size(), 2u);
    std::ostringstream bundle;
    reader.CopyTo(files[0], bundle);
    EXPECT_EQ(bundle.str(), "the login's bundle");
    // Signing again replaces the signature, so that only the newer key's passes.
    const signature::KeyPair other = signature::NewKeyPair();
    const std::string resigned = signature::Sign(signedArchive, other.privateKeyPem);
    // An equal size shows that the old signature was taken out and not kept beside the new one.
    EXPECT_EQ(resigned.size(), signedArchive.size());
    EXPECT_EQ(Refusal(resigned, other.publicKeyHex), "");
    EXPECT_NE(Refusal(resigned, key.publicKeyHex), "");
}

TEST_F(PackageSignature, EachSpoiltArchiveOrKeyIsRefusedWithItsReason) {
    // The signature's comment takes 136 bytes: a tag of 8 and then 128 hexadecimal digits, which
    // are 64 bytes of signature.
    const std::string digits = signedArchive.substr(signedArchive.size() - 128);
    const std::string tag(signature::kTag);
    const size_t last = signedArchive.size() - 1;
    const signature::KeyPair other = signature::NewKeyPair();
    // The reason is a part of the expected message, so a case fails if the archive passes and also
    // if it is refused for something else.
    struct Case {
        const char* name;
        std::string archive;
        std::string key;
        const char* reason;
    };
    // Changes the lowest bit of one byte in a copy, which keeps the size and leaves the other
    // bytes alone.
    const auto flipped = [&](size_t at) {
        std::string changed = signedArchive;
        changed[at] = static_cast<char>(changed[at] ^ 1);
        return changed;
    };
    // The count of bytes that the signature covers. It is also the offset of the first byte after
    // them, so field - 1 is the last one whose change must be noticed.
    const size_t field = signature::Read(signedArchive).signedBytes;
    std::string otherDigit = signedArchive;
    // The digit is swapped for another valid digit. Flipping a bit could turn "f" into "g", and
    // the archive would then be refused for not being hexadecimal instead of for a wrong
    // signature.
    otherDigit[last] = otherDigit[last] == '0' ? '1' : '0';
    // The resized signatures keep the comment's length field true, so the count of digits alone is
    // wrong: 8 + 126 = 134 and 8 + 130 = 138. The cut archive does the opposite: its field still
    // says 136 while 135 bytes are left.
    const Case cases[] = {
        {"unsigned", archive, key.publicKeyHex, "it carries no signature"},
        {"another comment", WithComment(archive, 0, "made by hand", 12), key.publicKeyHex,
         "it carries no signature"},
        {"another key", signature::Sign(archive, other.privateKeyPem), key.publicKeyHex,
         "its signature is not of its bytes"},
        {"first byte", flipped(0), key.publicKeyHex, "is not of its bytes"},
        {"a byte of an entry", flipped(40), key.publicKeyHex, "is not of its bytes"},
        {"the last signed byte", flipped(field - 1), key.publicKeyHex, "is not of its bytes"},
        {"a digit of the signature", otherDigit, key.publicKeyHex, "is not of its bytes"},
        {"cut in its signature", signedArchive.substr(0, last), key.publicKeyHex,
         "cut short: 135 of its 136 bytes"},
        {"bytes after it", signedArchive + "\n", key.publicKeyHex, "1 bytes follow"},
        {"a short signature", WithComment(signedArchive, 136, tag + digits.substr(2), 134),
         key.publicKeyHex, "126 digits long"},
        {"a long signature", WithComment(signedArchive, 136, tag + digits + "00", 138),
         key.publicKeyHex, "130 digits long"},
        {"not hexadecimal", WithComment(signedArchive, 136, tag + "zz" + digits.substr(2), 136),
         key.publicKeyHex, "not hexadecimal"},
        {"no archive", "ed25519:", key.publicKeyHex, "too short for a zip archive"},
        {"a key of words", signedArchive, "not a key", "is not a key of 64 hexadecimal digits"},
        {"a short key", signedArchive, key.publicKeyHex.substr(2), "is not a key"},
        {"no key", signedArchive, "", "is not a key"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(Refusal(c.archive, c.key).find(c.reason), std::string::npos)
            << c.name << ": " << Refusal(c.archive, c.key);
    }
}

TEST_F(PackageSignature, AKeyOfSmallOrderIsRefusedInEveryEncoding) {
    // Keys are written low byte first. With p = 2^255 - 19, "ed", sixty "f" and "7f" spell p
    // itself, which reduces to 0. Starting with "ec" gives p - 1, and with "ee" p + 1, which
    // reduces to 1. The top bit of the last byte is the sign, so "7f" becomes "ff" where it is
    // set.
    const std::string ff(60, 'f');
    const std::string zeros(62, '0');
    const std::string identity = "01" + zeros;
    // The eight points whose order divides 8, then the other encodings of the same points that a
    // checker reduces or takes for them: the sign bit set on x = 0, and y = p or p + 1.
    const std::string keys[] = {
        identity,
        "ec" + ff + "7f",
        "00" + zeros,
        zeros + "80",
        "c7176a703d4dd84fba3c0b760d10670f2a2053fa2c39ccc64ec7fd7792ac037a",
        "c7176a703d4dd84fba3c0b760d10670f2a2053fa2c39ccc64ec7fd7792ac03fa",
        "26e8958fc2b227b045c3f489f2ef98f0d5dfac05d3c63339b13802886d53fc05",
        "26e8958fc2b227b045c3f489f2ef98f0d5dfac05d3c63339b13802886d53fc85",
        "01" + zeros.substr(2) + "80",
        "ec" + ff + "ff",
        "ed" + ff + "7f",
        "ed" + ff + "ff",
        "ee" + ff + "7f",
        "EE" + std::string(60, 'F') + "FF",
    };
    // These keys have the right form of 64 digits, so the refusal must come from the check of the
    // point and not from the check of the text. The last one repeats an encoding in capitals.
    for (const std::string& small : keys) {
        EXPECT_THAT(Refusal(signedArchive, small), testing::HasSubstr("is a point of small order"))
            << small;
    }
    // What such a key passes: a "signature" of R the identity and S zero, over any bytes.
    const std::string forged = WithComment(
        signedArchive, 136, std::string(signature::kTag) + identity + std::string(64, '0'), 136);
    EXPECT_THAT(Refusal(forged, identity), testing::HasSubstr("is a point of small order"));
    // The key can also be checked by itself, with no archive at hand.
    EXPECT_NO_THROW(signature::RequirePublicKey(key.publicKeyHex));
    EXPECT_THROW(signature::RequirePublicKey("not a key"), std::invalid_argument);
}

TEST_F(PackageSignature, OnlyAnEd25519PrivateKeySigns) {
    EXPECT_THROW(signature::Sign(archive, "not a key"), std::invalid_argument);
    EXPECT_THROW(signature::Sign(archive, key.publicKeyHex), std::invalid_argument);
    EXPECT_THROW(signature::Sign("not an archive at all", key.privateKeyPem),
                 std::invalid_argument);
    // One byte after the zip's end means that it no longer ends with its comment, so there is no
    // place to put a signature.
    EXPECT_THROW(signature::Sign(archive + "x", key.privateKeyPem), std::invalid_argument);
}

using KeySetting = CoreTest;

TEST_F(KeySetting, AWrongKeyStopsTheStartInOneLineThatNamesTheSetting) {
    const std::string identity = "01" + std::string(62, '0');
    // One key that is no hexadecimal text, one of the right form but of small order, and one that
    // is too short.
    for (const std::string& key : {std::string("not a key"), identity, std::string("abc")}) {
        Settings::Instance().packageKey = key;
        // The message must begin with the setting and its value as given, and hold no line break,
        // so that it stays a single line in a log.
        EXPECT_THAT([] { package_authenticity::RequireKeySetting(); },
                    testing::ThrowsMessage<std::invalid_argument>(testing::AllOf(
                        testing::StartsWith("The setting \"packageKey\": the public key \"" + key),
                        testing::Not(testing::HasSubstr("\n")))))
            << key;
    }
    // No key refuses every package, which the step says of each; a key passes.
    for (const std::string& key : {std::string(), signature::NewKeyPair().publicKeyHex}) {
        Settings::Instance().packageKey = key;
        EXPECT_NO_THROW(package_authenticity::RequireKeySetting()) << key;
    }
}

}  // namespace

/*
 * Signs zip archives with Ed25519 and checks such signatures, which travel as hexadecimal text in
 * the zip's comment. Sign and Read both locate the end record through FindEnd and cut the archive
 * at its comment length field, so they agree on the covered bytes, and writing the signature does
 * not alter what was signed. VerifyArchive joins Read and Verify, and each public key given as
 * text passes through PublicKey, which refuses malformed and small-order keys. OpenSSL objects sit
 * in unique_ptrs, so that a throw frees them.
 */
#include "update/package_signature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

#include "base/format.h"

namespace package_signature {
namespace {

/// The zip's end record without its comment: its magic, eight fields and the comment's length.
constexpr size_t kEndRecord = 22;
// The field is the last two of the record's 22 bytes, so a signature covers the first 20 of them.
constexpr size_t kCommentLengthField = 20;
// The value as Little reads it; in the file the bytes stand as 50 4b 05 06.
constexpr uint32_t kEndMagic = 0x06054b50;
// The most that the two-byte length field can state.
constexpr size_t kMaxComment = 0xFFFF;
// Two digits a byte make 128; with the tag's 8 characters a signature's comment is 136 bytes long.
constexpr size_t kSignatureDigits = 2 * kSignatureBytes;

// This and the next three let unique_ptr release OpenSSL objects by their own free functions.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct KeyContextFree {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, KeyContextFree>;
using Bio = std::unique_ptr<BIO, BioFree>;

// Reads from the highest byte down: the two bytes 88 00 give 0, then 0x88, which is 136. The cast
// keeps a byte above 0x7f from being sign-extended. Nothing checks the range, so the caller must
// keep `at + count` within the view.
uint32_t Little(std::string_view bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (size_t i = count; i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

std::string Hex(std::string_view bytes) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        text += kDigits[static_cast<uint8_t>(byte) >> 4];
        text += kDigits[static_cast<uint8_t>(byte) & 15];
    }
    return text;
}

// Takes both cases, though Hex writes lower case only; -1 marks any other character.
int Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// Nothing for a text of other than hexadecimal digit pairs.
std::optional<std::string> FromHex(std::string_view text) {
    // Tested first, because the loop reads the digit at i + 1. An empty text gives empty bytes
    // rather than nothing, so callers check the length themselves.
    if (text.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = Digit(text[i]);
        const int low = Digit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high << 4 | low);
    }
    return bytes;
}

/// The y coordinates, little-endian, of the eight points whose order divides 8: 0 for the two of
/// order 4, 1 for the identity, p - 1 for the point of order 2, and the two of the four of order 8.
/// Such a key passes signatures that its holder never made (an identity R and a zero S pass the
/// identity), whatever the bytes signed.
constexpr std::array<std::array<uint8_t, kPublicKeyBytes>, 5> kSmallOrderY = {{
    {},
    {1},
    {0xec, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
     0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
     0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f},
    {0xc7, 0x17, 0x6a, 0x70, 0x3d, 0x4d, 0xd8, 0x4f, 0xba, 0x3c, 0x0b,
     0x76, 0x0d, 0x10, 0x67, 0x0f, 0x2a, 0x20, 0x53, 0xfa, 0x2c, 0x39,
     0xcc, 0xc6, 0x4e, 0xc7, 0xfd, 0x77, 0x92, 0xac, 0x03, 0x7a},
    {0x26, 0xe8, 0x95, 0x8f, 0xc2, 0xb2, 0x27, 0xb0, 0x45, 0xc3, 0xf4,
     0x89, 0xf2, 0xef, 0x98, 0xf0, 0xd5, 0xdf, 0xac, 0x05, 0xd3, 0xc6,
     0x33, 0x39, 0xb1, 0x38, 0x02, 0x88, 0x6d, 0x53, 0xfc, 0x05},
}};

/// Whether the encoded point is of small order. Its sign bit is left out, and a y of p or above
/// (which the checker reduces rather than refuses) taken modulo p = 2^255 - 19.
bool SmallOrder(std::string_view raw) {
    // The copy has room for 32 bytes only; PublicKey calls this after it has checked the length.
    std::array<uint8_t, kPublicKeyBytes> y{};
    std::copy(raw.begin(), raw.end(), y.begin());
    // The top bit of the last byte holds the sign of x. With it cleared, both points of one y
    // match the same table row.
    y.back() &= 0x7f;
    // p is written ed, thirty times ff, then 7f. With the sign bit gone, the only values from p
    // upward are those whose first byte runs from ed to ff.
    const bool atLeastP =
        y.back() == 0x7f && y.front() >= 0xed &&
        std::all_of(y.begin() + 1, y.end() - 1, [](uint8_t b) { return b == 0xff; });
    // Subtracting p leaves 0 to 18 in the first byte and zeros elsewhere: a first byte of ee
    // becomes 1, the identity, which the table then finds.
    if (atLeastP) y = {static_cast<uint8_t>(y.front() - 0xed)};
    return std::ranges::find(kSmallOrderY, y) != kSmallOrderY.end();
}

const unsigned char* Unsigned(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

struct EndRecord {
    size_t at = 0;
    size_t commentLength = 0;
};

/// The last end record in the archive's last 64 KiB, where readers of zip archives look for it;
/// its comment may run past the end or stop short of it.
EndRecord FindEnd(std::string_view archive) {
    // Guards the unsigned subtraction below, which would wrap round for a shorter input.
    if (archive.size() < kEndRecord) {
        throw std::invalid_argument(
            Format("it is {0} bytes long, too short for a zip archive", archive.size()));
    }
    const size_t last = archive.size() - kEndRecord;
    // For 100000 bytes the search runs from 99978 down to 34443; for 1000 bytes, from 978 down to
    // 0.
    const size_t lowest = last > kMaxComment ? last - kMaxComment : 0;
    // Starting one above and decrementing in the test visits `last` first and `lowest` last, and
    // ends properly for a `lowest` of 0 although the index is unsigned.
    for (size_t at = last + 1; at-- > lowest;) {
        // The text of a signature has no byte 05 or 06, so the magic cannot turn up inside the
        // comment that Sign writes.
        if (Little(archive, at, 4) == kEndMagic) {
            return {at, Little(archive, at + kCommentLengthField, 2)};
        }
    }
    throw std::invalid_argument("it has no end record of a zip archive");
}

Key PrivateKey(std::string_view pem) {
    // The BIO reads the caller's bytes in place, without a copy; they outlive it here.
    const Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    Key key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    // PEM can hold keys of other algorithms, which parse well but could not make this signature.
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) {
        throw std::invalid_argument("the signing key is no Ed25519 private key in PEM form");
    }
    return key;
}

Key PublicKey(std::string_view hex) {
    const auto raw = FromHex(hex);
    // Bad digits and a wrong length both end in a null key, so that one message serves them and
    // OpenSSL's own refusal.
    Key key(
        raw && raw->size() == kPublicKeyBytes
            ? EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, Unsigned(*raw), raw->size())
            : nullptr);
    if (!key) {
        throw std::invalid_argument(
            Format("the public key \"{0}\" is not a key of {1} hexadecimal digits", hex,
                   2 * kPublicKeyBytes));
    }
    // A key exists only where `raw` holds exactly 32 bytes, so the dereference is valid here.
    if (SmallOrder(*raw)) {
        throw std::invalid_argument(
            Format("the public key \"{0}\" is a point of small order, which passes signatures that "
                   "nobody made",
                   hex));
    }
    return key;
}

std::string RawPublicKey(EVP_PKEY* key) {
    std::string raw(kPublicKeyBytes, '\0');
    size_t length = raw.size();
    // `length` goes in as the room available and comes back as the bytes written.
    if (EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(raw.data()), &length) !=
            1 ||
        length != kPublicKeyBytes) {
        throw std::runtime_error("cannot read the public half of an Ed25519 key");
    }
    return Hex(raw);
}

}  // namespace

Signed Read(std::string_view archive) {
    const EndRecord end = FindEnd(archive);
    const size_t comment = end.at + kEndRecord;
    const std::string_view present = archive.substr(comment);
    // The tag is looked at before the lengths, so an archive with an ordinary comment is reported
    // as unsigned, not as cut short.
    if (end.commentLength == 0 || !present.starts_with(kTag)) {
        throw std::invalid_argument("it carries no signature");
    }
    // The length field is not among the signed bytes. This test, the next one and the digit count
    // together pin it to the one value 136, with the comment ending exactly at the end of the
    // file.
    if (end.commentLength > present.size()) {
        throw std::invalid_argument(
            Format("its signature is cut short: {0} of its {1} bytes are there", present.size(),
                   end.commentLength));
    }
    if (end.commentLength < present.size()) {
        throw std::invalid_argument(
            Format("{0} bytes follow its signature", present.size() - end.commentLength));
    }
    const std::string_view digits = present.substr(kTag.size());
    if (digits.size() != kSignatureDigits) {
        throw std::invalid_argument(
            Format("its signature is {0} digits long, where an Ed25519 signature takes {1}",
                   digits.size(), kSignatureDigits));
    }
    auto signature = FromHex(digits);
    if (!signature) throw std::invalid_argument("its signature is not hexadecimal");
    // An archive of 1000 bytes without a comment has its end record at 978, so 998 bytes are
    // covered and the signed copy is 1136 long.
    return {end.at + kCommentLengthField, std::move(*signature)};
}

std::string Sign(std::string_view archive, std::string_view privateKeyPem) {
    const EndRecord end = FindEnd(archive);
    // The result is rebuilt from the covered part, so bytes behind the comment would be lost
    // without a word.
    if (end.at + kEndRecord + end.commentLength != archive.size()) {
        throw std::invalid_argument("the archive does not end with its end record and comment");
    }
    const Key key = PrivateKey(privateKeyPem);
    // An old length and comment are left out, so signing a signed archive again replaces its
    // signature and does not cover it.
    const std::string_view covered = archive.substr(0, end.at + kCommentLengthField);
    std::string signature(kSignatureBytes, '\0');
    size_t length = signature.size();
    const Context context(EVP_MD_CTX_new());
    // Ed25519 hashes the message itself: no digest is named, and the whole message goes in by one
    // call.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       Unsigned(covered), covered.size()) != 1 ||
        length != kSignatureBytes) {
        throw std::runtime_error("the archive could not be signed");
    }
    const std::string block = std::string(kTag) + Hex(signature);
    std::string signedArchive(covered);
    // The length is written low byte first, as Little reads it: 136 becomes 88 00.
    signedArchive += static_cast<char>(block.size() & 0xFF);
    signedArchive += static_cast<char>(block.size() >> 8);
    return signedArchive + block;
}

bool Verify(std::string_view bytes, std::string_view signature, std::string_view publicKeyHex) {
    const Key key = PublicKey(publicKeyHex);
    const Context context(EVP_MD_CTX_new());
    if (!context ||
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        throw std::runtime_error("cannot check an Ed25519 signature");
    }
    // Only 1 means a match; OpenSSL reports a mismatch by 0 and other failures by other values,
    // and they all count as false.
    return EVP_DigestVerify(context.get(), Unsigned(signature), signature.size(), Unsigned(bytes),
                            bytes.size()) == 1;
}

void RequirePublicKey(std::string_view publicKeyHex) {
    // The key is dropped at once: only the exceptions of PublicKey matter here.
    PublicKey(publicKeyHex);
}

void VerifyArchive(std::string_view archive, std::string_view publicKeyHex) {
    // The key first, so that a setting that is no key says so whatever the archive holds.
    RequirePublicKey(publicKeyHex);
    const Signed found = Read(archive);
    if (!Verify(archive.substr(0, found.signedBytes), found.signature, publicKeyHex)) {
        throw std::invalid_argument("its signature is not of its bytes by the key " +
                                    std::string(publicKeyHex));
    }
}

KeyPair NewKeyPair() {
    EVP_PKEY* made = nullptr;
    const KeyContext context(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr));
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 ||
        EVP_PKEY_keygen(context.get(), &made) != 1) {
        throw std::runtime_error("cannot make an Ed25519 key pair");
    }
    // From here the raw pointer has an owner; the throws below free the key.
    const Key key(made);
    const Bio bio(BIO_new(BIO_s_mem()));
    // No cipher and no password are given, so the private key is written as unencrypted PEM.
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr,
                                         nullptr) != 1) {
        throw std::runtime_error("cannot write an Ed25519 private key");
    }
    char* text = nullptr;
    // `text` points into the BIO's own buffer and has no closing zero, so it is copied by length
    // while the BIO still lives.
    const long length = BIO_get_mem_data(bio.get(), &text);
    return {std::string(text, static_cast<size_t>(length)), RawPublicKey(key.get())};
}

std::string PublicKeyOf(std::string_view privateKeyPem) {
    // The temporary key lives to the end of the full expression, so the pointer stays valid
    // throughout the call.
    return RawPublicKey(PrivateKey(privateKeyPem).get());
}

}  // namespace package_signature

/*
 * Wraps OpenSSL and zlib for hashing, checksums, Base64, AES-256 in CBC mode and random bytes,
 * with byte strings in and out. OpenSSL calls that report a status go through `Require`, which
 * turns failure into an exception; malformed Base64 instead gives no value, so callers can treat
 * it as bad input.
 */
#include "core/storage/crypto.h"

#include <fmt/ranges.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace crypto {
namespace {

constexpr size_t kReadBlockSize = 1 << 20;

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

void Require(int status) {
    // OpenSSL may report failure as 0 or as a negative number, so only 1 passes.
    if (status != 1) {
        throw std::runtime_error("The cryptography library failed");
    }
}

class Md5 {
public:
    Md5() { Require(EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr)); }

    void Add(std::string_view bytes) {
        Require(EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()));
    }

    // Ends the digest: call it once, and `Add` nothing afterwards. Each byte gives two digits, 10
    // as "0a", so the text has 32.
    std::string Hex() {
        std::array<unsigned char, 16> digest{};
        Require(EVP_DigestFinal_ex(context.get(), digest.data(), nullptr));
        return fmt::format("{:02x}", fmt::join(digest, ""));
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context{EVP_MD_CTX_new(),
                                                                    EVP_MD_CTX_free};
};

std::string AesCbc(std::string_view data, std::string_view key, std::string_view iv, bool encrypt) {
    // The library takes bare pointers and reads 32 and 16 bytes from them, so shorter texts must
    // be refused here.
    if (key.size() != kAesKeySize || iv.size() != kAesBlockSize) {
        throw std::invalid_argument("The cipher key or its vector has the wrong length");
    }
    if (data.size() % kAesBlockSize != 0) {
        throw std::invalid_argument("The data is not a whole number of cipher blocks");
    }
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    Require(EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, In(key), In(iv),
                              encrypt ? 1 : 0));
    // Without padding the output is as long as the input, 48 bytes for 48, and the update delivers
    // every block, so no final call follows. With padding, decryption would hold the last block
    // back.
    Require(EVP_CIPHER_CTX_set_padding(context.get(), 0));
    std::string result(data.size(), '\0');
    int written = 0;
    Require(EVP_CipherUpdate(context.get(), Out(result), &written, In(data),
                             static_cast<int>(data.size())));
    return result;
}

}  // namespace

std::string Md5Hex(std::string_view bytes) {
    Md5 md5;
    md5.Add(bytes);
    return md5.Hex();
}

std::string Md5Hex(std::istream& in) {
    Md5 md5;
    std::string block(kReadBlockSize, '\0');
    // The byte count decides, not the stream's state: 2.5 MiB comes as 1, 1 and 0.5, and that
    // short last read already marks the stream as failed.
    while (in.read(block.data(), kReadBlockSize).gcount() > 0) {
        md5.Add({block.data(), static_cast<size_t>(in.gcount())});
    }
    return md5.Hex();
}

uint32_t Crc32(std::string_view bytes, uint32_t crc) {
    // zlib answers a null buffer with the initial value rather than with `crc`.
    return bytes.empty() ? crc : static_cast<uint32_t>(crc32_z(crc, In(bytes), bytes.size()));
}

std::string ToBase64(std::string_view bytes) {
    // The extra character takes the terminating zero that `EVP_EncodeBlock` writes: 18 bytes need
    // 24 + 1, and the resize drops the last.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    // The library takes "=" anywhere and counts the padding as data.
    const size_t padding = text.size() - (text.find_last_not_of('=') + 1);
    if (text.size() % 4 != 0 || padding > 2 || text.find('=') < text.size() - padding) {
        return std::nullopt;
    }
    std::string bytes(text.size() / 4 * 3, '\0');
    const int size = EVP_DecodeBlock(Out(bytes), In(text), static_cast<int>(text.size()));
    if (size != static_cast<int>(bytes.size())) {
        return std::nullopt;
    }
    // "QQ==" decodes to three bytes, of which the two for the padding are cut, leaving "A".
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    return AesCbc(plain, key, iv, true);
}

std::string AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    return AesCbc(cipher, key, iv, false);
}

std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    // Failure throws, so no caller gets the zeros that the string began with.
    Require(RAND_bytes(Out(bytes), static_cast<int>(count)));
    return bytes;
}

}  // namespace crypto

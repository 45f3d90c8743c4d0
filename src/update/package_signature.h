#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Ed25519 signatures of the packages that the update chain downloads. A package is a zip archive
/// whose comment, the last bytes of the file, is "ed25519:" and the signature in 128 hexadecimal
/// digits. What is signed is the archive before its comment's length field: the bytes that a
/// zip reader takes for the archive, less only the signature itself, so that an unsigned archive
/// and its signed copy hold the same entries (docs/architecture.md, "Signed packages").
namespace package_signature {

constexpr size_t kPublicKeyBytes = 32;
constexpr size_t kSignatureBytes = 64;
constexpr std::string_view kTag = "ed25519:";

/// The signature that an archive carries.
struct Signed {
    size_t signedBytes = 0;  // the archive's first bytes that the signature covers
    std::string signature;   // kSignatureBytes raw bytes
};

/// Finds the signature at the end of `archive`, in time linear in its last 64 KiB. Throws
/// std::invalid_argument with the reason where there is none, or none of the right form.
Signed Read(std::string_view archive);

/// `archive` with its comment, if any, replaced by its signature by the private key, a PEM text.
/// Throws std::invalid_argument for an archive whose end is not a zip archive's, or a key that is
/// not an Ed25519 private key.
std::string Sign(std::string_view archive, std::string_view privateKeyPem);

/// Throws std::invalid_argument, with the reason, for a text that is not a public key of 64
/// hexadecimal digits, or that encodes a point of small order, which would pass signatures that
/// nobody made.
void RequirePublicKey(std::string_view publicKeyHex);

/// Whether `signature` is the signature of `bytes` by the public key, 64 hexadecimal digits.
/// Throws std::invalid_argument for a key text that `RequirePublicKey` refuses.
bool Verify(std::string_view bytes, std::string_view signature, std::string_view publicKeyHex);

/// Checks that the archive carries a signature of itself by the public key. Throws
/// std::invalid_argument with the reason where it does not, or where the key is no key.
void VerifyArchive(std::string_view archive, std::string_view publicKeyHex);

struct KeyPair {
    std::string privateKeyPem;
    std::string publicKeyHex;
};
/// A fresh pair from the system's secure source.
KeyPair NewKeyPair();
/// The public half of a private key, as `Verify` takes it. Throws as `Sign` does.
std::string PublicKeyOf(std::string_view privateKeyPem);

}  // namespace package_signature

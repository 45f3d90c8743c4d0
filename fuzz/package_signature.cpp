// A downloaded package's signature, found at the end of its archive and checked as the update
// chain checks it before unpacking anything. The seed "signed.zip" passes with the key below,
// whose private half was thrown away once it had signed the seed.
#include <stdexcept>
#include <string>

#include "fuzz/boot.h"
#include "update/package_signature.h"

namespace {

constexpr char kSeedKey[] = "93f064655f5c36ccc0b2a6bb7fd3135159c4847b1bad9861deb516c98be74115";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view archive = Text(data, size);
    try {
        package_signature::VerifyArchive(archive, kSeedKey);
    } catch (const std::invalid_argument&) {
        // A refusal, with its reason: what the chain logs.
    }
    return 0;
}

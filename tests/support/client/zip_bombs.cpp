/*
 * Builds small archives with a first entry of zeros that compress very well. `LyingZip` takes the
 * archive of `ZipBomb` and overwrites the declared size in place.
 */
#include "support/client/zip_bombs.h"

#include <stdexcept>

#include "core/storage/zip_archive.h"

namespace {

constexpr std::string_view kLocalHeader = "PK\x03\x04";
constexpr std::string_view kCentralHeader = "PK\x01\x02";
constexpr size_t kLocalSizeAt = 22;  // of the uncompressed size
constexpr size_t kCentralSizeAt = 24;

// Patches the first header found, which is that of the entry added first. The size goes in lowest
// byte first: 1000 becomes E8 03 00 00.
void Declare(std::string& bytes, std::string_view header, size_t offset, uint32_t size) {
    const size_t at = bytes.find(header);
    if (at == std::string::npos) throw std::logic_error("no zip header");
    for (size_t i = 0; i < 4; ++i) bytes[at + offset + i] = static_cast<char>(size >> (8 * i));
}

}  // namespace

std::string ZipBomb(const std::string& name, size_t inflated, const Entries& others) {
    ZipWriter writer(ZipWriter::kBestLevel);
    writer.Add(name, std::string(inflated, '\0'));
    for (const auto& [other, bytes] : others) writer.Add(other, bytes);
    return writer.Finish();
}

std::string LyingZip(const std::string& name, size_t inflated, uint32_t declared,
                     const Entries& others) {
    std::string bytes = ZipBomb(name, inflated, others);
    // The size stands in both headers, and a reader may trust either one.
    Declare(bytes, kLocalHeader, kLocalSizeAt, declared);
    Declare(bytes, kCentralHeader, kCentralSizeAt, declared);
    return bytes;
}

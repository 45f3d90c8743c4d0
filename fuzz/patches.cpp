// A binary patch that an application update downloads, applied as the package update's worker
// applies it, to an installed package that carries an archive comment and to one that has none.
#include <array>
#include <string>

#include "fuzz/boot.h"
#include "net/patch/binary_patch_utility.h"

namespace {

// As an update that names a package of 4 MiB: a patch whose new file would pass it is refused by
// the patcher itself, and every one below it is written.
constexpr int64_t kPackageBytes = 4 << 20;

/// A package body and, when `comment` is not empty, the archive's end record with it.
std::string Package(const std::string& comment) {
    std::string package;
    for (int i = 0; i < 600; ++i) package += static_cast<char>("moor"[i % 4] + i % 7);
    if (comment.empty()) return package;
    package += std::string("PK\x05\x06", 4) + std::string(16, '\0');
    package += static_cast<char>(comment.size());
    package += '\0';
    return package + comment;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzBoot boot;
    static const std::array<std::string, 2> installed = {Package("1024"), Package("")};
    boot.WriteData("patch", Text(data, size));
    const std::string folder = boot.DataFolder() + "/";
    for (const std::string& package : installed) {
        boot.WriteData("installed", package);
        // Logs what it refuses and leaves what it wrote, as the worker's callback expects.
        VuzavErizevo::DeltaPatch::FilePatch::Patch(
            {folder + "installed", folder + "new", folder + "patch"}, kPackageBytes);
    }
    return 0;
}

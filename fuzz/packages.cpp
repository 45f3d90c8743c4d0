// A zip archive that an update downloads, unpacked as a resource package or the table archive is,
// by the bound of its own size, and the removal list that a package may carry then read.
#include <filesystem>
#include <stdexcept>

#include "core/storage/file_utils.h"
#include "fuzz/boot.h"

namespace FileUtils = RoDurir::FileUtils;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzBoot boot;
    boot.WriteData("package.zip", Text(data, size));
    const std::string out = boot.DataFolder() + "/out/";
    // What the update steps catch and log, as the failure of their unpack.
    try {
        FileUtils::ExtractZipFile(boot.DataFolder() + "/package.zip", out,
                                  FileUtils::UnpackedBound(size));
        FileUtils::removeFileList(out + "remove.txt", out);
    } catch (const std::runtime_error&) {
    }
    std::filesystem::remove_all(out);
    return 0;
}

#include "update/package_authenticity.h"

#include "base/log.h"
#include "core/storage/zip_archive.h"

namespace package_authenticity {

bool Verify(const std::string& packagePath) {
    try {
        ZipReader archive(packagePath, "");
        archive.Files();
        return true;
    } catch (const std::exception& error) {
        logging::Error("The resource package {} is refused: {}", packagePath, error.what());
        return false;
    }
}

}  // namespace package_authenticity

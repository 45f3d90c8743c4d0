#include "update/package_authenticity.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "base/log.h"
#include "core/env/settings.h"
#include "update/package_signature.h"

namespace package_authenticity {
namespace {

/// The file's bytes, mapped rather than read, since a full package may be large.
class MappedFile {
public:
    explicit MappedFile(const std::string& path) {
        const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0)
            throw std::invalid_argument(std::string("it cannot be read: ") + std::strerror(errno));
        struct stat status {};
        if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
            close(file);
            throw std::invalid_argument("it is not a file");
        }
        size = static_cast<size_t>(status.st_size);
        if (size > 0) {
            data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
            if (data == MAP_FAILED) data = nullptr;
        }
        close(file);
        if (size > 0 && !data) {
            throw std::invalid_argument(std::string("it cannot be mapped: ") +
                                        std::strerror(errno));
        }
    }
    ~MappedFile() {
        if (data) munmap(data, size);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view Bytes() const { return {static_cast<const char*>(data), data ? size : 0}; }

private:
    void* data = nullptr;
    size_t size = 0;
};

}  // namespace

bool Verify(const std::string& packagePath) {
    try {
        const std::string& key = Settings::Instance().packageKey;
        if (key.empty())
            throw std::invalid_argument("the setting packageKey names no key to check it by");
        const MappedFile archive(packagePath);
        package_signature::VerifyArchive(archive.Bytes(), key);
        logging::Info("The package {} is signed by the key {}", packagePath, key);
        return true;
    } catch (const std::exception& error) {
        logging::Error("The package {} is refused: {}", packagePath, error.what());
        return false;
    }
}

}  // namespace package_authenticity

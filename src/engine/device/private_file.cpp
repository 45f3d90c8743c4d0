/*
 * Writes a draft beside the target, flushes it to disk and renames it over the target; on failure
 * the draft is removed.
 */
#include "engine/device/private_file.h"

#include <unistd.h>

#include <cstdio>
#include <system_error>

void WritePrivateFile(const std::string& path, std::string_view bytes) {
    std::string draft = path + ".XXXXXX";
    const int file = mkstemp(draft.data());  // mode 0600
    if (file < 0) throw std::system_error(errno, std::generic_category(), path);

    bool sound = true;
    while (sound && !bytes.empty()) {
        // May take only part of the bytes; the loop goes on with the rest.
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written >= 0) bytes.remove_prefix(written);
        sound = written >= 0 || errno == EINTR;
    }
    sound = sound && fsync(file) == 0 && std::rename(draft.c_str(), path.c_str()) == 0;
    // Kept now, because `close` and `unlink` may overwrite it.
    const int reason = errno;
    close(file);
    if (sound) return;
    unlink(draft.c_str());
    throw std::system_error(reason, std::generic_category(), path);
}

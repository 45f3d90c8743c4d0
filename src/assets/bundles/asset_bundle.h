#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "base/ptr.h"

namespace RoDurir {

/// A bundle file opened and found whole: its CRC-32 is the manifest's, and every entry lies in the
/// bundle's own folder. The archive begins `KoEncUtil::ENC_OFFSET` bytes into the file. Its assets
/// are the content under that folder, which the asset library serves from whichever copy the bundle
/// choice laid over the content at start-up.
class AssetBundle final : public Object {
public:
    /// A file that is there but cannot be read as a bundle.
    struct NotABundle : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    /// Throws, naming the file or the entry, for a missing or damaged file. A `crc` of 0 is not
    /// checked.
    static Ptr<AssetBundle> Open(const std::string& name, const std::string& path, uint32_t crc);
    /// The content under the bundle's folder as it stands, for a build that packed no bundles.
    static Ptr<AssetBundle> OfContent(const std::string& name);

    /// Every entry, when each lies below "assets/`name`/"; otherwise throws naming the first
    /// that does not. Nothing is written.
    static std::vector<std::string> CheckedEntries(const std::string& name,
                                                   const std::string& path);
    /// Unpacks into `folder`, which is replaced whole only once every entry is out. Throws, and
    /// leaves the folder as it was, for a bundle that would unpack to more than a few times its
    /// own size or than the disk holds, or whose entry passes the size that it declares.
    static void Unpack(const std::string& name, const std::string& path, const std::string& folder);

    /// The asset of a key below the content's assets, such as "uipanel/login/Login_Control".
    Ptr<Object> LoadAsset(const std::string& key, std::type_index type) const;

    const std::string& Name() const { return name; }
    const std::string& Path() const { return path; }

private:
    std::string name;
    std::string path;
};

}  // namespace RoDurir

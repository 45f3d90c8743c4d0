/*
 * Looks a text's parsed form up by the digest of the text, so edited text finds no stale piece,
 * and falls back to the YAML parser when there is none or it does not decode.
 */
#include "engine/assets/source/baked_sources.h"

#include <sstream>

#include "engine/assets/source/node_codec.h"
#include "engine/assets/source/yaml.h"

DataNode BakedSources::Parse(std::string_view text,
                             const std::shared_ptr<const std::string>& name) {
    const BakedFile::Digest digest = BakedFile::DigestOf(text);
    if (const std::optional<std::vector<uint8_t>> piece = file.Find(digest)) {
        try {
            return node_codec::Decode({reinterpret_cast<const char*>(piece->data()), piece->size()},
                                      name);
        } catch (const ContentError&) {
            // Damaged since it was written: read the text after all.
        }
    }
    std::istringstream stream{std::string(text)};
    DataNode root = yaml::Parse(stream, name);
    // Reached only after a real parse, so pieces that decoded are not stored again.
    if (file.Recording()) {
        const std::string bytes = node_codec::Encode(root);
        file.Keep(digest, {bytes.begin(), bytes.end()});
    }
    return root;
}

/*
 * Turns a source node into a clip of keyed tracks, and later picks values out of those tracks by
 * share of the length. Reading goes from Clip::Read through ReadTracks to ReadKeys and ReadValue.
 * A player then asks ShareAt for the share at a time and passes it to ClipTrack::Sample. Sampling
 * relies on what reading enforces: a length above 0, at least one key in each track, and shares
 * that strictly rise.
 */
#include "engine/animation/clip.h"

#include <glm/common.hpp>

#include "base/numbers.h"
#include "engine/assets/asset_context.h"
#include "engine/assets/asset_kind.h"

namespace {

constexpr int kAllAxes = -1;

struct Spelling {
    std::string_view name;
    TrackChannel channel;
    int axis = kAllAxes;
};

constexpr Spelling kSpellings[] = {
    {"position", TrackChannel::Position},     {"x", TrackChannel::Position, 0},
    {"y", TrackChannel::Position, 1},         {"z", TrackChannel::Position, 2},
    {"rotation", TrackChannel::Rotation},     {"pitch", TrackChannel::Rotation, 0},
    {"yaw", TrackChannel::Rotation, 1},       {"roll", TrackChannel::Rotation, 2},
    {"scale", TrackChannel::Scale},           {"anchored", TrackChannel::Anchored},
    {"anchoredX", TrackChannel::Anchored, 0}, {"anchoredY", TrackChannel::Anchored, 1},
    {"active", TrackChannel::Active},         {"color", TrackChannel::Color},
    {"alpha", TrackChannel::Alpha, 0},
};

const Spelling& FindSpelling(const DataNode& entry) {
    for (const Spelling& spelling : kSpellings) {
        if (spelling.name == entry.key) return spelling;
    }
    entry.Fail(fmt::format("\"{}\" is not a channel", entry.key));
}

Ease ReadEase(const DataNode& node) {
    const std::optional<Ease> found = ease::Find(node.AsText());
    if (!found) node.Fail(fmt::format("\"{}\" is not an ease", node.text));
    return *found;
}

// Components that the channel or axis does not use stay 0, so a lone "y" leaves x and z at rest. A
// scale of [1.2, 0.8, 1.2] is stored as 0.2, -0.2, 0.2.
glm::vec4 ReadValue(const DataNode& node, const Spelling& spelling, FieldContext& context) {
    glm::vec4 value(0);
    if (spelling.axis != kAllAxes) {
        value[spelling.axis] = node.AsFloat();
    } else if (spelling.channel == TrackChannel::Active) {
        value.x = node.AsBool();
    } else if (spelling.channel == TrackChannel::Color) {
        Color color;
        ReadField(color, node, context);
        value = {color.r, color.g, color.b, color.a};
    } else {
        const Vec3 neutral = spelling.channel == TrackChannel::Scale ? Vec3::One() : Vec3::Zero();
        Vec3 vector = neutral;
        ReadField(vector, node, context);
        vector -= neutral;
        value = {vector.x, vector.y, vector.z, 0};
    }
    return value;
}

// In a map of keys the share is the entry's key, so that text is wrapped in a scalar node to be
// parsed as a number.
float ReadShare(const DataNode& entry) {
    const DataNode key{
        .kind = DataNode::Kind::Scalar, .text = entry.key, .file = entry.file, .line = entry.line};
    return key.AsFloat();
}

// A scalar becomes one key at 0, which holds throughout. A list is taken as a series of keys, so
// three items stand at 0, 0.5 and 1, and a constant vector needs a list around it.
std::vector<ClipTrack::Key> ReadKeys(const DataNode& node, const Spelling& spelling,
                                     FieldContext& context) {
    if (node.IsScalar()) return {{0, ReadValue(node, spelling, context)}};
    if (node.items.empty()) node.Fail("a track needs a key");
    // At least 1, or a list of one item would divide 0 by 0.
    const auto gaps = static_cast<float>(std::max<size_t>(node.items.size() - 1, 1));
    std::vector<ClipTrack::Key> keys;
    for (const DataNode& item : node.items) {
        const float at = node.IsMap() ? ReadShare(item) : static_cast<float>(keys.size()) / gaps;
        // Equal shares are refused too, since Sample divides by the distance between neighbouring
        // keys.
        if (at < 0 || at > 1 || (!keys.empty() && at <= keys.back().at)) {
            item.Fail("keys stand at rising shares of the length, from 0 to 1");
        }
        keys.push_back({at, ReadValue(item, spelling, context)});
    }
    return keys;
}

std::vector<ClipTrack> ReadTracks(const DataNode& nodes, Ease clipEase, FieldContext& context) {
    std::vector<ClipTrack> tracks;
    for (const DataNode& node : nodes.AsMap()) {
        const DataNode* ownEase = node.Find("ease");
        for (const DataNode& entry : node.AsMap()) {
            if (&entry == ownEase) continue;
            const Spelling& spelling = FindSpelling(entry);
            tracks.push_back({.path = node.key,
                              .channel = spelling.channel,
                              .ease = ownEase ? ReadEase(*ownEase) : clipEase,
                              .keys = ReadKeys(entry, spelling, context)});
        }
    }
    return tracks;
}

Ptr<Object> ReadAsset(const DataNode& node) {
    AssetContext context;
    return Clip::Read(node, context);
}

const bool registered =
    assets::AddKind<Clip>({.suffixes = {".anim"}, .collection = "clips", .fromEntry = ReadAsset});

}  // namespace

// Eases between the keys on either side of the share. With keys 0: 0, 0.25: 0.1 and 1: 0, a share
// of 0.125 is halfway to the second and gives 0.05 when linear. Beyond the outer keys their values
// hold, and an active track switches at its keys without blending.
glm::vec4 ClipTrack::Sample(float share) const {
    const auto next = std::upper_bound(keys.begin(), keys.end(), share,
                                       [](float at, const Key& key) { return at < key.at; });
    if (next == keys.begin()) return next->value;
    const Key& last = *std::prev(next);
    if (next == keys.end() || channel == TrackChannel::Active) return last.value;
    const float between = (share - last.at) / (next->at - last.at);
    return glm::mix(last.value, next->value, ease::Apply(ease, between));
}

Ptr<Clip> Clip::Read(const DataNode& node, FieldContext& context) {
    const Ptr<Clip> clip = New<Clip>();
    Ease ease = Ease::Linear;
    Fields fields;
    fields("length", clip->length)("wrap", clip->wrap);
    fields.Shorthand("ease", [&](const DataNode& name, FieldContext&) { ease = ReadEase(name); });
    // The tracks take the clip's ease by value, so it must be read before them to have an effect.
    fields.Shorthand("tracks", [&](const DataNode& nodes, FieldContext&) {
        clip->tracks = ReadTracks(nodes, ease, context);
    });
    fields.Read(node, context);
    if (!(clip->length > 0)) node.Fail("a clip's length must be above 0");
    return clip;
}

// The caller's wrap counts here, not the clip's own. With a length of 0.6, a time of 0.75 is a
// share of 1.25: a loop shows 0.25, a ping-pong 0.75, and the others stay at 1.
float Clip::ShareAt(float time, Wrap wrapping) const {
    const float share = time / length;
    switch (wrapping) {
        case Wrap::Loop: return num::Repeat(share, 1);
        case Wrap::PingPong: return num::PingPong(share, 1);
        default: return num::Clamp01(share);
    }
}

void NamedClips::Read(const DataNode& node, FieldContext& context) {
    entries.clear();
    for (const DataNode& item : node.AsMap()) {
        entries.push_back({.name = item.key});
        ReadField(entries.back().clip, item, context);
    }
}

// The pointer leads into `entries`, so it does not outlast the next Read. An entry may be found
// and still have no clip.
const NamedClips::Entry* NamedClips::Find(std::string_view name) const {
    for (const Entry& entry : entries) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

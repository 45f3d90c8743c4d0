#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/matrix.h"
#include "engine/scene/fields.h"
#include "engine/tween/ease.h"

/// What a clip does at its ends.
enum class Wrap {
    Once,  // stops, and leaves its last pose
    Loop,
    PingPong,
    Clamp,  // goes on playing its last pose
};

constexpr auto EnumNames(Wrap) {
    return std::array{"once", "loop", "pingpong", "clamp"};
}

/// What a track changes. The first four are offsets from the node's rest pose, so that one clip
/// serves many models.
enum class TrackChannel { Position, Rotation, Scale, Anchored, Active, Color, Alpha };

/// The keys of one channel of one node.
struct ClipTrack {
    struct Key {
        float at = 0;        // a share of the clip's length
        glm::vec4 value{0};  // for a scale, the factor less one
    };

    glm::vec4 Sample(float share) const;

    std::string path;
    TrackChannel channel = TrackChannel::Position;
    Ease ease = Ease::Linear;
    std::vector<Key> keys;
};

/// Keyframed tracks over the nodes below whatever plays it:
///
///     length: 0.6        # seconds
///     wrap: loop         # or once (the default), pingpong, clamp
///     ease: InOutSine    # between keys; a node may have its own. The default is Linear
///     tracks:
///       legL: {pitch: [30, -30, 30]}                       # keys spread evenly
///       body: {y: {0: 0, 0.25: 0.1, 1: 0}, scale: 1.1}     # by share of the length; a constant
///       .:    {scale: [1, [1.2, 0.8, 1.2], 1]}
///
/// A node is "." for the player's own, a path, or a name at any depth; one that a model lacks is
/// skipped. Channels: position (or x, y, z), rotation (or pitch, yaw, roll), scale (a factor),
/// active, color and alpha (of a graphic or a sprite; a group takes the alpha first), and for
/// rectangles anchored (or anchoredX, anchoredY).
class Clip final : public Asset {
public:
    /// Throws `ContentError`.
    static Ptr<Clip> Read(const DataNode& node, FieldContext& context);

    float Length() const { return length; }
    Wrap WrapMode() const { return wrap; }
    const std::vector<ClipTrack>& Tracks() const { return tracks; }

    /// The share of the clip that shows at `time`.
    float ShareAt(float time, Wrap wrapping) const;

private:
    float length = 1;
    Wrap wrap = Wrap::Once;
    std::vector<ClipTrack> tracks;
};

/// A field that is a map from names to clips, each given by its key or written in place.
struct NamedClips {
    struct Entry {
        std::string name;
        Ptr<Clip> clip;  // empty where the source gives null
    };

    void Read(const DataNode& node, FieldContext& context);
    const Entry* Find(std::string_view name) const;

    std::vector<Entry> entries;
};

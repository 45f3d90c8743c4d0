#pragma once

#include <vector>

#include "actions/math/geometry.h"

namespace ZiDadiva {

/// The jagged path of a lightning bolt between two points: straight segments whose joints stray
/// sideways from the line by a smoothed random amount, which fades out near the end. Each build
/// draws afresh from `CCMacros::CCRandomBetween0And1`.
class CCLightningTrack {
public:
    CCLightningTrack(CCPoint start, CCPoint end);
    virtual ~CCLightningTrack() = default;

    /// Pairs of points, the start and end of each segment; the last pair closes on the end.
    const std::vector<CCPoint>& Track() const { return _Track; }

    float Sway() const { return m_Sway; }
    /// At least 1. Builds the bolt again.
    void SetSway(float value);

    /// A new bolt; it also replaces the lengths that `GetPoint` walks.
    virtual std::vector<CCPoint> CreateBolt(CCPoint source, CCPoint dest);
    /// The point at a share of the way along the bolt. Past its end, the end.
    virtual CCPoint GetPoint(float position) const;

private:
    float m_Sway = 65;  // the farthest a joint strays from the line
    float m_Jaggedness = 1 / 65.f;
    CCPoint _Start;
    CCPoint _End;
    std::vector<CCPoint> _Track;
    float _TrackLength = 0;  // of the segments but the closing one
    float _Length = 0;       // from the start to the end
    CCPoint _uDir;
    std::vector<float> _SegmentLengths;  // of the segments but the closing one
};

}  // namespace ZiDadiva

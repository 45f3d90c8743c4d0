#include "actions/math/lightning_track.h"

#include <algorithm>

#include "actions/math/random_sources.h"

namespace ZiDadiva {
namespace {

/// Joints this close to the end are drawn towards the line.
constexpr float kFadeFrom = 0.95f;

}  // namespace

CCLightningTrack::CCLightningTrack(CCPoint start, CCPoint end) : _Start(start), _End(end) {
    _Track = CreateBolt(start, end);
    _uDir = end - start;
    _Length = _uDir.Normalize();
}

void CCLightningTrack::SetSway(float value) {
    m_Sway = std::max(value, 1.f);
    m_Jaggedness = 1 / m_Sway;
    _Track = CreateBolt(_Start, _End);
}

std::vector<CCPoint> CCLightningTrack::CreateBolt(CCPoint source, CCPoint dest) {
    const CCPoint tangent = dest - source;
    CCPoint normal(tangent.Y, -tangent.X);
    normal.Normalize();
    const float length = tangent.Length();

    // Every position is drawn before any displacement.
    std::vector<float> positions{0};
    for (int k = 0; static_cast<float>(k) < length * 0.25f; ++k) {
        positions.push_back(CCMacros::CCRandomBetween0And1());
    }
    std::sort(positions.begin(), positions.end());

    std::vector<CCPoint> track;
    std::vector<float> lengths;
    _TrackLength = 0;
    CCPoint prevPoint = source;
    float prevDisplacement = 0;
    for (size_t i = 1; i < positions.size(); ++i) {
        const float pos = positions[i];
        const float scale = length * m_Jaggedness * (pos - positions[i - 1]);
        const float envelope = pos > kFadeFrom ? 20 * (1 - pos) : 1;
        float displacement = 2 * m_Sway * CCMacros::CCRandomBetween0And1() - m_Sway;
        // Moves from the last joint's displacement only by `scale` of the way.
        displacement -= (1 - scale) * (displacement - prevDisplacement);
        displacement *= envelope;
        const CCPoint point = source + tangent * pos + normal * displacement;
        track.insert(track.end(), {prevPoint, point});
        lengths.push_back(CCPoint::Distance(prevPoint, point));
        _TrackLength += lengths.back();
        prevPoint = point;
        prevDisplacement = displacement;
    }
    track.insert(track.end(), {prevPoint, dest});
    _SegmentLengths = std::move(lengths);
    return track;
}

CCPoint CCLightningTrack::GetPoint(float position) const {
    float along = _TrackLength * position;
    for (size_t i = 0; i < _SegmentLengths.size(); ++i) {
        if (along - _SegmentLengths[i] <= 0) {
            CCPoint direction = _Track[2 * i + 1] - _Track[2 * i];
            direction.Normalize();
            return _Track[2 * i] + direction * along;
        }
        along -= _SegmentLengths[i];
    }
    // Past the recorded segments: by how far the joints lie along the straight line.
    const float target = _Length * position;
    for (size_t i = 0; i + 1 < _Track.size(); i += 2) {
        const float d0 = CCPoint::Dot(_Track[i] - _Start, _uDir);
        if (d0 >= target) {
            const float d1 = CCPoint::Dot(_Track[i + 1] - _Start, _uDir);
            // A segment across the line, as a bolt of no length has, would give NaN.
            if (d1 == d0) return _Track[i];
            return CCPoint::Lerp(_Track[i], _Track[i + 1], (target - d0) / (d1 - d0));
        }
    }
    return _End;
}

}  // namespace ZiDadiva

#pragma once

#include <optional>
#include <vector>

#include "base/boot.h"
#include "engine/scene/component.h"

class ClipPlayer;
class FocusrectMaskUI;
class ParticleSystem;
class UiRect;

/// The first battle's tutorial: whether it is still due, the signboards of its first rooms, and
/// the report that it is done.
class GuideManager final : public Singleton<GuideManager> {
public:
    void Init() {}
    /// While the server has not marked the tutorial's step as past 2; false before the login.
    bool GetNeedGuide() const;
    /// As each room begins: the signboards of rooms 1 to 3, and the report at the fifth.
    void GuideBattleNext();
    void RemoveLastGuide();
    /// The room's door has opened: the last signboard, which tells what opens it, has done its
    /// work and goes, so that the hint above the stick that follows it has the floor to itself.
    void OnDoorOpened();
    /// Tells the server that the tutorial is over: at its last room, or when the hero dies for good
    /// in it.
    static void SendGuideDone();
    void Dispose() { RemoveLastGuide(); }
    /// Signboard 1, 2 or 3, with its text.
    static Ref<SceneObject> GetGuideObj(int index);
    /// At log-out.
    void Reset() { _nGuideStep = 0; }

    int _nGuideStep = 0;  // tutorial rooms entered
    Ref<SceneObject> _guideObj;
    /// From the tutorial's start to the next round reply.
    bool isInGuide = false;

    /// The finished step of each guide from the enter-game reply; none before it arrives.
    static std::optional<std::vector<int>> FinishedSteps();
};

/// An arrow in the map that fades out as the hero comes near, and back as it leaves.
class GuideArrow_Panel final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;

private:
    Ref<ClipPlayer> ani;
    Vec3 pos;
    bool bShow = true;
    float mindis = 5;
};

/// A highlight frame with a ring round an element of a window.
class GuideOne_Panel final : public Component {
public:
    void OnCreated() override;
    void OnFrame() override;
    void Init(const Ref<UiRect>& target);
    static float GetSizeMax(float x, float y) { return std::max(x, y); }

private:
    Ref<SceneObject> container, particle, arrow, effect;
    Ref<ParticleSystem> ring;
    float ringStartSize = 1;
    Ref<FocusrectMaskUI> mHighLight;
    Ref<UiRect> target;
};

/// A marker, with nothing to do.
class GuideNoMaskCtrl final : public Component {};

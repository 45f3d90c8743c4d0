#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/scene_object.h"

class Animator;
class CEntityBase;

/// How an entity shows a hit: the tuning of its white flash, a squash of its body, and a shake.
class CAttackedAnimate final : public Component {
public:
    // The spellings are the states that are played.
    enum class EHittedScaleAnimation {
        eNone,
        jelly_likebat,
        jelly_likeflower,
        jelly_likestone,
        jelly_likeghost,
        jelly_likestonesmall1,
        jelly_likestonesmall2,
    };
    enum class EHittedPositionAnimation { eNone, pos_likestone };
    friend constexpr auto EnumNames(EHittedScaleAnimation) {
        return std::array{
            "eNone",           "jelly_likebat",         "jelly_likeflower",     "jelly_likestone",
            "jelly_likeghost", "jelly_likestonesmall1", "jelly_likestonesmall2"};
    }
    friend constexpr auto EnumNames(EHittedPositionAnimation) {
        return std::array{"eNone", "pos_likestone"};
    }

    void Describe(Fields& fields) override;

    void Init(const CEntityBase& entity);
    void Dispose();

    /// The flash's brightness, `time` seconds after the hit.
    float GetHittedWhiteByTime(float time) const;
    bool IsHittedWhiteEnd(float time) const { return time >= HittedWhiteTime; }
    /// Plays the squash.
    void HittedAnimationCallBack();
    /// Plays the shake.
    void HittedPosAni();

    void OnEnabled() override { EnableAnimators(true); }
    void OnDisabled() override { EnableAnimators(false); }

private:
    /// One of the two animations. Played while it runs, it rests for two frames and starts over.
    struct Reaction {
        void Play();
        void Step();

        Ref<Animator> animator;
        std::string state;  // empty for none
        std::optional<int> restartFrame;
    };

    void InitHittedWhiteCurve();
    void EnableAnimators(bool enable);
    void OnUpdate(float delta);

    float HittedWhiteTime = 0.3f;
    Curve HittedWhiteCurve;
    float HittedWhiteMax = 1;
    EHittedScaleAnimation HittedScaleAnimation = EHittedScaleAnimation::eNone;
    EHittedPositionAnimation HittedPositionAnimation = EHittedPositionAnimation::eNone;
    Reaction jelly;
    Reaction shake;
};

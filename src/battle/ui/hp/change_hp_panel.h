#pragma once

#include <string>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

class CanvasGroup;
class CEntityBase;
class Curve;
class Text;
struct CAttackData;
enum class EAttackType;

/// A floating number over an entity that was hit or healed. It follows the entity on screen,
/// drifts aside, grows and fades by the curves of its kind, and goes back to the effect pool.
class ChangeHp_Panel final : public Component {
public:
    static constexpr int MoveCount = 14;  // frames of drift
    static constexpr float CritFontScale = 1.5f;
    static constexpr float HeadShotFontScale = 1.5f;
    /// Seconds that a number of this kind lasts.
    static float LifeTime(EAttackType type);
    /// The text that a hit shows; damage arrives negative and shows its magnitude.
    static std::string TextOf(const CAttackData& hit);

    void OnCreated() override;
    void OnFrameEnd() override;

    void Init(const Ref<CEntityBase>& entity, const CAttackData& hit);
    void Despawn();

    const Ref<Text>& Label() const { return text; }
    int BaseFontSize() const { return FontSize; }

private:
    /// `at` moved under each number put up before this one that it would stand by or on, as the
    /// HUD's ceiling or the room's badge line them up in one row.
    Vec2 UnderOlderNumbers(Vec2 at) const;

    Ref<CEntityBase> _Entity;
    Vec3 entitypos;
    Vec3 entitybodypos;
    Ref<Text> text;
    Ref<CanvasGroup> mCanvasGroup;
    Vec3 MovePer;
    Vec3 MoveAll;
    Vec2 half;  // of the number's box as it last stood
    int CurrentMoveCount = 0;
    int FontSize = 0;
    float _startTime = 0;
    EAttackType mHitType{};
    const Curve* curve_pos = nullptr;
    const Curve* curve_scale = nullptr;
    const Curve* curve_alpha = nullptr;
    bool running = false;
};

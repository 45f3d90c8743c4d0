#pragma once

/// The line drawn between two bullets of one shooter, and the warning lines laid on the ground
/// before a shot.

#include <string>
#include <vector>

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class CBulletObjBase;
class CEntityBase;
class LineRenderer;
class SceneObject;
class SpriteRenderer;

/// The parts of the line asset: its two ends and the line between.
class CBulletLinePartMgr {
public:
    void Init(const Ref<SceneObject>& root);
    /// Stretches the line from the bullet to the previous one.
    void RefreshEff(const Ref<CBulletObjBase>& bullet, const Ref<CBulletObjBase>& last);

    Ref<SceneObject> _GoLineStart;
    Ref<SceneObject> _GoLineEnd;
    Ref<LineRenderer> _RenderLightning;

private:
    float offset = 0;  // of the texture, which scrolls
};

/// The component of the line asset. It follows its two bullets while both live.
class BulletLineCtrl final : public Component {
public:
    void OnCreated() override;
    void OnFrame() override;

    void Init(const Ref<CBulletObjBase>& bullet, const Ref<CBulletObjBase>& lastbullet);
    /// Ends the line, once.
    void Cache();
    bool CheckOverDis() const;

    bool IsOverDis = false;
    Delegate<> Act_IsOverDis;
    Ref<CBulletObjBase> Bullet;
    Ref<CBulletObjBase> LastBullet;
    bool IsStart = false;

private:
    CBulletLinePartMgr _PartMgr;
};

/// One line between two bullets.
class CBulletLine {
public:
    void Init(const Ref<CBulletObjBase>& bullet, const Ref<CBulletObjBase>& lastbullet);
    void CreateLine();
    void OnRemove();

    Ref<CBulletObjBase> mBullet;
    Ref<CBulletObjBase> mLastBullet;
    Ref<SceneObject> mBulletLine;
    Ref<BulletLineCtrl> mLineCtrl;
};

/// The component of a warning-line asset: a line of a given length, in a normal look and in the
/// look of the last leg, with a marker where a leg begins.
class CBulletWarningLineCtrl final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override { InitLineHeight(); }

    void InitLineHeight();
    void ShowLine1(float len);
    void ShowLine2(float len);
    /// `line1` for the last one.
    void SetShowLine(bool bLastOne, float len);
    /// `line2` for the last one, and the marker at the start of every leg but the first.
    void SetLineWithRebound(bool isLast, bool isFirst, float length);
    void SetPoint(bool isLast, bool isFirst);
    void StartLineWidthTween(float start, float end, float time);
    void PlayLineWidth() { StartLineWidthTween(0, 1, 0.3f); }

    float LineHeight() const { return _LineHeight; }
    float LineHeightNew() const { return _LineHeightNew; }

    Ref<SpriteRenderer> line1;
    Ref<SpriteRenderer> line2;
    Ref<SceneObject> point;

private:
    float _LineHeight = 0;
    float _LineHeightNew = 0;
    Tween widthTween;
};

/// A fan of warning lines on an entity that grow to the walls over half a second.
class CBulletWarningLineCtrls final : public Object {
public:
    ~CBulletWarningLineCtrls() override;

    void Init(const Ref<CEntityBase>& entity, int count, const std::vector<float>& angles,
              const std::string& sPath);
    void InitOne(int i, const std::vector<float>& angles, const std::string& sPath);
    void OnTick(float delta);
    void Dispose();

    float time = 0;
    float alltime = 0.5f;
    std::vector<Ref<CBulletWarningLineCtrl>> list;
    std::vector<float> mindiss;  // each line's length limit
    Ref<CEntityBase> mEnt;
};

#pragma once

/// The red lines that a monster lays from its muzzle toward its target before a scripted shot,
/// each bending off walls a fixed number of times.

#include <string>
#include <vector>

#include "base/ptr.h"
#include "engine/math/vector.h"

class CBulletWarningLineCtrl;
class CEntityBase;
class SceneObject;

/// One line, of one segment a leg.
class RedLine_Control {
public:
    static constexpr char kDefaultPath[] =
        "Assets/DynamicAssets/Resource/CreateBullet/CreateBullet_1007_RedLine.prefab";

    void Init(const Ref<CEntityBase>& entity, bool throughwall, int ReboundCount, float offsetangle,
              const std::string& sObjectPath);
    /// Lays it again, while the monster and its target exist.
    void Update();
    void Dispose() { RemoveRedLine(); }

    void CreateRedLine();
    void UpdateLinesLength();
    void UpdateLinesData();
    void UpdateLineLength(int i);
    void RemoveRedLine();

    Ref<CEntityBase> m_Entity;
    std::vector<Ref<SceneObject>> RedLineList;
    std::vector<Ref<CBulletWarningLineCtrl>> lineCtrlList;
    float resultangle = 0;
    Vec3 resultpos;
    Vec3 nextpos;
    int ReboundCount = 0;
    float offsetangle = 0;
    bool bThroughWall = false;
    std::string sObjPath = kDefaultPath;
};

/// A fan of lines spread evenly about the bearing to the target.
class RedLines_Control {
public:
    void Init(const Ref<CEntityBase>& entity, bool throughwall, int ReboundCount, int count,
              float perangle, const std::string& sObjPath);
    void Update();
    void Dispose();

    std::vector<RedLine_Control> list;
};

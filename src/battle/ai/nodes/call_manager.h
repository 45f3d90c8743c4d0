#pragma once

#include <functional>
#include <map>
#include <optional>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

class CEntityAIBase;
class CEntityBase;
class CEntityMoveForward;

/// One kind of monster that a summoner may call: how many may live at once, how many in all,
/// how many at a time, and where they appear.
struct CallData {
    /// The place of the i-th of a batch, as world x and z.
    using Placement = std::function<Vec2(int index)>;

    bool CanCall() const;
    /// The batch size, or 0 when the batch would overstep a limit.
    int NumCanCall() const;
    /// A positive count is a batch called; a negative one, deaths.
    void UpdateNumCall(int delta);

    int64_t UID = 0;
    int IDCall = 0;
    int maxNumAlive = 0;
    int CurNumAlive = 0;
    int maxNumCall = 0;
    int CurNumCall = 0;
    int perNumCall = 0;
    int minRadiusCall = 0;  // in cells, around the summoner
    int maxRadiusCall = 0;
    Placement calPosiCall;  // empty for a free cell near the summoner
};

/// A monster's summons: its records and the counts of what they called.
class CallManager : public Object {
public:
    explicit CallManager(const Ref<CEntityBase>& entity) : Entity(entity) {}

    int64_t ApplyUIDCalldata() { return _uidCalldataDispatcher++; }
    void RegisterCalldata(const CallData& calldata);
    CallData* GetCalldata(int64_t uidCalldata);
    bool CanCall(int64_t uidCalldata) const;
    /// True when no record calls that id.
    bool GetCanCall(int idCall) const;
    /// One batch of the record, whole or not at all.
    void Call(int64_t uidCalldata);
    /// One monster at world x and z, which its summoner becomes the parent of.
    void Call(int idCall, Vec2 posiCall, bool isShowVFX);
    /// For the record, or without one for every record of that monster.
    void Die(int idCall, int numDead, std::optional<int64_t> uidCalldata = std::nullopt);

    Ref<CEntityBase> Entity;

private:
    int64_t _uidCalldataDispatcher = 0;
    std::map<int64_t, CallData> _dicCall;
};

/// Breaks a monster into pieces that fly outward.
class DivideManager : public Object {
public:
    explicit DivideManager(const Ref<CEntityAIBase>& entity) : Entity(entity) {}

    /// A hidden matrix counts one request to hide the mesh.
    void Divide(int idDivide, int numDivide, bool isShowMatrix);

    Ref<CEntityAIBase> Entity;
};

/// Keeps the forward walkers of a battle that move as one group heading the same way.
class FormationMaster final : public Component {
public:
    const std::vector<Ref<CEntityMoveForward>>& GetFormation();
    /// Every member of that move type and starting direction now heads this way.
    void UpdateFormationDirection(Vec3 moveDirection, int moveType, Vec3 dirPriority);
    void Release() { formation.clear(); }

private:
    std::vector<Ref<CEntityMoveForward>> formation;
};

#pragma once

#include <vector>

#include "battle/ai_trees/chapter5_trees.h"

/// Chapter 5's last boss, the tribe's chief. He throws javelins, one or a quick six, and calls
/// his homies in two rows along the room's top and bottom edges, has them throw three volleys and
/// then sends them off for good.
class AIBehaviorTree_105409 final : public AIBehaviorTree_105103 {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;

protected:
    void OnEntityEvent_WillDead(const EventArgs& args) override;

private:
    AINode GetSkillJavelins();
    AINode GetSkillCall();

    /// Puts the quick throws' bonus on both attack states, or takes it off; once either way.
    void HurryThrows(bool on);
    /// Where the i-th homie of a call stands.
    Vec2 HomieRow(int index) const;
    void Gather();
    void Volley();
    void Dismiss();
    static bool IsHomie(const Ref<CEntityBase>& entity, int id);

    Vec4 _paddingRect2Call{1, 1, 1, 1};  // cells kept free: top, bottom, left, right
    Vec3 _posi2CallUpLeft;
    Vec3 _posi2CallDownLeft;
    Vec3 _posi2CallUpRight;
    Vec3 _posi2CallDownRight;
    int _idBulletJavelin = 10540902;
    float _accelerationAni = 5;
    int _numJavelin = 6;
    int _idHomie = 105309;
    int _numHomieSide = 4;
    int _idBulletHomie = 10510301;
    int _numHomieAttack = 3;
    float _deltaTimeHomieAttack = 1.5f;
    std::vector<Ref<CEntityBase>> _homies;
    bool _throwsHurried = false;
};

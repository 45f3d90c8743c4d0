#pragma once

#include "battle/ai_trees/table_tree.h"
#include "engine/tween/tween.h"

struct Collision;

/// Chapter 5's first boss, a frost giant with an anchor on a chain. It throws the anchor ahead
/// of it, raises ice towers under the hero, rushes until it crashes into a wall or a tower, and
/// leaps out of sight to drop on the hero. A stun or an end in the leap brings it straight back
/// down where it rose, targetable again.
class AIBehaviorTree_105401 final : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
    void Terminate() override;

    static constexpr float TitanHeight = 50;

protected:
    void OnEntityEvent_WillDead(const EventArgs& args) override;
    void OnEntityEvent_BeDizzy(const EventArgs& args) override;

private:
    AINode Anchor();
    AINode Ice();
    AINode Rush();
    AINode Titan();
    AINode Walk();

    void ShowVFXRush(bool isShow);
    void ShowVFXRushed(bool isShow);
    static void ShowVFX(Ref<SceneObject>& slot, int fxId, const Ref<CEntityBase>& entity,
                        bool isShow);
    void CreateBullet(int idBullet, Ref<SceneObject>& slot);
    static void CacheBullet(int idBullet, Ref<SceneObject>& slot);
    /// A bullet of the anchor throw, ahead of the body.
    void AnchorBullet(int idBullet);
    void OnCollision(const Collision& collision);
    bool FewerIceTowers();
    bool TargetCellFree();
    void IceBullet();
    void Rise();
    void Land();
    /// Gives back what the leap holds: its height, its targeting and its warning.
    void ComeDown();

    const std::string _aniName_run = "Move";
    float _distAnchor = 5;
    int _idBulletAnchor = 10540101;
    int _idBulletAnchorRedline = 10540107;
    Ref<SceneObject> _VFXAnchor;
    int _idBulletIce = 10540103;
    int _idTowerIce = 8001;
    int _numTowerIceMax = 5;
    Ref<SceneObject> _VFXRush;
    Ref<SceneObject> _VFXRushed;
    int _idBulletTitan = 10540105;
    int _idBulletTitanRedline = 10540106;
    Ref<SceneObject> _bulletTitanRedline;
    Ref<SceneObject> _bulletTitan;

    Tween _height;
    float _groundY = 0;
    bool _aloft = false;  // it has risen and is not yet down
};

#pragma once

#include <deque>
#include <map>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/pointer/pointer_handlers.h"
#include "features/heroes/role_module.h"

class ModelMask;

/// A hero's model inside a window: the model of its skin, placed by the hero row's numbers for
/// the window that shows it, drawn among the window's parts, idling, with the hero's break stars.
/// Models once built wait hidden by model and skin, so going back to a hero shows the same one.
class CharUIHeroCtrl final : public Component {
public:
    enum class User { eRoleInfoUI = 0, eEquipUI = 1 };

    void Describe(Fields& fields) override;

    /// `idSkin` 0 is the skin the hero wears. Without a hero nothing is shown.
    void Initialize(Role_Module::Role* role, User user, Delegate<void(Ref<SceneObject>)> callback,
                    int idSkin);
    void Show(bool value);
    /// Turns the model about its upright axis.
    void RotateModel(float degree);
    void SetSortingOrder(const std::string& tail, bool interactable);
    /// The body's texture of a skin; nothing for skin 0.
    void SetTextureRole(int idSkin);
    /// The weapon's texture of the shown skin; nothing for skin 0.
    void SetTextureWeapon();

    Ref<SceneObject> ModelRole() const { return _modelRole; }
    /// The previous model goes back to the pool.
    void SetModelRole(Ref<SceneObject> model);
    Ref<ModelMask> ModelMaskRole() const;

    static std::string GetKey(const std::string& path, int idSkin);

private:
    void LoadModel(int idSkin);
    /// Hangs the weapon of the skin, or of the hero, on the model's weapon node.
    void SetModelWeapon(int idSkin);
    void Place(const Ref<SceneObject>& model);
    void SetStars();

    /// Found again by id at each use, since loading the heroes rebuilds their records.
    Role_Module::Role* ShownRole() const;

    int _roleId = 0;  // the shown hero; 0 for none
    User _user = User::eEquipUI;
    Delegate<void(Ref<SceneObject>)> _callbackLoaded;
    int _idSkinShow = 0;
    Ref<SceneObject> _modelRole;
    Ref<SceneObject> _modelWeapon;
    std::map<std::string, std::deque<Ref<SceneObject>>> _poolModels;  // hidden, by key
    bool bChildShow = false;
    Ref<SceneObject> parentModelRole;
    Ref<SceneObject> Stars;
};

/// Turns the hero's model under the finger: a drag across the area turns it the other way.
class CharUIHeroDrag final : public Component, public DragHandler {
public:
    void Describe(Fields& fields) override;
    void OnDrag(const PointerEvent& event) override;

private:
    Ref<CharUIHeroCtrl> hero;
    float speed = 0.6f;  // degrees a design unit
};

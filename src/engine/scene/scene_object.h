#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/matrix.h"
#include "engine/scene/component.h"

/// What a re-parented object keeps.
enum class Keep { WorldPose, LocalPose };

/// Which objects a search of the hierarchy looks at.
enum class Search { ActiveOnly, IncludeInactive };

/// Lets a component place its object: the interface's rectangle, whose anchored position must
/// follow the local position and the parent within the same frame.
class Placement {
public:
    virtual void OnLocalPositionSet() = 0;
    virtual void OnReparented(Keep kept) = 0;

protected:
    ~Placement() = default;
};

class SceneObject;

/// Objects in their order: an object's children, or the roots of the scene. Each knows its own
/// place, so that one leaving is not searched for: it leaves a gap, and the gaps are closed up in
/// one pass when the list is next read, however many left meanwhile.
class ChildList {
public:
    /// In order, without gaps.
    const std::vector<Ptr<SceneObject>>& Items() const {
        if (gaps > 0) Close();
        return items;
    }
    int Count() const { return static_cast<int>(items.size()) - gaps; }
    void Add(SceneObject& object);
    void Remove(SceneObject& object);
    int IndexOf(const SceneObject& object) const;
    /// An index out of range means the last place. False where the object stood there already.
    bool Move(SceneObject& object, int index);

private:
    void Close() const;

    mutable std::vector<Ptr<SceneObject>> items;
    mutable int gaps = 0;
};

/// A node of the scene: a pose, ordered children, and components. Y is up; angles are degrees.
/// A destroyed one keeps its name and its last world pose, but no children or components.
class SceneObject final : public Object {
public:
    /// A new, empty object under `parent`, or at the root of the scene.
    static Ref<SceneObject> Create(std::string name, const Ref<SceneObject>& parent = nullptr);
    /// The root of a tree outside the scene, to be cloned. Nothing in it is ever active.
    static Ptr<SceneObject> CreateTemplate(std::string name);
    /// The first active object of the scene with this name or path. The path may begin anywhere,
    /// unless it begins with a slash.
    static Ref<SceneObject> FindInScene(std::string_view path);

    ~SceneObject() override;

    /// Copies this template or live object, with its local pose, and names it "…(Clone)".
    Ref<SceneObject> Instantiate(const Ref<SceneObject>& parent = nullptr) const;
    /// The same, at a world pose that its components already see when they are created.
    Ref<SceneObject> Instantiate(Vec3 position, const Quat& rotation,
                                 const Ref<SceneObject>& parent = nullptr) const;

    /// At the end of the frame, or of the first after `seconds` of scaled time. Twice is harmless.
    void Destroy(float seconds = 0);
    void DestroyNow();

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// The names from the root down, with slashes.
    std::string Path() const;
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    int Layer() const { return layer; }
    void SetLayer(int value);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);
    bool IsTemplate() const;

    Ref<SceneObject> Parent() const { return parent; }
    Ref<SceneObject> Root();
    /// Makes this the last child of `newParent`, or a root.
    void SetParent(const Ref<SceneObject>& newParent, Keep keep = Keep::WorldPose);
    /// True for `ancestor` itself too.
    bool IsUnder(const Ref<SceneObject>& ancestor) const;
    int ChildCount() const { return children.Count(); }
    /// Throws for an index out of range.
    Ref<SceneObject> Child(int index) const { return children.Items().at(index); }
    /// The live list: copy it before a loop that may re-parent, destroy at once or run a hook.
    const std::vector<Ptr<SceneObject>>& Children() const { return children.Items(); }
    /// A descendant by its path of names, active or not. Empty when there is none.
    Ref<SceneObject> Find(std::string_view path) const;
    /// The same for a descendant that must exist: it throws, naming the path.
    Ref<SceneObject> Require(std::string_view path) const;
    template <class T>
    Ref<T> Require(std::string_view path) const;

    int SiblingIndex() const;
    /// An index out of range means the last place.
    void SetSiblingIndex(int index);
    void MoveToFirst() { SetSiblingIndex(0); }
    void MoveToLast() { SetSiblingIndex(-1); }

    Vec3 LocalPosition() const { return localPosition; }
    const Quat& LocalRotation() const { return localRotation; }
    Vec3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec3 value);
    void SetLocalRotation(const Quat& value);
    void SetLocalEulerAngles(Vec3 value) { SetLocalRotation(Quat::Euler(value)); }
    void SetLocalScale(Vec3 value);

    Vec3 Position() const { return ToVec3(WorldMatrix()[3]); }
    const Quat& Rotation() const;
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    /// How much the world stretches each of this object's own axes.
    Vec3 WorldScale() const;
    const Mat4& WorldMatrix() const;
    void SetPosition(Vec3 value);
    void SetRotation(const Quat& value);
    void SetEulerAngles(Vec3 value) { SetRotation(Quat::Euler(value)); }

    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    /// Does nothing when `target` is this object's own position.
    void LookAt(Vec3 target);
    /// Moves by a world offset.
    void Translate(Vec3 offset) { SetPosition(Position() + offset); }
    /// Turns about its own axes.
    void Rotate(Vec3 eulerAngles) { SetLocalRotation(localRotation * Quat::Euler(eulerAngles)); }
    Vec3 LocalToWorld(Vec3 point) const { return MultiplyPoint(WorldMatrix(), point); }
    /// Along an axis of scale 0 the result is 0.
    Vec3 WorldToLocal(Vec3 point) const;

    /// The placement, if any, must be one of this object's components.
    Placement* GetPlacement() const { return placement; }
    void SetPlacement(Placement* value) { placement = value; }

    template <class T>
    Ref<T> AddComponent();
    void AddComponent(const Ptr<Component>& component);
    const std::vector<Ptr<Component>>& Components() const { return components; }
    /// Rises whenever a component joins or leaves, so that a list of some kind of them can be
    /// kept until the next change.
    uint64_t ComponentEdits() const { return componentEdits; }

    // `T` is a component class, a base of one, or an interface that one implements.
    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    Ref<T> GetOrAddComponent();
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    /// On this object or the nearest ancestor, active or not.
    template <class T>
    Ref<T> GetComponentInParents() const;
    /// On this object, active or not, and then its descendants, depth first.
    template <class T>
    Ref<T> GetComponentInChildren(Search search = Search::ActiveOnly) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Search search = Search::ActiveOnly) const;

private:
    friend class ChildList;
    friend class Component;
    friend class Scene;
    template <class T, class... Args>
    friend Ptr<T> New(Args&&...);

    /// Gives the component as a `T`, or null.
    using Cast = void* (*)(Component*);
    struct Match {
        void* cast = nullptr;
        Anchor* anchor = nullptr;
    };

    template <class T>
    static void* CastTo(Component* component) {
        return dynamic_cast<T*>(component);
    }
    template <class T>
    static Ref<T> ToRef(Match match) {
        return {static_cast<T*>(match.cast), match.anchor};
    }
    template <class T>
    static std::vector<Ref<T>> ToRefs(const std::vector<Match>& matches);

    explicit SceneObject(std::string name) : name(std::move(name)) {}

    Match FirstOnSelf(Cast cast) const;
    Match FirstInParents(Cast cast) const;
    Match FirstInChildren(Cast cast, Search search) const;
    Match RequireAt(std::string_view path, Cast cast) const;
    static std::vector<Match> Matching(const std::vector<Ptr<Component>>& candidates, Cast cast);
    std::vector<Match> AllInChildren(Cast cast, Search search) const;
    void GatherComponents(std::vector<Ptr<Component>>& into, Search search) const;

    void Attach(const Ptr<Component>& component);
    void Remove(const Component& component);
    void Notify(void (Component::*hook)());

    /// The list that holds this object: its parent's, or the scene's roots. Null for a template's
    /// root.
    ChildList* Siblings() const;
    void Link(SceneObject* newParent);
    void Unlink();
    void RefreshActivity();
    void SpreadActivity(bool parentActive, std::vector<Ptr<Component>>& affected);
    /// What a change of pose leaves stale, of the object and of its descendants: a move only the
    /// matrix, anything else the world rotation and scale too.
    enum PoseChange : uint8_t {
        Moved = 1,
        Turned = 2,
        Scaled = 4,
        Any = Moved | Turned | Scaled,
    };
    void InvalidatePose(PoseChange change = Any);
    /// The world rotation, and the local axes with their scale.
    void RefreshTurn() const;
    void RestoreWorldPose(Vec3 position, const Quat& rotation, Vec3 scale);

    Ptr<SceneObject> CopyStructure(CloneMap& copies) const;
    void CopyFieldsTo(SceneObject& copy, const CloneMap& copies) const;
    Ptr<SceneObject> CopyUnder(const Ref<SceneObject>& newParent) const;
    void EnterScene();
    void Dismantle();

    // What a move's walk down the tree and a read of the pose touch come first, together.
    // Each part of the pose stale, then so is that part of every descendant's.
    mutable uint8_t stale = Any;
    bool poseWatched = false;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool sceneRoot = false;
    bool dying = false;
    int slot = 0;                   // in the list that holds it
    SceneObject* parent = nullptr;  // owns this object, and clears the link when it lets go
    ChildList children;
    std::vector<Ptr<Component>> components;

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::One();
    mutable Mat4 worldMatrix{1};
    mutable Mat4 localAxes{1};  // the local matrix, but for the position
    mutable Quat worldRotation;
    mutable Vec3 worldScale;

    int layer = 0;
    uint64_t componentEdits = 0;
    Placement* placement = nullptr;
    std::string name;
    std::string tag;
};

template <class T>
Ref<T> SceneObject::Require(std::string_view path) const {
    return ToRef<T>(RequireAt(path, &CastTo<T>));
}

template <class T>
Ref<T> SceneObject::AddComponent() {
    const Ptr<Component> component = Component::Make<T>();
    AddComponent(component);
    return static_cast<T*>(component.Get());
}

template <class T>
Ref<T> SceneObject::GetComponent() const {
    return ToRef<T>(FirstOnSelf(&CastTo<T>));
}

template <class T>
Ref<T> SceneObject::GetOrAddComponent() {
    const Ref<T> found = GetComponent<T>();
    return found ? found : AddComponent<T>();
}

template <class T>
std::vector<Ref<T>> SceneObject::GetComponents() const {
    return ToRefs<T>(Matching(components, &CastTo<T>));
}

template <class T>
Ref<T> SceneObject::GetComponentInParents() const {
    return ToRef<T>(FirstInParents(&CastTo<T>));
}

template <class T>
Ref<T> SceneObject::GetComponentInChildren(Search search) const {
    return ToRef<T>(FirstInChildren(&CastTo<T>, search));
}

template <class T>
std::vector<Ref<T>> SceneObject::GetComponentsInChildren(Search search) const {
    return ToRefs<T>(AllInChildren(&CastTo<T>, search));
}

template <class T>
std::vector<Ref<T>> SceneObject::ToRefs(const std::vector<Match>& matches) {
    std::vector<Ref<T>> refs;
    for (const Match& match : matches) refs.push_back(ToRef<T>(match));
    return refs;
}

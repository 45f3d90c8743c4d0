/*
 * Builds, clones, moves, searches and destroys the tree of scene objects. An object sits in at
 * most one ChildList, its parent's or the scene's roots, and Link and Unlink keep that list,
 * `parent` and `sceneRoot` in step. Creating and cloning link first and call EnterScene last,
 * because that is where activity spreads down the tree and components are synced with it. Hooks
 * may change the tree, so the steps that run them over a whole subtree first copy its components
 * into a list.
 */
#include "engine/scene/scene_object.h"

#include <fmt/core.h>

#include "engine/scene/scene.h"

namespace {

/// The first of `candidates` and their descendants that `path` leads to.
SceneObject* Follow(const std::vector<Ptr<SceneObject>>& candidates, std::string_view path,
                    Search search) {
    // Only the first name is matched at this level: of "a/b/c", "a" is compared here and "b/c" is
    // left to the children. Without a slash, substr(0, npos) is the whole path.
    const size_t slash = path.find('/');
    for (const Ptr<SceneObject>& candidate : candidates) {
        if (candidate->Name() != path.substr(0, slash)) continue;
        if (search == Search::ActiveOnly && !candidate->ActiveSelf()) continue;
        if (slash == path.npos) return candidate.Get();
        if (SceneObject* found = Follow(candidate->Children(), path.substr(slash + 1), search))
            return found;
    }
    return nullptr;
}

// Tries the whole path at this level, then starts it afresh below each active candidate in turn. A
// match deep under the first candidate therefore comes before a shallower one under the second.
SceneObject* FollowFromAnywhere(const std::vector<Ptr<SceneObject>>& candidates,
                                std::string_view path) {
    if (SceneObject* found = Follow(candidates, path, Search::ActiveOnly)) return found;
    for (const Ptr<SceneObject>& candidate : candidates) {
        if (!candidate->ActiveSelf()) continue;
        if (SceneObject* found = FollowFromAnywhere(candidate->Children(), path)) return found;
    }
    return nullptr;
}

}  // namespace

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<SceneObject>& parent) {
    const Ptr<SceneObject> object = New<SceneObject>(std::move(name));
    object->Link(parent ? parent.Get() : nullptr);
    object->EnterScene();
    return object;
}

Ptr<SceneObject> SceneObject::CreateTemplate(std::string name) {
    return New<SceneObject>(std::move(name));
}

Ref<SceneObject> SceneObject::FindInScene(std::string_view path) {
    const auto& roots = Scene::Instance().Roots();
    if (path.starts_with('/')) return Follow(roots, path.substr(1), Search::ActiveOnly);
    return FollowFromAnywhere(roots, path);
}

SceneObject::~SceneObject() {
    // A child that another Ptr keeps alive would otherwise be left pointing at a freed parent.
    for (const Ptr<SceneObject>& child : children.Items()) child->parent = nullptr;
}

Ref<SceneObject> SceneObject::Instantiate(const Ref<SceneObject>& newParent) const {
    const Ptr<SceneObject> copy = CopyUnder(newParent);
    copy->EnterScene();
    return copy;
}

Ref<SceneObject> SceneObject::Instantiate(Vec3 position, const Quat& rotation,
                                          const Ref<SceneObject>& newParent) const {
    const Ptr<SceneObject> copy = CopyUnder(newParent);
    // The link must come first, because the parent turns this world pose into a local one, and
    // EnterScene after, so that the components it syncs find the pose in place.
    copy->SetPosition(position);
    copy->SetRotation(rotation);
    copy->EnterScene();
    return copy;
}

Ptr<SceneObject> SceneObject::CopyUnder(const Ref<SceneObject>& newParent) const {
    CloneMap copies;
    Ptr<SceneObject> copy = CopyStructure(copies);
    // A separate pass, because CopyFrom is given the map, which has to hold every object and
    // component of the tree before the first field is copied.
    CopyFieldsTo(*copy, copies);
    copy->name += "(Clone)";
    copy->Link(newParent ? newParent.Get() : nullptr);
    if (copy->placement) copy->placement->OnReparented(Keep::LocalPose);
    return copy;
}

Ptr<SceneObject> SceneObject::CopyStructure(CloneMap& copies) const {
    Ptr<SceneObject> copy = New<SceneObject>(name);
    copies[this] = copy.Get();
    copy->tag = tag;
    copy->layer = layer;
    copy->activeSelf = activeSelf;
    for (const Ptr<Component>& component : components) {
        const Ptr<Component> twin = component->makeAnother();
        twin->enabled = component->enabled;
        copies[component.Get()] = twin.Get();
        // The twin's OnAttached runs here, before its fields are copied and before the pose below
        // is set. Its Sync waits for EnterScene.
        copy->Attach(twin);
    }
    copy->localPosition = localPosition;
    copy->localRotation = localRotation;
    copy->localScale = localScale;
    copy->InvalidatePose();
    for (const Ptr<SceneObject>& child : children.Items())
        child->CopyStructure(copies)->Link(copy.Get());
    return copy;
}

void SceneObject::CopyFieldsTo(SceneObject& copy, const CloneMap& copies) const {
    for (const Ptr<Component>& component : components) {
        Fields source, target;
        component->Describe(source);
        static_cast<Component*>(copies.at(component.Get()))->Describe(target);
        target.CopyFrom(source, copies);
    }
    const auto& originals = children.Items();
    const auto& twins = copy.children.Items();
    for (size_t index = 0; index < originals.size(); ++index) {
        originals[index]->CopyFieldsTo(*twins[index], copies);
    }
}

void SceneObject::EnterScene() {
    RefreshActivity();
    if (parent) parent->Notify(&Component::OnChildrenChanged);
}

void SceneObject::Destroy(float seconds) {
    if (!dying) Scene::Instance().Doom(this, seconds);
}

void SceneObject::DestroyNow() {
    if (std::exchange(dying, true)) return;
    RefreshActivity();
    std::vector<Ptr<Component>> ending;
    // Shutdown runs on the whole subtree while it is still intact, parents before children.
    // Dismantle calls it again, which reaches components that joined during these hooks.
    GatherComponents(ending, Search::IncludeInactive);
    for (const Ptr<Component>& component : ending) component->Shutdown();
    // One of those hooks may have destroyed an ancestor, and this object with it.
    if (IsDestroyed()) return;

    SceneObject* formerParent = parent;
    Dismantle();
    if (formerParent) formerParent->Notify(&Component::OnChildrenChanged);
}

void SceneObject::Dismantle() {
    dying = true;
    while (children.Count() > 0) children.Items().back()->Dismantle();

    // Read while the parent is still linked. A child at 1 under an unscaled parent at 5 has to end
    // with the local position 6 once it has no parent.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    placement = nullptr;
    ++componentEdits;
    // The list is emptied before the first Shutdown, so a hook finds no components here and cannot
    // disturb the loop, whose temporary keeps them alive.
    for (const Ptr<Component>& component : std::exchange(components, {})) {
        component->Shutdown();
        component->MarkDestroyed();
    }
    Unlink();
    RestoreWorldPose(position, rotation, scale);
    MarkDestroyed();
}

std::string SceneObject::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

void SceneObject::SetLayer(int value) {
    if (value < 0 || value > 31)
        throw std::out_of_range(fmt::format("There is no layer {}", value));
    if (std::exchange(layer, value) != value) Notify(&Component::OnLayerChanged);
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(activeSelf, active) == active) return;
    RefreshActivity();
    if (parent) parent->Notify(&Component::OnChildrenChanged);
}

void SceneObject::RefreshActivity() {
    // All flags are right before the first hook runs.
    std::vector<Ptr<Component>> affected;
    // A root of the scene counts as having an active parent, a template's root as having an
    // inactive one, so nothing in a template turns active.
    SpreadActivity(parent ? parent->activeInHierarchy : sceneRoot, affected);
    for (const Ptr<Component>& component : affected) component->Sync();
}

void SceneObject::SpreadActivity(bool parentActive, std::vector<Ptr<Component>>& affected) {
    const bool active = parentActive && activeSelf && !dying;
    // A descendant's activity hangs on this flag and on marks of its own branch, so where this one
    // does not change, nothing below does.
    if (std::exchange(activeInHierarchy, active) == active) return;
    affected.insert(affected.end(), components.begin(), components.end());
    for (const Ptr<SceneObject>& child : children.Items()) child->SpreadActivity(active, affected);
}

bool SceneObject::IsTemplate() const {
    // A destroyed object has no parent and no `sceneRoot` either; `dying` tells it from a
    // template.
    return parent ? parent->IsTemplate() : !sceneRoot && !dying;
}

Ref<SceneObject> SceneObject::Root() {
    return parent ? parent->Root() : this;
}

void SceneObject::SetParent(const Ref<SceneObject>& newParent, Keep keep) {
    SceneObject* target = newParent ? newParent.Get() : nullptr;
    // Once `dying` is set, no hook can move the object. A template's root given no parent also
    // returns here, so this does not bring it into the scene.
    if (dying || target == parent) return;
    if (target && target->IsUnder(this)) {
        throw std::logic_error(fmt::format("{} cannot go under itself", Path()));
    }
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    SceneObject* formerParent = parent;
    Unlink();
    Link(target);
    if (keep == Keep::WorldPose) RestoreWorldPose(position, rotation, scale);
    if (placement) placement->OnReparented(keep);

    std::vector<Ptr<Component>> moved;
    GatherComponents(moved, Search::IncludeInactive);
    for (const Ptr<Component>& component : moved)
        component->CallHook(&Component::OnAncestryChanged);
    if (formerParent) formerParent->Notify(&Component::OnChildrenChanged);
    // Settles activity after the ancestry hooks: components moved from an inactive parent to an
    // active one are synced here. The new parent is notified last.
    EnterScene();
}

ChildList* SceneObject::Siblings() const {
    if (parent) return &parent->children;
    return sceneRoot ? &Scene::Instance().roots : nullptr;
}

void SceneObject::Link(SceneObject* newParent) {
    // Both are set before Siblings(), which picks the list from them. The object must be in no
    // list yet, or the old one would keep a place for it.
    parent = newParent;
    sceneRoot = !newParent;
    Siblings()->Add(*this);
    InvalidatePose();
}

void SceneObject::Unlink() {
    // Must come before the two fields are cleared, for they say which list to leave. The pose is
    // not marked stale here; SetParent and Dismantle see to that afterwards, through Link and
    // RestoreWorldPose.
    if (ChildList* siblings = Siblings()) siblings->Remove(*this);
    parent = nullptr;
    sceneRoot = false;
}

bool SceneObject::IsUnder(const Ref<SceneObject>& ancestor) const {
    return ancestor == this || (parent && parent->IsUnder(ancestor));
}

Ref<SceneObject> SceneObject::Find(std::string_view path) const {
    if (path.empty()) return const_cast<SceneObject*>(this);
    return Follow(children.Items(), path, Search::IncludeInactive);
}

Ref<SceneObject> SceneObject::Require(std::string_view path) const {
    Ref<SceneObject> found = Find(path);
    if (!found) throw std::runtime_error(fmt::format("{} has no \"{}\"", Path(), path));
    return found;
}

int SceneObject::SiblingIndex() const {
    const ChildList* siblings = Siblings();
    return siblings ? siblings->IndexOf(*this) : 0;
}

void SceneObject::SetSiblingIndex(int index) {
    ChildList* siblings = Siblings();
    if (siblings && siblings->Move(*this, index) && parent)
        parent->Notify(&Component::OnChildrenChanged);
}

void SceneObject::AddComponent(const Ptr<Component>& component) {
    if (IsDestroyed())
        throw std::logic_error(fmt::format("{} is destroyed and takes no component", name));
    Attach(component);
    component->Sync();
}

void SceneObject::Attach(const Ptr<Component>& component) {
    component->node = this;
    components.push_back(component);
    ++componentEdits;
    component->OnAttached();
}

void SceneObject::Remove(const Component& component) {
    // A component that is no Placement casts to null, which changes nothing: it can equal
    // `placement` only when that is null already.
    if (placement == dynamic_cast<const Placement*>(&component)) placement = nullptr;
    if (std::erase(components, &component) > 0) ++componentEdits;
}

void SceneObject::Notify(void (Component::*hook)()) {
    // By index and with the size read anew, because a hook may add or remove components and so
    // move the vector's storage. One added at the end is called too.
    for (size_t index = 0; index < components.size(); ++index) components[index]->CallHook(hook);
}

void SceneObject::GatherComponents(std::vector<Ptr<Component>>& into, Search search) const {
    into.insert(into.end(), components.begin(), components.end());
    for (const Ptr<SceneObject>& child : children.Items()) {
        if (child->activeSelf || search == Search::IncludeInactive)
            child->GatherComponents(into, search);
    }
}

// The cast function stands in for the type, so the searches need not be templates. The pointer it
// gives must be turned back into that same `T`. The anchor comes from the component, because `T`
// may be an interface.
SceneObject::Match SceneObject::FirstOnSelf(Cast cast) const {
    for (const Ptr<Component>& component : components) {
        if (void* found = cast(component.Get())) return {found, component->GetAnchor()};
    }
    return {};
}

SceneObject::Match SceneObject::FirstInParents(Cast cast) const {
    const Match match = FirstOnSelf(cast);
    return match.cast || !parent ? match : parent->FirstInParents(cast);
}

SceneObject::Match SceneObject::FirstInChildren(Cast cast, Search search) const {
    if (const Match match = FirstOnSelf(cast); match.cast) return match;
    for (const Ptr<SceneObject>& child : children.Items()) {
        if (!child->activeSelf && search == Search::ActiveOnly) continue;
        if (const Match match = child->FirstInChildren(cast, search); match.cast) return match;
    }
    return {};
}

SceneObject::Match SceneObject::RequireAt(std::string_view path, Cast cast) const {
    const Ref<SceneObject> object = Require(path);
    const Match match = object->FirstOnSelf(cast);
    if (!match.cast) throw std::runtime_error(fmt::format("{} lacks a component", object->Path()));
    return match;
}

std::vector<SceneObject::Match> SceneObject::Matching(const std::vector<Ptr<Component>>& candidates,
                                                      Cast cast) {
    std::vector<Match> matches;
    for (const Ptr<Component>& component : candidates) {
        if (void* found = cast(component.Get())) matches.push_back({found, component->GetAnchor()});
    }
    return matches;
}

std::vector<SceneObject::Match> SceneObject::AllInChildren(Cast cast, Search search) const {
    std::vector<Ptr<Component>> candidates;
    GatherComponents(candidates, search);
    return Matching(candidates, cast);
}

void ChildList::Add(SceneObject& object) {
    // Gaps are closed up before they outnumber the objects, so a list that is never read stays
    // at most twice as long as it would be.
    if (gaps * 2 > Count()) Close();
    object.slot = static_cast<int>(items.size());
    items.emplace_back(&object);
}

void ChildList::Remove(SceneObject& object) {
    // The others keep their slots. Of A, B, C, removing B leaves A, gap, C; removing C then drops
    // both empty places and leaves A alone, with `gaps` back at 0.
    items[object.slot] = nullptr;
    ++gaps;
    // The last place is never a gap, so that the last object is known without a pass.
    while (!items.empty() && !items.back().Get()) {
        items.pop_back();
        --gaps;
    }
}

int ChildList::IndexOf(const SceneObject& object) const {
    if (gaps > 0) Close();
    return object.slot;
}

bool ChildList::Move(SceneObject& object, int index) {
    const int last = static_cast<int>(items.size()) - 1;
    if (index < 0 || index >= Count()) {
        if (object.slot == last) return false;
        // The old place becomes a gap instead of shifting the rest: A, B, C with A sent to the end
        // becomes gap, B, C, A, and A's slot is 3.
        Ptr<SceneObject> moved = std::move(items[object.slot]);
        ++gaps;
        object.slot = last + 1;
        items.push_back(std::move(moved));
        return true;
    }
    Close();
    const int from = object.slot;
    if (index == from) return false;
    const auto at = items.begin();
    // Moving D of A, B, C, D to 1 rotates places 1 to 3 and gives A, D, B, C; moving A to 2
    // rotates places 0 to 2 and gives B, C, A, D.
    if (index < from) {
        std::rotate(at + index, at + from, at + from + 1);
    } else {
        std::rotate(at + from, at + from + 1, at + index + 1);
    }
    for (int i = std::min(from, index); i <= std::max(from, index); ++i) items[i]->slot = i;
    return true;
}

void ChildList::Close() const {
    // Moves the objects down in order: A, gap, C becomes A, C, and C's slot goes from 2 to 1. The
    // emptied tail is cut off after the loop.
    size_t kept = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].Get()) continue;
        if (kept != i) items[kept] = std::move(items[i]);
        items[kept]->slot = static_cast<int>(kept);
        ++kept;
    }
    items.resize(kept);
    gaps = 0;
}

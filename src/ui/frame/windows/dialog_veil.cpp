#include "ui/frame/windows/dialog_veil.h"

#include <algorithm>
#include <vector>

#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"

REGISTER_COMPONENT(YieldToDialogs);

namespace {

// A veil darkens what it covers and leaves it in sight: clearer than this it only catches
// touches, more solid it is a page's own backdrop.
constexpr float kFaintestVeil = 0.2f;
constexpr float kDeepestVeil = 0.95f;
// How far under its window a dialog keeps its veil: beside its board, or under the container
// that a pop window stands in, and the panel's own object.
constexpr int kVeilDepth = 3;

/// The nodes that hold the windows, each drawn over the ones before it.
std::vector<Ref<SceneObject>> Layers() {
    std::vector<Ref<SceneObject>> layers;
    const Ref<SceneObject> root = CGameMgr::ObjNode().m_Root();
    if (!root) return layers;
    for (const Ptr<SceneObject>& layer : root->Children()) layers.emplace_back(layer);
    // The battle's windows stand one deeper, beside its health bars and its stick.
    if (const Ref<SceneObject> battle = CGameMgr::ObjNode().m_InGame()) layers.push_back(battle);
    return layers;
}

/// The window that `object` lies in: the object right under one of the layers, which for a pop
/// window is its container.
const SceneObject* WindowOf(const SceneObject& object,
                            const std::vector<Ref<SceneObject>>& layers) {
    for (const SceneObject* at = &object; at->Parent(); at = at->Parent().Get()) {
        if (std::ranges::find(layers, at->Parent()) != layers.end()) return at;
    }
    return nullptr;
}

bool IsVeil(const SceneObject& object, const Rect& screen) {
    const Ref<Graphic> graphic = object.GetComponent<Graphic>();
    if (!graphic || !graphic->Enabled() || graphic.As<Text>()) return false;
    const float alpha = graphic->GetColor().a;
    if (alpha < kFaintestVeil || alpha > kDeepestVeil) return false;
    const UiRect* rect = UiRect::Find(object);
    return rect && rect->WorldBounds().Intersection(screen) == screen;
}

/// The veils shown under `object`, within `depth` of it.
void FindVeils(const Ref<SceneObject>& object, int depth, const Rect& screen,
               std::vector<Ref<SceneObject>>& veils) {
    if (!object->ActiveSelf()) return;
    if (const Ref<CanvasGroup> group = object->GetComponent<CanvasGroup>();
        group && group->Enabled() && group->Alpha() <= 0)
        return;
    if (IsVeil(*object, screen)) veils.push_back(object);
    if (depth == 0) return;
    for (const Ptr<SceneObject>& child : object->Children())
        FindVeils(child, depth - 1, screen, veils);
}

/// The place in the drawing order that the nearest canvas which sets one gives `object`.
SortKey SortKeyOf(const SceneObject& object) {
    SortKey key;
    for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
        const Ref<Canvas> canvas = at->GetComponent<Canvas>();
        if (!canvas || !canvas->Enabled()) continue;
        key = canvas->sortKey;
        if (canvas->overrideSorting || !at->Parent()) return key;
    }
    return key;
}

/// `object` and its ancestors, from the root down.
std::vector<const SceneObject*> Lineage(const SceneObject& object) {
    std::vector<const SceneObject*> line;
    for (const SceneObject* at = &object; at; at = at->Parent().Get()) line.push_back(at);
    std::ranges::reverse(line);
    return line;
}

}  // namespace

bool DialogVeil::DrawnAfter(const SceneObject& a, const SceneObject& b) {
    const SortKey keyA = SortKeyOf(a);
    const SortKey keyB = SortKeyOf(b);
    if (keyA != keyB) return keyA > keyB;
    const std::vector<const SceneObject*> lineA = Lineage(a);
    const std::vector<const SceneObject*> lineB = Lineage(b);
    size_t shared = 0;
    while (shared < lineA.size() && shared < lineB.size() && lineA[shared] == lineB[shared])
        ++shared;
    if (shared == lineB.size()) return shared < lineA.size();  // under b, so drawn after it
    if (shared == lineA.size()) return false;
    if (shared == 0) return false;  // in two scenes' trees, which no canvas draws together
    return lineA[shared]->SiblingIndex() > lineB[shared]->SiblingIndex();
}

bool DialogVeil::Over(const SceneObject& object) {
    const Ref<SceneObject> root = CGameMgr::ObjNode().m_Root();
    const UiRect* whole = root ? UiRect::Find(*root) : nullptr;
    if (!whole) return false;
    const Rect screen = whole->WorldBounds();  // the canvas over the screen
    const std::vector<Ref<SceneObject>> layers = Layers();
    const SceneObject* own = WindowOf(object, layers);
    std::vector<Ref<SceneObject>> veils;
    for (const Ref<SceneObject>& layer : layers) {
        if (!layer->ActiveInHierarchy()) continue;
        for (const Ptr<SceneObject>& window : layer->Children()) {
            if (window.Get() == own ||
                std::ranges::find(layers, Ref<SceneObject>(window)) != layers.end())
                continue;
            FindVeils(window, kVeilDepth, screen, veils);
        }
    }
    return std::ranges::any_of(
        veils, [&](const Ref<SceneObject>& veil) { return DrawnAfter(*veil, object); });
}

void YieldToDialogs::OnFrameEnd() {
    Show(!DialogVeil::Over(*Node()));
}

void YieldToDialogs::OnDisabled() {
    Show(true);
}

void YieldToDialogs::Show(bool shown) {
    if (yielding == !shown) return;
    yielding = !shown;
    Node()->GetOrAddComponent<CanvasGroup>()->SetAlpha(shown ? 1 : 0);
}

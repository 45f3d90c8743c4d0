#include "ui/frame/windows/dialog_veil.h"

#include <algorithm>
#include <vector>

#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer/pointer_handlers.h"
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

Rect ScreenOf(const SceneObject& root) {
    const UiRect* whole = UiRect::Find(root);
    return whole ? whole->WorldBounds() : Rect{};  // the canvas over the screen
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

namespace {

/// The veils shown in windows other than the one that holds `object`, with their windows.
std::vector<std::pair<Ref<SceneObject>, const SceneObject*>> VeilsBeside(
    const SceneObject& object) {
    std::vector<std::pair<Ref<SceneObject>, const SceneObject*>> found;
    const Ref<SceneObject> root = CGameMgr::ObjNode().m_Root();
    if (!root) return found;
    const Rect screen = ScreenOf(*root);
    const std::vector<Ref<SceneObject>> layers = Layers();
    const SceneObject* own = WindowOf(object, layers);
    for (const Ref<SceneObject>& layer : layers) {
        if (!layer->ActiveInHierarchy()) continue;
        for (const Ptr<SceneObject>& window : layer->Children()) {
            if (window.Get() == own ||
                std::ranges::find(layers, Ref<SceneObject>(window)) != layers.end())
                continue;
            std::vector<Ref<SceneObject>> veils;
            FindVeils(window, kVeilDepth, screen, veils);
            for (const Ref<SceneObject>& veil : veils) found.emplace_back(veil, window.Get());
        }
    }
    return found;
}

/// Where the letters of `text` are drawn, in the world; none while it draws none.
std::optional<Rect> LettersOf(const Text& text) {
    std::optional<Rect> ink;
    for (const PlacedCharacter& character : text.Layout().characters) {
        if (!character.IsDrawn()) continue;
        ink = ink ? Rect::FromCorners(
                        {std::min(ink->x, character.ink.x), std::min(ink->y, character.ink.y)},
                        {std::max(ink->Max().x, character.ink.Max().x),
                         std::max(ink->Max().y, character.ink.Max().y)})
                  : character.ink;
    }
    if (!ink) return std::nullopt;
    const Vec3 low = text.Node()->LocalToWorld(Vec3(ink->Min().x, ink->Min().y, 0));
    const Vec3 high = text.Node()->LocalToWorld(Vec3(ink->Max().x, ink->Max().y, 0));
    return Rect::FromCorners({std::min(low.x, high.x), std::min(low.y, high.y)},
                             {std::max(low.x, high.x), std::max(low.y, high.y)});
}

/// The words and controls shown under `object` that are drawn after `veil`.
void FindParts(const SceneObject& object, const SceneObject& veil, std::vector<Rect>& parts) {
    if (!object.ActiveSelf()) return;
    if (const Ref<CanvasGroup> group = object.GetComponent<CanvasGroup>();
        group && group->Enabled() && group->Alpha() <= 0)
        return;
    if (DialogVeil::DrawnAfter(object, veil)) {
        if (const Ref<Text> text = object.GetComponent<Text>(); text && text->Enabled()) {
            if (const std::optional<Rect> letters = LettersOf(*text)) parts.push_back(*letters);
        } else if (const UiRect* rect = UiRect::Find(object); rect && AnswersTouch(object)) {
            parts.push_back(rect->WorldBounds());
        }
    }
    for (const Ptr<SceneObject>& child : object.Children()) FindParts(*child, veil, parts);
}

}  // namespace

bool AnswersTouch(const SceneObject& object) {
    return std::ranges::any_of(object.GetComponents<Component>(), [](const Ref<Component>& part) {
        return dynamic_cast<const PressHandler*>(part.Get()) ||
               dynamic_cast<const ClickHandler*>(part.Get());
    });
}

bool DialogVeil::Over(const SceneObject& object) {
    return std::ranges::any_of(VeilsBeside(object),
                               [&](const auto& veil) { return DrawnAfter(*veil.first, object); });
}

std::vector<Rect> DialogVeil::DialogPartsUnder(const SceneObject& object) {
    const std::pair<Ref<SceneObject>, const SceneObject*>* nearest = nullptr;
    const auto veils = VeilsBeside(object);
    for (const auto& veil : veils) {
        if (!DrawnAfter(object, *veil.first)) continue;
        if (!nearest || DrawnAfter(*veil.first, *nearest->first)) nearest = &veil;
    }
    std::vector<Rect> parts;
    if (nearest) FindParts(*nearest->second, *nearest->first, parts);
    return parts;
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

#include "support/layout_check.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <ranges>
#include <tuple>

#include "base/text.h"
#include "engine/render/screen.h"
#include "engine/render/sorting.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/pointer/pointer_handlers.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"

namespace {

/// Below this, a colour or a scale is not seen.
constexpr float kUnseen = 0.02f;
/// How far two rectangles may overlap, or one stand out of another, before it counts: edges that
/// meet, and the rounding of a layout.
constexpr float kSlack = 2;

using Segments = std::vector<std::string>;

Segments SplitPath(std::string_view path) {
    return text::Split(path, '/', text::Empties::Drop);
}

/// One thing that is drawn, or a control that takes touches, in drawing order.
struct Drawn {
    Ref<SceneObject> object;
    std::string path;   // from the root
    Segments segments;  // the same below the root, as the rules name parts
    Rect bounds;        // in the world, as far as the masks above let it be seen
    const Text* text = nullptr;
    bool control = false;
    bool seen = false;  // for a control: it or something under it is seen
    std::tuple<SortKey, int> order;
};

std::string Spell(const Rect& rect) {
    return fmt::format("({:.0f}, {:.0f}, {:.0f} x {:.0f})", rect.x, rect.y, rect.width,
                       rect.height);
}

Rect Union(const Rect& a, const Rect& b) {
    return Rect::FromCorners({std::min(a.x, b.x), std::min(a.y, b.y)},
                             {std::max(a.Max().x, b.Max().x), std::max(a.Max().y, b.Max().y)});
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.Max().x <= outer.Max().x + kSlack && inner.Max().y <= outer.Max().y + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
    const Rect common = a.Intersection(b);
    return common.width > kSlack && common.height > kSlack;
}

/// Where the segments of the path `pattern` stand in a row in `segments`: the depths below the
/// root of the parts of that name that an object lies at or under.
std::vector<size_t> Matches(const Segments& segments, const Segments& pattern) {
    std::vector<size_t> depths;
    if (pattern.empty() || pattern.size() > segments.size()) return depths;
    for (size_t start = 0; start + pattern.size() <= segments.size(); ++start) {
        if (std::equal(pattern.begin(), pattern.end(), segments.begin() + start))
            depths.push_back(start + pattern.size());
    }
    return depths;
}

bool Names(const Segments& segments, const Segments& pattern) {
    return !Matches(segments, pattern).empty();
}

/// The parts named `name` that an item lies at or under.
std::vector<Ref<SceneObject>> Holders(const Drawn& item, const Segments& name) {
    std::vector<Ref<SceneObject>> holders;
    for (const size_t depth : Matches(item.segments, name)) {
        Ref<SceneObject> holder = item.object;
        for (size_t up = depth; up < item.segments.size(); ++up) holder = holder->Parent();
        holders.push_back(holder);
    }
    return holders;
}

Rect UprightBounds(const SceneObject& object, const Rect& local) {
    const Mat4& world = object.WorldMatrix();
    constexpr float kFar = std::numeric_limits<float>::max();
    Vec2 low(kFar, kFar), high(-kFar, -kFar);
    for (const Vec2 corner :
         {local.Min(), local.Max(), Vec2(local.x, local.Max().y), Vec2(local.Max().x, local.y)}) {
        const Vec3 at = MultiplyPoint(world, Vec3(corner.x, corner.y, 0));
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
    return Rect::FromCorners(low, high);
}

}  // namespace

std::optional<Rect> LettersOf(const Text& text) {
    std::optional<Rect> ink;
    for (const PlacedCharacter& character : text.Layout().characters) {
        if (!character.IsDrawn()) continue;
        ink = ink ? Union(*ink, character.ink) : character.ink;
    }
    if (!ink) return std::nullopt;
    return UprightBounds(*text.Node(), *ink);
}

namespace {

/// What the canvases, groups and masks above an object do to it.
struct Context {
    SortKey key{SortingLayer::UI, 0};
    float alpha = 1;
    std::optional<Rect> clip;

    /// False when nothing under it is drawn.
    bool Enter(const UiRect& area) {
        if (const Ref<Canvas>& canvas = area.parts.canvas) {
            if (!canvas->Enabled()) return false;
            if (canvas->overrideSorting) key = canvas->sortKey;
            if (canvas->ignoresMasks) clip.reset();
        }
        if (const Ref<CanvasGroup>& group = area.parts.group) alpha *= group->Alpha();
        return true;
    }
    void Leave(const UiRect& area) {
        if (area.parts.mask)
            clip = clip ? clip->Intersection(area.WorldBounds()) : area.WorldBounds();
    }
    std::optional<Rect> Clipped(const Rect& bounds) const {
        const Rect seen = clip ? clip->Intersection(bounds) : bounds;
        if (seen.width <= 0 || seen.height <= 0) return {};
        return seen;
    }
};

class Walk {
public:
    Walk(const Ref<SceneObject>& root, const LayoutRules& rules, const Rect& screen)
        : root(root), screen(screen) {
        for (const std::string& name : rules.ignored) ignored.push_back(SplitPath(name));
        // The root is drawn as the canvases, groups and masks above it say.
        std::vector<Ref<SceneObject>> above;
        for (Ref<SceneObject> at = root->Parent(); at; at = at->Parent()) above.push_back(at);
        bool drawn = root->ActiveInHierarchy();
        for (const Ref<SceneObject>& at : std::views::reverse(above)) {
            if (const UiRect* area = UiRect::Find(*at)) {
                drawn = context.Enter(*area) && drawn;
                context.Leave(*area);
            }
        }
        Segments segments;
        if (drawn) Visit(root, context, segments);
        for (Drawn& control : items) {
            if (!control.control || control.seen) continue;
            control.seen = std::ranges::any_of(items, [&](const Drawn& item) {
                return item.seen && !item.control && item.object->IsUnder(control.object);
            });
        }
    }

    std::vector<Drawn> items;

private:
    void Visit(const Ref<SceneObject>& object, Context context, Segments& segments) {
        if (std::ranges::any_of(ignored,
                                [&](const Segments& name) { return Names(segments, name); }))
            return;
        if (const UiRect* area = UiRect::Find(*object)) {
            if (!context.Enter(*area)) return;
            const Drawn base{.object = object,
                             .path = PathOf(segments),
                             .segments = segments,
                             .order = {context.key, next++}};
            if (const Ref<Graphic>& graphic = area->parts.graphic; graphic && graphic->Enabled())
                AddGraphic(base, *graphic, context);
            if (AimedAt(area->WorldBounds()) &&
                std::ranges::any_of(object->Components(), [](const Ptr<Component>& component) {
                    return component->Enabled() &&
                           dynamic_cast<const PressHandler*>(component.Get());
                })) {
                if (const auto bounds = context.Clipped(area->WorldBounds()))
                    items.push_back({.object = object,
                                     .path = base.path,
                                     .segments = segments,
                                     .bounds = *bounds,
                                     .control = true,
                                     .order = base.order});
            }
            context.Leave(*area);
        }
        for (const Ptr<SceneObject>& child : object->Children()) {
            if (!child->ActiveSelf()) continue;
            segments.push_back(child->Name());
            Visit(child, context, segments);
            segments.pop_back();
        }
    }

    void AddGraphic(Drawn item, Graphic& graphic, const Context& context) {
        const Vec3 scale = item.object->WorldScale();
        if (graphic.GetColor().a * graphic.tint.a * context.alpha <= kUnseen ||
            std::abs(scale.x) <= kUnseen || std::abs(scale.y) <= kUnseen ||
            graphic.GetMesh().indices.empty())
            return;
        Rect bounds = graphic.Area().WorldBounds();
        if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
            // The letters' own shapes: the lines' boxes of two texts stacked close may overlap
            // where their letters keep clear.
            const std::optional<Rect> letters = LettersOf(*text);
            if (!letters) return;
            bounds = *letters;
            item.text = text;
        }
        const auto seen = context.Clipped(bounds);
        if (!seen) return;
        item.bounds = *seen;
        item.seen = true;
        items.push_back(std::move(item));
    }

    std::string PathOf(const Segments& segments) const {
        return segments.empty() ? root->Name() : text::Join(segments, "/");
    }

    /// A board or a catcher that takes touches so that they go no further is no control that a
    /// finger aims at: what lies on it may stand out of it.
    bool AimedAt(const Rect& bounds) const {
        return bounds.width * bounds.height <= screen.width * screen.height / 4;
    }

    const Ref<SceneObject> root;
    const Rect screen;
    std::vector<Segments> ignored;
    Context context;
    int next = 0;
};

/// The outermost canvas's rectangle, which covers the screen.
Rect ScreenArea(const Ref<SceneObject>& root) {
    Ref<Canvas> outer = root->GetComponentInParents<Canvas>();
    while (outer && outer->Node()->Parent()) {
        const Ref<Canvas> above = outer->Node()->Parent()->GetComponentInParents<Canvas>();
        if (!above) break;
        outer = above;
    }
    if (outer) return UiRect::Of(outer->Node())->WorldBounds();
    return Rect::FromCorners({}, Canvas::ScreenToWorld(Screen::Size()));
}

std::string Quote(const Drawn& item) {
    return item.text ? fmt::format(" \"{}\"", item.text->GetText()) : "";
}

}  // namespace

testing::AssertionResult LaidOut(const Ref<SceneObject>& root, const LayoutRules& rules) {
    if (!root) return testing::AssertionFailure() << "there is no window to check";
    const Rect screen = ScreenArea(root);
    const std::vector<Drawn> items = Walk(root, rules, screen).items;
    std::vector<std::string> faults;
    const auto fault = [&](std::string line) { faults.push_back(std::move(line)); };

    // Two parts that may overlap each other: neither of the two things lies wholly in one part,
    // so that a rule for two cards of one kind leaves each card's own layout checked.
    const auto apart = [](const Drawn& item, const Segments& name, const Drawn& other) {
        return std::ranges::any_of(Holders(item, name), [&](const Ref<SceneObject>& holder) {
            return !other.object->IsUnder(holder);
        });
    };
    const auto meant = [&](const Drawn& a, const Drawn& b) {
        return std::ranges::any_of(rules.overlaps, [&](const auto& pair) {
            const Segments first = SplitPath(pair.first), second = SplitPath(pair.second);
            return (apart(a, first, b) && apart(b, second, a)) ||
                   (apart(a, second, b) && apart(b, first, a));
        });
    };
    const auto backed = [&](const Drawn& text, const Drawn& under) {
        return std::ranges::any_of(items, [&](const Drawn& ground) {
            return ground.seen && !ground.text && !ground.control && under.order < ground.order &&
                   ground.order < text.order && Inside(text.bounds, ground.bounds);
        });
    };
    const auto related = [](const Drawn& a, const Drawn& b) {
        return a.object->IsUnder(b.object) || b.object->IsUnder(a.object);
    };

    for (const Drawn& item : items) {
        if (!item.seen) continue;
        if ((item.text || item.control) && !Inside(item.bounds, screen))
            fault(fmt::format("{}: off the screen {} at {}{}", item.path, Spell(screen),
                              Spell(item.bounds), Quote(item)));
        if (!item.text) continue;
        const Rect box = UiRect::Of(item.object)->WorldBounds();
        if (item.text->Overflows())
            fault(fmt::format("{}: too long for its box {}, its letters at {}{}", item.path,
                              Spell(box), Spell(item.bounds), Quote(item)));
        const float size = item.text->Layout().fontSize * std::abs(item.object->WorldScale().y);
        if (item.text->Style().bestFit && size < kLegibleTextSize)
            fault(fmt::format("{}: shrunk to {:.1f} to fit its box {}{}", item.path, size,
                              Spell(box), Quote(item)));
    }

    for (size_t i = 0; i < items.size(); ++i) {
        const Drawn& a = items[i];
        if (!a.seen) continue;
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Drawn& b = items[j];
            if (!b.seen || related(a, b) || !Overlap(a.bounds, b.bounds) || meant(a, b)) continue;
            const auto& [first, second] = b.order < a.order ? std::tie(b, a) : std::tie(a, b);
            if (first.text && second.text) {
                fault(fmt::format("{} and {}: letters overlap, at {}{} and {}{}", first.path,
                                  second.path, Spell(first.bounds), Quote(first),
                                  Spell(second.bounds), Quote(second)));
            } else if (first.text && !second.control) {
                fault(fmt::format("{}: drawn over the letters of {}, at {} and {}{}", second.path,
                                  first.path, Spell(second.bounds), Spell(first.bounds),
                                  Quote(first)));
            } else if (second.text && first.control && !Inside(second.bounds, first.bounds) &&
                       !backed(second, first)) {
                // Letters on a control stand wholly on it, as its label does, or on something
                // drawn over it. Over an image they may stand as they like: a count on the foot
                // of an icon, a timer across a plate, a bar's figures over its fill.
                fault(fmt::format("{}: its letters cross the edge of {}, at {}{} and {}",
                                  second.path, first.path, Spell(second.bounds), Quote(second),
                                  Spell(first.bounds)));
            } else if (first.control && second.control && !Inside(first.bounds, second.bounds) &&
                       !Inside(second.bounds, first.bounds)) {
                fault(fmt::format("{} and {}: controls overlap, at {} and {}", first.path,
                                  second.path, Spell(first.bounds), Spell(second.bounds)));
            }
        }
    }

    for (const std::string& name : rules.shown) {
        const Segments wanted = SplitPath(name);
        std::optional<Rect> shown;
        bool found = false;
        for (const Drawn& item : items) {
            if (!item.seen || !Names(item.segments, wanted)) continue;
            found = true;
            shown = shown ? Union(*shown, item.bounds) : item.bounds;
        }
        if (!found)
            fault(fmt::format("{}: not shown", name));
        else if (!Inside(*shown, screen))
            fault(fmt::format("{}: shown off the screen {} at {}", name, Spell(screen),
                              Spell(*shown)));
    }

    if (faults.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "the layout of " << root->Path() << " has " << faults.size() << " fault(s):\n"
           << text::Join(faults, "\n");
}

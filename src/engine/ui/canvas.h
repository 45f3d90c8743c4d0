#pragma once

#include "engine/render/draw_source.h"
#include "engine/render/sorting.h"
#include "engine/ui/ui_rect.h"

/// Draws the graphics under it in sibling order, with any models and particles among them.
///
/// The outermost canvas covers the screen, at one world unit to a design unit with the origin at
/// the bottom left, and keeps its camera framing it. One inside it can give its part of the tree
/// another place in the order, or take that part out of the pointers' reach.
class Canvas final : public DrawSource {
public:
    static constexpr Vec2 kDesignSize{720, 1280};

    /// Screen pixels to a design unit.
    static float ScaleFactor();
    static Vec2 ScreenToWorld(Vec2 point) { return point / ScaleFactor(); }
    static Vec2 WorldToScreen(Vec2 point) { return point * ScaleFactor(); }
    /// Which of the design's measures the screen keeps: 0 its width, 1 its height.
    static float WidthOrHeightMatch();
    static void SetWidthOrHeightMatch(float value);

    /// The objects whose graphics take a hit at a screen point, topmost first.
    static std::vector<Ref<SceneObject>> ObjectsAt(Vec2 screenPoint);
    /// For the loop: follows a change of the screen's size.
    static void FitAllToScreen();

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    bool IsSeenBy(const Camera* viewer) const override;
    void Draw(DrawQueue& queue) override;

    bool IsRoot() const;
    /// The outermost canvas's. With none, the interface is drawn over all cameras.
    Ref<Camera> GetCamera() const;
    void SetCamera(const Ref<Camera>& value) { camera = value; }
    /// Turns `overrideSorting` on, too.
    void SetSorting(SortKey key);

    /// While false, a canvas inside another is drawn at its place among its siblings.
    bool overrideSorting = false;
    SortKey sortKey{SortingLayer::UI, 0};
    /// Holds for the graphics of which this is the nearest canvas.
    bool takesHits = true;
    /// Frees it from the masks around it, as an open drop-down list needs.
    bool ignoresMasks = false;
    float planeDistance = 1000;  // from the camera: the room that models have in front of it

private:
    void FitToScreen();

    Ref<Camera> camera;
};

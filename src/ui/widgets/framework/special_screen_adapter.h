#pragma once

#include <map>
#include <string>

#include "engine/ui/ui_element.h"

namespace RoDurir {

/// Fits one interface object to the kind of screen: the kind is decided once a run, and each
/// adapter gets that kind's left and right insets.
class SpecialScreenAdapter : public UiElement {
public:
    enum class SpecialScreenType { Unknow = 0, Normal = 1, iPhone_X = 2 };

    /// In the canvas's units.
    struct SafeArea {
        float left = 0;
        float right = 0;
    };

    void OnCreated() override;

    static SpecialScreenType GetScreenType();
    static SpecialScreenType GetScreenTypeFromSystem();
    static SafeArea GetScreenSafeArea();
    /// Applies a new kind to every running adapter at once.
    static void SetScreenType(SpecialScreenType type);
    /// A kind is given its insets once; later calls for it change nothing.
    static void initConfig(SpecialScreenType type, float area_left, float area_right);
    static void initScreenConfig();

    void AdaptScreen();

protected:
    virtual void ProcessSpecialScreen(SpecialScreenType screenType, SafeArea safeArea) = 0;
};

/// Pulls the root of a window's content in by the insets.
class SafeAreaRootAdapter : public SpecialScreenAdapter {
public:
    void SetupRootScale(float left, float right);
    void RestoreRootScale();

protected:
    void ProcessSpecialScreen(SpecialScreenType screenType, SafeArea safeArea) override;
};

/// Pushes a background out by the insets, so that it still reaches the screen's edges.
class ScreenBgScaler : public SpecialScreenAdapter {
public:
    void SetupBgScale(float left, float right);
    void RestoreBgScale();

protected:
    void ProcessSpecialScreen(SpecialScreenType screenType, SafeArea safeArea) override;

private:
    Vec2 offsetMin_old;
    Vec2 offsetMax_old;
};

}  // namespace RoDurir

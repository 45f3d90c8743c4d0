#pragma once

#include "engine/scene/component.h"

namespace KoGame {

enum class OverlaySortType { Main, AllBase, FirstBase };
constexpr auto EnumNames(OverlaySortType) {
    return std::array{"Main", "AllBase", "FirstBase"};
}

/// Gives its camera a place in the order of a stack.
class KoOverlayCamera final : public Component {
public:
    void Describe(Fields& fields) override { fields("CamSortType", CamSortType); }
    void OnStarted() override;

    OverlaySortType CamSortType = OverlaySortType::Main;
};

/// Has the scene's overlay cameras drawn over its own camera, or over the first base camera left
/// when it goes.
class KoBaseCameraStack final : public Component {
public:
    void OnStarted() override;
    void OnEnabled() override { StackOnFirstBase(); }
    void OnDisabled() override { StackOnFirstBase(); }

private:
    static void StackOnFirstBase();
};

}  // namespace KoGame

/*
 * Keeps one screen kind and one table of insets, shared by all adapters, and fits each adapter to
 * them. An adapter joins the list when it is created and is fitted at once; a later change of kind
 * fits the running ones again. The table has to be filled by `initScreenConfig` before the first
 * adapter is created, because a kind without an entry gets insets of zero.
 */
#include "ui/widgets/framework/special_screen_adapter.h"

#include <vector>

#include "base/boot.h"
#include "engine/device/device.h"
#include "engine/ui/canvas.h"

namespace RoDurir {

REGISTER_COMPONENT(SafeAreaRootAdapter);
REGISTER_COMPONENT(ScreenBgScaler);

namespace {

using Type = SpecialScreenAdapter::SpecialScreenType;

/// The device models with a cut-out at the top.
constexpr std::string_view kNotchedModels[] = {"iPhone10,3", "iPhone10,6"};
constexpr float kNotchInset = 61;

struct ScreenState {
    std::map<Type, SpecialScreenAdapter::SafeArea> config;
    Type screenType = Type::Unknow;
    std::vector<Ref<SpecialScreenAdapter>> adapters;
    /// The canvas's match before the last set-up for a cut-out; nothing puts it back.
    float matchWidthOrHeight = 0;
};

ScreenState& State() {
    return PerBoot<ScreenState>();
}

}  // namespace

void SpecialScreenAdapter::OnCreated() {
    // Drops the references that have gone empty, so that the list does not grow as windows come
    // and go.
    std::erase_if(State().adapters, [](const Ref<SpecialScreenAdapter>& each) { return !each; });
    State().adapters.push_back(this);
    AdaptScreen();
}

Type SpecialScreenAdapter::GetScreenType() {
    // `Unknow` stands for "not asked yet". The detection below returns one of the other two kinds,
    // so it runs once and its answer stays.
    if (State().screenType == Type::Unknow) State().screenType = GetScreenTypeFromSystem();
    return State().screenType;
}

Type SpecialScreenAdapter::GetScreenTypeFromSystem() {
    const std::string& model = Device::Instance().model;
    for (const std::string_view notched : kNotchedModels) {
        if (model.find(notched) != std::string::npos) return Type::iPhone_X;
    }
    return Type::Normal;
}

SpecialScreenAdapter::SafeArea SpecialScreenAdapter::GetScreenSafeArea() {
    // Uses the stored kind without detecting it, so `GetScreenType` has to run first.
    const auto found = State().config.find(State().screenType);
    return found != State().config.end() ? found->second : SafeArea();
}

void SpecialScreenAdapter::SetScreenType(Type type) {
    if (type == State().screenType) return;
    State().screenType = type;
    const SafeArea area = GetScreenSafeArea();
    // Walks a copy, since an adapter created during the walk would add itself to the list and
    // upset the iteration.
    for (const Ref<SpecialScreenAdapter>& adapter : std::vector(State().adapters)) {
        if (adapter && adapter->IsRunning()) adapter->ProcessSpecialScreen(type, area);
    }
}

void SpecialScreenAdapter::initConfig(Type type, float area_left, float area_right) {
    State().config.emplace(type, SafeArea{area_left, area_right});
}

void SpecialScreenAdapter::initScreenConfig() {
    initConfig(Type::iPhone_X, kNotchInset, kNotchInset);
}

void SpecialScreenAdapter::AdaptScreen() {
    // A statement of its own, because C++ leaves the order of a call's arguments open and
    // `GetScreenSafeArea` needs the kind stored by then.
    const Type type = GetScreenType();
    ProcessSpecialScreen(type, GetScreenSafeArea());
}

void SafeAreaRootAdapter::ProcessSpecialScreen(Type screenType, SafeArea safeArea) {
    screenType == Type::Normal ? RestoreRootScale() : SetupRootScale(safeArea.left, safeArea.right);
}

void SafeAreaRootAdapter::SetupRootScale(float left, float right) {
    State().matchWidthOrHeight = Canvas::WidthOrHeightMatch();
    Canvas::SetWidthOrHeightMatch(1);
    // Insets of 61 give offsets of 61 and -61, so the area loses 122 units of width.
    Area().SetOffsets({left, 0}, {-right, 0});
}

void SafeAreaRootAdapter::RestoreRootScale() {
    Area().SetOffsets({0, 0}, {0, 0});
}

void ScreenBgScaler::ProcessSpecialScreen(Type screenType, SafeArea safeArea) {
    screenType == Type::Normal ? RestoreBgScale() : SetupBgScale(safeArea.left, safeArea.right);
}

void ScreenBgScaler::SetupBgScale(float left, float right) {
    Area().SetAnchors({0, 0}, {1, 1});
    offsetMin_old = Area().OffsetMin();
    offsetMax_old = Area().OffsetMax();
    // Starting from offsets of 0, insets of 61 give -61 and 61, which is 122 units wider. The
    // vertical offsets stay as they were.
    Area().SetOffsets({offsetMin_old.x - left, offsetMin_old.y},
                      {offsetMax_old.x + right, offsetMax_old.y});
}

void ScreenBgScaler::RestoreBgScale() {
    Area().SetAnchors({0, 0}, {1, 1});
    Area().SetOffsets(offsetMin_old, offsetMax_old);
}

}  // namespace RoDurir

/*
 * Turns pointer events into a press look, a sound and a delayed click. Creation puts the clips of
 * the button's type into an animation graph and records the images, the texts and the text colours
 * that the grey look needs later. Two flags, held down and pointer over, drive the press look, and
 * a release counts as a click only when both are set. The enabled flag picks the look of a press
 * and blocks the click, while `onDown` runs either way.
 */
#include "ui/widgets/button/button_qel.h"

#include <fmt/format.h>

#include "assets/resource_manager.h"
#include "core/sound/sound_manager.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "net/net_work_mgr.h"

REGISTER_COMPONENT(CButtonQel);

namespace {

// File names are appended directly, so the slash at the end has to stay.
constexpr std::string_view kClipFolder = "Resource/OperationUI/button/";
constexpr std::string_view kGrayMaterial = "Materials/LoadDynamic/DefaultGrayMaterial.mat";
// These three names serve twice, as the clip that `OverrideClip` replaces and as the state given
// to `Play`, so the graph must use them for both.
constexpr std::string_view kDownState = "ButtonCtrl_Down";
constexpr std::string_view kUpState = "ButtonCtrl_Up";
constexpr std::string_view kDisableState = "ButtonCtrl_Disable";

template <class T>
struct Spelling {
    std::string_view name;
    T value;
};

constexpr Spelling<ButtonType> kButtonTypes[] = {
    {"ButtonCtrl_Scale", ButtonType::ButtonCtrl_Scale},
    {"ButtonCtrl_Down20", ButtonType::ButtonCtrl_Down20},
    {"ButtonCtrl_Down15", ButtonType::ButtonCtrl_Down15},
    {"ButtonCtrl_Down10", ButtonType::ButtonCtrl_Down10},
    {"ButtonCtrl_ScaleDown20", ButtonType::ButtonCtrl_ScaleDown20},
    {"ButtonCtrl_ScaleDown15", ButtonType::ButtonCtrl_ScaleDown15},
    {"ButtonCtrl_ScaleDown10", ButtonType::ButtonCtrl_ScaleDown10},
    {"ButtonCtrl_Static", ButtonType::ButtonCtrl_Static},
};

constexpr Spelling<SoundButtonType> kSounds[] = {
    {"eNone", SoundButtonType::eNone},
    {"eButton_Big", SoundButtonType::eButton_Big},
    {"eButton_MainPageTurn", SoundButtonType::eButton_MainPageTurn},
    {"eButton_Small", SoundButtonType::eButton_Small},
    {"eButton_StartGame", SoundButtonType::eButton_StartGame},
    {"eButton_PopUI", SoundButtonType::eButton_PopUI},
    {"eButton_ClickTab", SoundButtonType::eButton_ClickTab},
};

/// A name from the list, or the number of a value outside it.
template <class T, size_t N>
void ReadSpelled(T& value, const Spelling<T> (&spellings)[N], const DataNode& node) {
    for (const auto& [name, each] : spellings) {
        if (node.AsText() == name) {
            value = each;
            return;
        }
    }
    // The number of a listed value works too: 12 matches no name and becomes `ButtonCtrl_Down15`.
    value = static_cast<T>(node.AsInt());
}

}  // namespace

// `SetUpAnimation` builds file names from the result: 11 gives "ButtonCtrl_Down20", while an
// unlisted 14 gives "14" and so asks for "14_Down.anim".
std::string ButtonTypeName(ButtonType type) {
    for (const auto& [name, value] : kButtonTypes) {
        if (value == type) return std::string(name);
    }
    return std::to_string(static_cast<int>(type));
}

void CButtonQel::Describe(Fields& fields) {
    fields.Shorthand("mType", [this](const DataNode& node, FieldContext&) {
        ReadSpelled(mType, kButtonTypes, node);
    });
    fields.Shorthand("Button_ClickSound", [this](const DataNode& node, FieldContext&) {
        ReadSpelled(Button_ClickSound, kSounds, node);
    });
    fields.Cloned(mType).Cloned(Button_ClickSound);
}

const Ptr<Material>& CButtonQel::GrayMaterial() {
    // Kept for the whole process, as every button shares it.
    static Ptr<Material> gray;
    // A load that yields null is tried again at the next call.
    if (!gray) gray = ResourceManager::Load<Material>(kGrayMaterial);
    return gray;
}

void CButtonQel::OnCreated() {
    // A static button gets no animator here, and `PlayDown` and `PlayUp` return at once without
    // one; its clicks work as usual.
    if (mType != ButtonType::ButtonCtrl_Static) SetUpAnimation();
    mImages = Node()->GetComponentsInChildren<Image>(Search::IncludeInactive);
    _TextArr = Node()->GetComponentsInChildren<Text>(Search::IncludeInactive);
    _TextsColorArr.clear();
    // Kept index for index with `_TextArr`, which `SetGray` relies on when it puts the colours
    // back.
    for (const Ref<Text>& text : _TextArr) _TextsColorArr.push_back(text->GetColor());
    // Comes last, so that an override finds the animator, images and texts in place.
    OnAwake();
}

// Reads `mType` once, at creation, so a later `SetType` does not exchange the clips.
void CButtonQel::SetUpAnimation() {
    _ButtonAni = Node()->GetComponent<Animator>();
    if (!_ButtonAni) _ButtonAni = Node()->AddComponent<Animator>();
    const std::string type = ButtonTypeName(mType);
    const auto clip = [](const std::string& stem) {
        return ResourceManager::Load<Clip>(fmt::format("{}{}.anim", kClipFolder, stem));
    };
    // The graph goes in first, as the overrides below replace clips that belong to it.
    _ButtonAni->SetGraph(ResourceManager::Load<AnimatorGraph>(
        fmt::format("{}ButtonPlayCtrl.controller", kClipFolder)));
    // The graph's states play the scale clips; each type brings a pair of its own.
    _Animate_DownString = fmt::format("{}{}_Down.anim", kClipFolder, type);
    _ButtonAni->OverrideClip(std::string(kDownState), clip(type + "_Down"));
    _Animate_UpString = fmt::format("{}{}_Up.anim", kClipFolder, type);
    _ButtonAni->OverrideClip(std::string(kUpState), clip(type + "_Up"));
    // The disabled press looks the same for every type, so its clip takes no type in its name.
    _ButtonAni->OverrideClip(std::string(kDisableState), clip("ButtonCtrl_Disable"));
    // Presses show while the game is paused.
    _ButtonAni->SetUnscaled(true);
}

void CButtonQel::OnEnabled() {
    // Puts the button back in its up state, so that a press look from before it was switched off
    // does not linger.
    if (_ButtonAni && _bEnable) _ButtonAni->Play(kUpState, 1);
}

void CButtonQel::SetEnable(bool value) {
    if (value == _bEnable) return;
    _bEnable = value;
    SetGray(value);
}

void CButtonQel::SetGray(bool value) {
    // Covers what was found at creation; images and texts added later keep their look.
    for (const Ref<Image>& image : mImages) {
        if (image) image->SetMaterial(value ? nullptr : GrayMaterial());
    }
    // The words go grey with their face: white letters keep the outline and shadow of the
    // button's colour, which read as green words on a grey button.
    for (size_t i = 0; i < _TextArr.size(); ++i) {
        if (!_TextArr[i]) continue;
        _TextArr[i]->SetColor(value ? _TextsColorArr[i] : Color::White());
        _TextArr[i]->SetMaterial(value ? nullptr : GrayMaterial());
    }
}

void CButtonQel::PlayDown() {
    if (!_ButtonAni) return;
    if (_bEnable) {
        _ButtonAni->Play(kDownState, 0);
        return;
    }
    _ButtonAni->Play(kDisableState, 0);
    // Runs with each disabled press look, so a held pointer that leaves and comes back calls it
    // again.
    if (onDisable) onDisable();
}

void CButtonQel::PlayUp() {
    if (_ButtonAni && _bEnable) _ButtonAni->Play(kUpState, 0);
}

void CButtonQel::OnPointerDown(const PointerEvent&) {
    _bPressDown = true;
    // Runs before the look is chosen: if the callback turns the button off, `PlayDown` already
    // shows the disabled press.
    if (onDown) onDown();
    PlayDown();
}

void CButtonQel::OnPointerEnter(const PointerEvent&) {
    _bPressEnter = true;
    // A pointer that was pressed here and comes back while held gets the press look again, without
    // a second `onDown`.
    if (_bPressDown) PlayDown();
}

void CButtonQel::OnPointerExit(const PointerEvent&) {
    _bPressEnter = false;
    if (_bPressDown) PlayUp();
}

void CButtonQel::OnPointerUp(const PointerEvent& event) {
    // A release outside needs no look of its own, since `OnPointerExit` has already played the up
    // state.
    if (_bPressEnter && _bPressDown) {
        PlayUp();
        // A finger that dragged a list holding the button did not mean to press it.
        if (_bEnable && !event.dragging) {
            if (Button_ClickSound != SoundButtonType::eNone) {
                SoundManager::Instance().PlayUI(static_cast<int>(Button_ClickSound));
            }
            if (onClick) StartRoutine(ClickLater(onClick), "click");
        }
    }
    // Cleared wherever the release happens; otherwise the next pointer to enter would show a
    // press.
    _bPressDown = false;
}

// The action is taken by value so that the routine owns it across both frames, even if `onClick`
// is replaced meanwhile.
Routine CButtonQel::ClickLater(Delegate<> action) {
    if (!action) co_return;
    co_await NextFrame();
    co_await NextFrame();
    // The connection counts when the click is due, not at the release.
    if (!_bWaitNet || NetWorkMgr::IsConnected()) action();
}

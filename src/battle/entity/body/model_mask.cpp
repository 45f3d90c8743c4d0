/*
 * Keeps a character model's material, scale, head icons, draw order and on-screen flag in step
 * with its entity. SetEntity builds the material helper that the flash, the element colours and
 * the draw order go through, while a model without an entity has its texture set straight on the
 * renderer. The hit flash and the elements share one rim shader, and the flash has priority:
 * elements that come or go meanwhile are only counted, and the end of the flash reads the counts.
 * The frame update moves the flash on first, then tests at intervals whether the body is on
 * screen.
 */
#include "battle/entity/body/model_mask.h"

#include "assets/resource_manager.h"
#include "base/parse.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/body/attacked_animate.h"
#include "battle/entity/entity_base.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/lobby_links.h"
#include "battle/weapon/weapon_base.h"
#include "config/facades/character_tables.h"
#include "core/game/game_mgr.h"
#include "core/math/ko_math.h"
#include "core/timing/game_updater.h"
#include "engine/animation/clip_player.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "ui/widgets/common/ui_sorting_order.h"

REGISTER_COMPONENT(ModelMask);

using Ko::Util::CGameUpdater;

namespace {

constexpr const char* kRimShader = "Custom/Rim001";
constexpr const char* kElitePath = "Assets/DynamicAssets/effect/monster/Elite_Monster.prefab";
constexpr Color kRimColorElite{1, 0.556f, 0, 1};
constexpr Color kHittedColorElite{1, 1, 1, 1};
constexpr float kBrightnessElite = 1.6f;
constexpr Color kWhite{1, 1, 1, 1};
constexpr float kCameraTestGap = 0.1f;
constexpr float kFlyingOrder = 999;
constexpr float kHeadTopRadius = 1.5f;
constexpr float kDeadSinkTime = 0.3f;
constexpr int kRebornEffect = 3100012;
constexpr Color kTargetOutline{1, 0, 0, 1};
constexpr float kTargetOutlineWidth = 0.1f;

// Whatever is not fire gets the blue of ice, so callers must pass only those two kinds.
Color ElementColor(GameBattleElementEnum element) {
    return element == GameBattleElementEnum::eFire ? Color{1, 58 / 255.0f, 0, 1}
                                                   : Color{0, 181 / 255.0f, 1, 1};
}

}  // namespace

/// The look of a body: its own, a rim of light while it flashes or an element colours it, and
/// the steady glow of an elite.
class ModelMaterial final : public Object {
public:
    void Init(const Ref<MeshRenderer>& renderer, std::vector<Ref<MeshRenderer>> extras,
              bool elite) {
        this->renderer = renderer;
        this->extras = std::move(extras);
        this->elite = elite;
        // Without a renderer the material stays null, which the texture, flash and default-look
        // methods take as nothing to do.
        if (!renderer) return;
        renderer->SetSortingLayer("Player");
        material = renderer->OwnMaterial();
        // The shader and the outline values must be read before the elite's glow swaps the shader,
        // because ReturnToDefault later puts these very values back.
        outline = material->GetShader();
        if (material->HasProperty("_Factor")) outlineWidth = material->GetFloat("_Factor");
        if (material->HasProperty("_OutLineColor")) {
            outlineColor = material->GetColor("_OutLineColor");
        }
        if (elite) SetLightShader();
        // Read after the swap, so for an elite this is the glow's own 1.6. That does no harm, as
        // an elite's default look is set again through SetLightShader and never uses this field.
        if (material->HasProperty("_RimPower")) brightness = material->GetFloat("_RimPower");
    }

    void SetHitted() {
        if (!material) return;
        if (elite) {
            SetRim(kHittedColorElite, kBrightnessElite);
        } else {
            // An ordinary body keeps the rim power it has at this moment; the frame update then
            // replaces it through SetBrightness for as long as the flash lasts.
            SetRim(kWhite, material->GetFloat("_RimPower"));
        }
    }
    void SetBrightness(float power) {
        if (material) material->SetFloat("_RimPower", power);
    }
    void SetElement(const Color& color) { SetRim(color, 1); }
    // A decoy keeps whatever look it has now. For an elite the default is the steady glow, not the
    // model's first shader.
    void ReturnToDefault(bool decoy) {
        if (!material || decoy) return;
        if (elite) return SetLightShader();
        // The first shader goes back before the outline colour and width, since those properties
        // belong to it and not to the rim shader.
        material->SetShader(outline);
        renderer->SetSharedMaterial(material);
        if (material->HasProperty("_OutLineColor")) {
            material->SetColor("_OutLineColor", colorTarget ? kTargetOutline : outlineColor);
        }
        if (material->HasProperty("_Factor")) {
            material->SetFloat("_Factor", colorTarget ? kTargetOutlineWidth : outlineWidth);
        }
        if (material->HasProperty("_RimPower")) material->SetFloat("_RimPower", brightness);
    }
    void SetOrder(int order) {
        if (renderer) renderer->sortingOrder = order;
    }
    void SetTexture(const Ptr<Texture>& texture) {
        if (!material || !texture) return;
        material->SetMainTexture(texture);
        // The extra parts have renderers of their own, so the texture has to be set on each of
        // them as well as on the body.
        for (const Ref<MeshRenderer>& extra : extras) {
            if (extra) extra->OwnMaterial()->SetMainTexture(texture);
        }
    }

private:
    /// An elite's steady glow, on the body and every part that shares its look.
    void SetLightShader() {
        SetRim(kRimColorElite, kBrightnessElite);
        for (const Ref<MeshRenderer>& extra : extras) {
            // The extras receive the body's material itself, not a copy, so that a later change of
            // the rim shows on them too.
            if (extra) extra->SetSharedMaterial(material);
        }
    }
    void SetRim(const Color& color, float power) {
        // The shader has to be in place before the colour and power that are meant for it.
        material->SetShader(Shader::Find(kRimShader));
        material->SetColor("_RimColor", color);
        material->SetFloat("_RimPower", power);
    }

    Ref<MeshRenderer> renderer;
    std::vector<Ref<MeshRenderer>> extras;
    Ptr<Material> material;
    // The shader the model came with, kept for the way back from the rim shader.
    Ptr<Shader> outline;
    float outlineWidth = 0;
    Color outlineColor;
    float brightness = 0;
    bool elite = false;
    // Nothing marks a body as a target yet, so its outline keeps the model's own look.
    bool colorTarget = false;
};

void ModelMask::Describe(Fields& fields) {
    // These keys tie the model's data to the fields, so a renamed key no longer finds its node.
    // `ZeroMask` and `ani` are not listed because OnCreated fills them in.
    fields("AnimatorBodyObj", AnimatorBodyObj)("Body", Body)("RotateMask", RotateMask)(
        "BodyCenter", BodyCenter)("BulletHitMask", BulletHitMask)("SpecialHitMask", SpecialHitMask)(
        "EffectMask", EffectMask)("FootMask", FootMask)("HeadMask", HeadMask)(
        "HeadTopEffect", HeadTopEffect)("HPMask", HPMask)("LeftBullet", LeftBullet)(
        "LeftWeapon", LeftWeapon)("CenterWeapon", CenterWeapon)("RightWeapon", RightWeapon)(
        "BulletList", BulletList)("maskPos_Extra", maskPos_Extra)("Body_Extra", Body_Extra);
}

void ModelMask::OnCreated() {
    if (AnimatorBodyObj) ani = AnimatorBodyObj->GetComponent<ClipPlayer>();
    // AddScale uses this node without a null check, so it has to exist before an entity is set.
    ZeroMask = SceneObject::Create("Zero", Node());
    if (RotateMask) RotateMask->GetOrAddComponent<UISortingOrder>();
}

void ModelMask::OnEnabled() {
    if (ani) ani->SetEnabled(true);
}

void ModelMask::OnDisabled() {
    if (ani) ani->SetEnabled(false);
}

Ref<MeshRenderer> ModelMask::BodyRenderer() const {
    return Body ? Body->GetComponent<MeshRenderer>() : nullptr;
}

// The entity must not be null. The order matters: the material helper has to exist before
// SetTexture, which otherwise writes to the renderer directly, and the default look is applied
// once the texture is on.
void ModelMask::SetEntity(const Ref<CEntityBase>& entity) {
    m_Entity = entity;
    mShaderBase = New<ModelMaterial>();
    mShaderBase->Init(BodyRenderer(), Body_Extra, entity->IsEliteEntity());
    // The player's own body is never tested against the camera, so the true set on the next line
    // stands until SetIsVislble changes it.
    watchesCamera = !entity->IsSelf();
    bVisible = true;
    SetTexture(TextureOfEntity());
    mShaderBase->ReturnToDefault(entity->ForceHatredFlag);
    // Adds nothing to the sum; it is called to apply the scale of the new entity's row.
    AddScale(0);
    if (entity->IsEliteEntity()) OnElite();
}

// An empty result means no entity or no row, and SetTexture then leaves the model as it is. A hero
// whose skin has no texture entry falls back to the row's texture.
std::string ModelMask::TextureOfEntity() const {
    if (!m_Entity || !m_Entity->Data_table) return "";
    const cfg::TCharacter_Char& row = *m_Entity->Data_table;
    if (m_Entity->Type() == EEntityType::Hero) {
        // A worn skin brings its own texture.
        if (const int skin = lobby_links::WornSkinId(row.iID); skin != 0) {
            if (const auto look = lobby_links::SuitLook(lobby_links::Look::TextureRole, skin))
                return look->path;
        }
    }
    return row.sTextureID;
}

void ModelMask::SetTexture(const std::string& id) {
    if (id.empty()) return;
    const Ptr<Texture> texture = ResourceManager::LoadAsset<Texture>(id);
    if (!texture) return;
    if (mShaderBase) return mShaderBase->SetTexture(texture);
    // A model in a window has no entity, and so no look of its own to keep.
    if (const Ref<MeshRenderer> renderer = BodyRenderer()) {
        renderer->OwnMaterial()->SetMainTexture(texture);
    }
}

// Goes past the material helper, so the extra parts keep the texture they have.
void ModelMask::SetTextureWithoutInit(const std::string& id) {
    const Ptr<Texture> texture = ResourceManager::LoadAsset<Texture>(id);
    const Ref<MeshRenderer> renderer = BodyRenderer();
    if (texture && renderer) renderer->OwnMaterial()->SetMainTexture(texture);
}

void ModelMask::OnElite() {
    if (const Ptr<SceneObject> effect = ResourceManager::LoadAsset<SceneObject>(kElitePath)) {
        eliteEffect = effect->Instantiate(Node());
    }
}

// Stops the camera test and gives back the default look and a root scale of one. The flash and the
// element counts are not touched here; DeadDown clears those.
void ModelMask::Dispose() {
    watchesCamera = false;
    if (mShaderBase && m_Entity) mShaderBase->ReturnToDefault(m_Entity->ForceHatredFlag);
    Node()->SetLocalScale(Vec3::One());
}

// An index outside the list, negative ones included, gives the main muzzle, or the effect node
// when there is none; the result can still be null.
Ref<SceneObject> ModelMask::GetBullet(int index) const {
    if (index >= 0 && index < static_cast<int>(BulletList.size())) {
        return BulletList[static_cast<size_t>(index)];
    }
    return LeftBullet ? LeftBullet : EffectMask;
}

// The node is made once for an index and then reused, so a later call with another `t` does not
// move it.
Ref<SceneObject> ModelMask::GetWeaponNode(int index, const Ref<SceneObject>& t) {
    if (const auto found = mWeaponPosList.find(index);
        found != mWeaponPosList.end() && found->second) {
        return found->second;
    }
    // Placed beside the effect node, under the parent that AddScale resizes, so weapon nodes grow
    // and shrink with the body.
    const Ref<SceneObject> parent = EffectMask ? EffectMask->Parent() : Node();
    const Ref<SceneObject> node = SceneObject::Create(fmt::format("WeaponNode_{}", index), parent);
    if (t) node->SetPosition(t->Position());
    mWeaponPosList[index] = node;
    return node;
}

void ModelMask::CacheNode(const Ref<SceneObject>& node) {
    if (!node) return;
    // Counts down, so that a child which leaves the node when it goes back to its pool does not
    // shift the ones still to come.
    for (int index = node->ChildCount(); index-- > 0;) CGameMgr::EffectCache(node->Child(index));
}

// Scale.

void ModelMask::AddScale(float scale) {
    // The sum is kept even when the method returns early below, and the next call that finds an
    // entity applies it.
    m_fAddScale += scale;
    if (!EffectMask || !RotateMask || !m_Entity || !m_Entity->Data_table) return;
    const std::string& text = m_Entity->Data_table->sBodyScale;
    // An absolute scale worked out afresh: a row of "1.2" and a sum of 0.3 give 1.5, and adding
    // -0.3 later gives 1.2 again. It therefore replaces whatever SetBodyScale had multiplied in.
    const float s = (text.empty() ? 1.0f : parse::Float(text)) + m_fAddScale;
    const Vec3 scaled = Vec3::One() * s;
    if (EffectMask->Parent()) EffectMask->Parent()->SetLocalScale(scaled);
    RotateMask->SetLocalScale(scaled);
    ZeroMask->SetLocalScale(scaled);
    m_Entity->OnModelScaled();
}

// The scale is set evenly on all axes, so x stands for the three of them.
float ModelMask::GetBodyScale() const {
    return (RotateMask ? RotateMask : Node())->LocalScale().x;
}

void ModelMask::SetBodyScale(float value) {
    if (!Body) return;
    // Works on the current scale, so calls pile up: from 1.5, a value of 2 gives 3, and a second
    // such call gives 6.
    const Vec3 scaled = Vec3::One() * (GetBodyScale() * value);
    if (HPMask && HPMask->Parent()) HPMask->Parent()->SetLocalScale(scaled);
    if (!RotateMask) return logging::Error("[BodyMask] RotateMask is null");
    RotateMask->SetLocalScale(scaled);
    if (m_Entity) m_Entity->OnModelScaled();
}

// Head-top icons.

void ModelMask::AddHeadTop(int skillaloneid, const Ref<SceneObject>& obj) {
    // A skill has one icon at most. A second object for the same id is ignored and is not attached
    // to the model.
    if (mHeadTopList.Contains(skillaloneid)) return;
    mHeadTopList.Add(skillaloneid, obj);
    if (HeadTopEffect) obj->SetParent(HeadTopEffect);
    obj->SetLocalRotation({});
    obj->SetLocalScale(Vec3::One());
    LayOutHeadTops();
}

void ModelMask::RemoveHeadTop(int skillaloneid) {
    mHeadTopList.Remove(skillaloneid);
    LayOutHeadTops();
}

// An unknown id is logged, and the model's root position is returned so that callers still get a
// usable point.
Vec3 ModelMask::GetHeadPosition(int skillaloneid) const {
    const Ref<SceneObject>* icon = mHeadTopList.Find(skillaloneid);
    if (!icon || !*icon) {
        logging::Error("BodyMask_HeadTop GetHeadPosition[{}] dont have!", skillaloneid);
        return Node()->Position();
    }
    return (*icon)->Position();
}

// Spreads the icons on a circle in steps of 120, centred on 0: one icon stands at 0, two at -60
// and 60, three at -120, 0 and 120. Adding or removing one therefore moves the others, and both
// callers lay out the whole list again.
void ModelMask::LayOutHeadTops() {
    const int n = static_cast<int>(mHeadTopList.size());
    int i = 0;
    for (const auto& [id, icon] : mHeadTopList) {
        const float a = static_cast<float>(120 * i - 60 * (n - 1));
        if (icon) {
            icon->SetLocalPosition({kHeadTopRadius * Ko::Util::KoMath::Sin(a), 0,
                                    kHeadTopRadius * Ko::Util::KoMath::Cos(a)});
        }
        // An empty entry still uses up its place, in line with `n`, which counts it too.
        ++i;
    }
}

// The hit flash and the element colours.

void ModelMask::Hitted() {
    // A hit during a flash starts it again from the beginning, as only the time of the latest hit
    // is kept.
    bHittedColor = true;
    mHittedTime = CGameUpdater::TimeAlive();
    if (mShaderBase) mShaderBase->SetHitted();
}

void ModelMask::OnHittedColor() {
    const float since = CGameUpdater::TimeAlive() - mHittedTime;
    // Without the hit animation that tunes it, a flash ends as soon as it began.
    const Ref<CAttackedAnimate> tuning = m_Entity ? m_Entity->HittedAnim : nullptr;
    if (!tuning || tuning->IsHittedWhiteEnd(since)) {
        bHittedColor = false;
        // The flash has overwritten the rim colour, so the element's colour, or the default look,
        // must be put back here, including any change counted meanwhile.
        UpdateElement();
        return;
    }
    float w = tuning->GetHittedWhiteByTime(since);
    // Keeps an elite's flash between 2 and 3, above its steady 1.6: a curve value of 0.4 gives
    // 2.4, and 1.5 is cut from 3.5 to 3.
    if (m_Entity->IsEliteEntity()) w = Ko::Util::KoMath::Clamp(w + 2, 2.0f, 3.0f);
    if (mShaderBase) mShaderBase->SetBrightness(w);
}

void ModelMask::AddElement(GameBattleElementEnum type) {
    if (type != GameBattleElementEnum::eFire && type != GameBattleElementEnum::eIce) return;
    elementCounts[type] += 1;
    // During a flash only the count changes, and the colour appears when the flash ends.
    if (!bHittedColor) UpdateElement();
}

void ModelMask::RemoveElement(GameBattleElementEnum type) {
    if (type != GameBattleElementEnum::eFire && type != GameBattleElementEnum::eIce) return;
    const int before = elementCounts[type];
    elementCounts[type] = before - 1;
    // Only the last of a kind touches the look: going from 2 to 1 leaves the colour as it is.
    if (before == 1 && !bHittedColor && mShaderBase && m_Entity) {
        mShaderBase->ReturnToDefault(m_Entity->ForceHatredFlag);
    }
}

void ModelMask::UpdateElement() {
    if (!mShaderBase) return;
    for (GameBattleElementEnum element :
         {GameBattleElementEnum::eFire, GameBattleElementEnum::eIce}) {
        // Stops at the first kind still counted, so one fire and three ice show as fire.
        if (elementCounts[element] > 0) return mShaderBase->SetElement(ElementColor(element));
    }
    mShaderBase->ReturnToDefault(m_Entity && m_Entity->ForceHatredFlag);
}

void ModelMask::DeadDown() {
    // With the flag down, the frame update no longer changes the rim power of the dead body.
    bHittedColor = false;
    elementCounts.clear();
    if (RotateMask && RotateMask->LocalPosition().y > 0) {
        // A running tween on this node has to end first, or both would set its height at once.
        tween::Kill(RotateMask);
        tween::LocalMoveY(RotateMask, 0, kDeadSinkTime);
    }
}

void ModelMask::PlayVFXReborn() {
    if (!m_Entity) return;
    const std::optional<lobby_links::HeroLook> skin =
        m_Entity->Data_table
            ? lobby_links::WornLook(lobby_links::Look::Revive, m_Entity->Data_table->iID)
            : std::nullopt;
    // The id comes from the worn look for reviving; without a row or such a look the common effect
    // plays.
    m_Entity->PlayEffect(skin ? skin->id : kRebornEffect);
}

// Draw order and visibility.

void ModelMask::SetOrder() {
    if (!m_Entity || !mShaderBase) return;
    const float z = Node()->Position().z;
    // A body with a smaller z is drawn later, over the others: z = -10 gives 10 - 1 - 0.666 =
    // 8.334, so order 8. One that flies has the fixed order 999, whatever its depth.
    const int order = bFlyStone ? static_cast<int>(kFlyingOrder)
                                : static_cast<int>(attributes::Truncate(-z - 1 - 0.666f));
    mShaderBase->SetOrder(order);
    if (m_Entity->WeaponObj) m_Entity->WeaponObj->SetOrder(order);
}

void ModelMask::OnFrameUpdate() {
    if (bHittedColor) OnHittedColor();
    UpdateVisibility();
}

// Between tests the flag keeps its last value, and a test overwrites what SetIsVislble set.
// Nothing is tested while the battle is not running.
void ModelMask::UpdateVisibility() {
    if (!watchesCamera || !m_Entity) return;
    if (!CGameBattleMgr::Instance().IsRunning()) return;
    const float now = CGameUpdater::TimeAlive();
    if (now - lastCameraTest <= kCameraTestGap) return;
    lastCameraTest = now;
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    // Only the root point counts, not the size of the model: a body whose root is just past the
    // edge is off screen even if part of it still shows.
    const Vec3 screen = camera->WorldToScreen(Node()->Position());
    bVisible = screen.x >= 0 && screen.y >= 0 &&
               screen.x <= static_cast<float>(CGameMgr::ScreenWidth()) &&
               screen.y <= static_cast<float>(CGameMgr::ScreenHeight());
}

void ModelMask::SetCucoloris(bool isShow) {
    if (!AnimatorBodyObj) return;
    // The model's own copies: its materials are shared with every other model of the content,
    // so that the tint of one cage would otherwise be that of the last cage drawn.
    for (const Ref<MeshRenderer>& renderer :
         AnimatorBodyObj->GetComponentsInChildren<MeshRenderer>()) {
        for (const Ptr<Material>& material : renderer->OwnMaterials()) {
            // Alpha is the strength of the tint: 0 leaves the model's own colours, 1 covers them
            // with the flat blue.
            material->SetColor("_CucolorisColor",
                               {68 / 255.0f, 94 / 255.0f, 142 / 255.0f, isShow ? 0.0f : 1.0f});
        }
    }
}

void ModelMask::SetStrengh() {
    const Ref<MeshRenderer> renderer = BodyRenderer();
    if (!renderer) return;
    const Ptr<Material> material = renderer->OwnMaterial();
    if (material->HasProperty("_MainColor")) {
        // Darkens the body to an even grey of about 0.39. This is set on the renderer's own
        // material, and no method here sets the colour back.
        material->SetColor("_MainColor", {99 / 255.0f, 99 / 255.0f, 99 / 255.0f, 1});
    }
}

void ModelMask::SetSortingOrder(const std::string& tail, bool interactable) {
    if (!RotateMask) return;
    const Ref<UISortingOrder> sorting = RotateMask->GetOrAddComponent<UISortingOrder>();
    sorting->goNameTail = tail;
    sorting->Interactable = interactable;
}

/*
 * Shows item, skill and equipment drops as pickups with an icon, a glow and a floating name.
 * OnInitialize turns the payload into data and a sprite, then takes a label from the effect pool
 * and hides it; OnDropEnd brings out label and glow, and the label goes back once the goods are
 * taken or the pickup is disposed. Meanwhile the label is placed anew at each frame's end, clear
 * of the hero and the screen's edges. Skills are taken by the hero's nearness, not by a collider.
 * EquipBase stands apart, with its own triggers and a timed flight.
 */
#include "battle/session/drops/rich_pickups.h"

#include <algorithm>
#include <array>

#include "assets/helpers/load_resource_battle.h"
#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/ui/hud/hud_bars.h"
#include "config/cdt_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/goods_tables.h"
#include "config/facades/item_tables.h"
#include "config/facades/skill_tables.h"
#include "core/events/event_mgr.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/math/utils.h"
#include "core/sound/sound_manager.h"
#include "core/timing/game_updater.h"
#include "core/util/common_function.h"
#include "core/util/game_common_funs.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"

REGISTER_COMPONENT(CGameObjItemName);
REGISTER_COMPONENT(CGameObjSkillName);
REGISTER_COMPONENT(EquipNameCtrl);
REGISTER_COMPONENT(CGameObjItemBase);
REGISTER_COMPONENT(CGameObjSkill);
REGISTER_COMPONENT(CGameObjEquipBase);
REGISTER_COMPONENT(EquipDrop);
REGISTER_COMPONENT(EquipBase);

namespace {

constexpr int kShownSound = 5000013;
constexpr float kNameRise = 70;             // above the pickup, in design units
constexpr float kNamePadding = 20;          // added to the text's width
constexpr float kLabelMargin = 8;           // design units kept from the hero and the edges
constexpr float kHeroHeight = 2;            // world units, for a body without its head mark
constexpr float kHeroWidthShare = 0.8f;     // of the hero's height on the screen
constexpr float kSkillReach = 2.0f;         // on the ground, from the hero
constexpr int kBattlePassItem = 13;         // the one item with its own extra effect
constexpr int kStackablePiece = 1;          // `iOverlying` of equipment that stacks
constexpr float kEquipRise = 0.17f;         // seconds that `EquipBase` rises
constexpr float kEquipRiseSpeed = 10;       // units a second
constexpr float kEquipFlightStart = 0.3f;   // seconds
constexpr float kEquipAcceleration = 2.5f;  // also its longest step
constexpr float kEquipReach = 1.0f;
constexpr const char* kItemName =
    "Assets/DynamicAssets/Resource/OperationUI/aliment_item_name.prefab";
constexpr const char* kSkillName =
    "Assets/DynamicAssets/Resource/OperationUI/aliment_skill_name.prefab";
constexpr const char* kEquipName =
    "Assets/DynamicAssets/Resource/OperationUI/equip_item_name.prefab";
constexpr const char* kSkillGlow = "Assets/DynamicAssets/Resource/Award/effect_SkillDown.prefab";

/// By quality, 0 to 9.
constexpr std::array<std::array<int, 3>, 10> QualityColors = {{
    {226, 226, 226},
    {226, 226, 226},
    {105, 217, 99},
    {58, 191, 227},
    {215, 108, 255},
    {215, 108, 255},
    {254, 228, 17},
    {255, 235, 14},
    {255, 235, 14},
    {255, 235, 14},
}};

void ShowSprite(const Ref<SpriteRenderer>& renderer, Ptr<Sprite> picture) {
    if (!renderer) return;
    renderer->Node()->SetActive(true);
    renderer->sprite = std::move(picture);
}

}  // namespace

// The labels.

void CGameObjPickupName::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("child", child)("Image_BG", Image_BG)("Text_Name", Text_Name);
}

// The text is set before the width is read, since PreferredWidth depends on it: a text 100 wide
// gives a background of 120. Without a Text_Name the label still follows the pickup.
void CGameObjPickupName::Show(const Ref<SceneObject>& pickup, const std::string& text) {
    followed = pickup;
    if (!Text_Name) return;
    Text_Name->SetText(text);
    if (!Image_BG) return;
    if (const Ref<UiRect> rect = Image_BG->Node()->GetComponent<UiRect>())
        rect->SetWidth(Text_Name->PreferredWidth() + kNamePadding);
}

void CGameObjPickupName::OnFrameEnd() {
    if (!followed || !CGameMgr::ObjNode().m_Camera()) return;
    Vec3 at = Ko::Util::Utils::World2Screen(followed->Position());
    at.y += kNameRise * CGameMgr::HeightScale();
    at.z = 0;
    // The label goes to its plain place first, because the corners below are read from where it
    // stands. The shift is then added to that place and not to the last frame's, so it does not
    // build up.
    Node()->SetPosition(at);
    const Ref<UiRect> pill = Image_BG ? Image_BG->Node()->GetComponent<UiRect>() : nullptr;
    if (!pill) return;
    const auto corners = pill->WorldCorners();
    const Rect label = Rect::FromCorners(corners[0].XY(), corners[2].XY());
    const Vec2 shift = ClearOfHeroAndEdges(label);
    Node()->SetPosition(at + Vec3(shift.x, shift.y, 0));
}

Vec2 CGameObjPickupName::ClearOfHeroAndEdges(const Rect& label) {
    const float scale = CGameMgr::HeightScale();
    Vec2 shift{};
    // A label that would lie over the hero stands above his head instead.
    if (const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf()) {
        const Vec3 feet = hero->Position();
        const float headHeight = hero->BodyObj && hero->BodyObj->HPMask
                                     ? hero->BodyObj->HPMask->LocalPosition().y
                                     : kHeroHeight;
        const Vec2 bottom = Ko::Util::Utils::World2Screen(feet).XY();
        const Vec2 top = Ko::Util::Utils::World2Screen(feet + Vec3(0, headHeight, 0)).XY();
        // The hero's height on the screen gives his width: 100 tall makes a box 80 wide, 40 to
        // each side. The max keeps the width from turning negative if his head is projected below
        // his feet.
        const float halfWidth = std::max(top.y - bottom.y, 0.0f) * kHeroWidthShare / 2;
        const Rect body =
            Rect::FromCorners({bottom.x - halfWidth, bottom.y}, {bottom.x + halfWidth, top.y});
        // With the top of his box at 500, a scale of 1 and the label at 470, the shift is 38,
        // which puts the label's lower edge at 508.
        if (label.Overlaps(body)) shift.y = body.Max().y + kLabelMargin * scale - label.y;
    }
    // Whole on the screen, a margin from each edge, and below the HUD's bars: a label of loot on
    // the room's far row would otherwise rise onto the level bar.
    const Rect moved{label.x + shift.x, label.y + shift.y, label.width, label.height};
    const Vec2 room(static_cast<float>(CGameMgr::ScreenWidth()),
                    static_cast<float>(CGameMgr::ScreenHeight()) - kHudBarsHeight);
    const float margin = kLabelMargin * scale;
    // Gives the shift along one axis. In a room of 1000 with a margin of 8, a label 200 wide at
    // 900 may start no further than 792 and so gets -108. A label too long for both margins is
    // centred, since clamp needs a lower bound that does not exceed the upper one.
    const auto into = [margin](float low, float size, float room) {
        if (size + 2 * margin >= room) return (room - size) / 2 - low;
        return std::clamp(low, margin, room - margin - size) - low;
    };
    shift.x += into(moved.x, moved.width, room.x);
    shift.y += into(moved.y, moved.height, room.y);
    return shift;
}

void CGameObjItemName::Init(const Ref<CGameObjItemBase>& pickup) {
    data = pickup;
    const BattleItem* item = pickup ? pickup->Data() : nullptr;
    if (!item) return;
    Show(pickup->Node(), Counted(item->name, item->count));
}

void CGameObjSkillName::Init(const Ref<CGameObjSkill>& pickup) {
    data = pickup;
    if (!pickup || !pickup->Data()) return;
    Show(pickup->Node(), Format("{0}", pickup->Data()->sSkillName));
}

Color EquipNameCtrl::QualityColor(int quality) {
    if (quality < 0 || quality >= static_cast<int>(QualityColors.size())) return Color::White();
    const auto& [r, g, b] = QualityColors[static_cast<size_t>(quality)];
    return Color::Bytes(r, g, b);
}

void EquipNameCtrl::Init(const Ref<CGameObjEquipBase>& pickup) {
    equipitem = pickup;
    const BattleEquip* piece = pickup ? pickup->equip() : nullptr;
    if (!piece) return;
    Show(pickup->Node(), piece->name);
    // Labels come from a pool, so the colour is set at each Init; otherwise a label could keep the
    // colour of the last piece it named.
    if (Text_Name) Text_Name->SetColor(QualityColor(piece->quality));
}

// What the named pickups share.

void CGameObjNamedPickup::Describe(Fields& fields) {
    CGameObjFoodBase::Describe(fields);
    fields("effectparent", effectparent)("meshparent", meshparent);
}

void CGameObjNamedPickup::SetFlight(float speed) {
    flyTime = 0.3f;
    flyDelayTime = 0.5f;
    flySpeed = speed;
    bFlyRotate = false;
}

// A reused pickup can still hold children from its last drop. Skills pass false because they keep
// their glow in the effect field and show it again; returning it to the pool here would leave that
// field naming an object that is no longer theirs.
void CGameObjNamedPickup::ClearParents(bool cacheEffects) {
    if (meshparent) GameCommonFuns::DestroyChildren(meshparent);
    if (cacheEffects && effectparent) GameCommonFuns::CacheChildren(effectparent);
}

bool CGameObjNamedPickup::NameShown() const {
    return nameObject && nameObject->ActiveSelf();
}

// EffectShow is virtual, so showing the name also lets the derived class fetch its glow.
// OnAbsorbStart calls EffectShow alone, which leaves the name up while the pickup flies.
void CGameObjNamedPickup::SetNameShow(bool show) {
    if (nameObject) nameObject->SetActive(show);
    EffectShow(show);
}

void CGameObjNamedPickup::EffectShow(bool show) {
    if (effectparent) effectparent->SetActive(show);
}

Ref<SceneObject> CGameObjNamedPickup::TakeName(const std::string& key) {
    // A label still held goes back first, so a pickup owns one at most even when it is initialized
    // again without a dispose. The pose is reset below because a pooled label may carry its former
    // one.
    ReturnName();
    nameObject = CGameMgr::EffectGet(key);
    if (!nameObject) return nullptr;
    nameObject->SetParent(CGameMgr::ObjNode().m_HP(), Keep::LocalPose);
    nameObject->SetLocalPosition({});
    nameObject->SetLocalScale(Vec3::One());
    nameObject->SetLocalRotation({});
    return nameObject;
}

void CGameObjNamedPickup::ReturnName() {
    if (nameObject) CGameMgr::EffectCache(nameObject);
    // Makes a second call harmless: OnGetGoodsEnd and a later dispose both come here, and by then
    // the label may serve another pickup.
    nameObject = nullptr;
}

void CGameObjNamedPickup::OnDropEnd() {
    SetNameShow(true);
    SoundManager::Instance().PlayBattleSpecial(kShownSound);
}

// Items.

void CGameObjItemBase::Describe(Fields& fields) {
    CGameObjNamedPickup::Describe(fields);
    fields("VFXZhanling", VFXZhanling);
}

void CGameObjItemBase::OnAwakeInitialize() {
    SetFlight(0.6f);
    if (const Ref<SceneObject> at = Node()->Find("child/rotate/sprite"))
        sprite = at->GetComponent<SpriteRenderer>();
}

void CGameObjItemBase::OnInitialize() {
    ClearParents(true);
    const BattleItem* payload = GetData().If<BattleItem>();
    // Cleared before the payload is tested, so a reused pickup whose payload is no item does not
    // report its last one.
    item.reset();
    if (!payload) return;
    item = *payload;
    const auto row = CDTMgr::Instance().DT_Item.GetItemByID(item->id);
    ShowSprite(sprite, CGameSpriteMgr::GetItemUI(row ? row->sIcon : std::string()));
    Node()->SetLocalRotation({});
    // The label reads the stored item, and SetNameShow acts on the label, so the order must be
    // item, label, hide.
    CreateName();
    SetNameShow(false);
    ShowVFXZhanling(true);
}

void CGameObjItemBase::CreateName() {
    const Ref<SceneObject> label = TakeName(kItemName);
    mNameCtrl = label ? label->GetComponent<CGameObjItemName>() : nullptr;
    if (mNameCtrl) mNameCtrl->Init(this);
}

void CGameObjItemBase::EffectShow(bool show) {
    CGameObjNamedPickup::EffectShow(show);
    if (show && item) effect = LoadResourceBattle::GetFoodEquipEffect_EquipExp(effectparent);
}

void CGameObjItemBase::ShowVFXZhanling(bool show) {
    if (item && item->id == kBattlePassItem && VFXZhanling) VFXZhanling->SetActive(show);
}

// Skills.

void CGameObjSkill::OnAwakeInitialize() {
    SetFlight(0.6f);
    if (const Ref<SceneObject> bg = Node()->Find("child/rotate/sprite_bg"))
        sprite_bg = bg->GetComponent<SpriteRenderer>();
    if (const Ref<SceneObject> icon = Node()->Find("child/rotate/sprite_bg/sprite_skill"))
        sprite_skill = icon->GetComponent<SpriteRenderer>();
    effectparent = Node()->Find("child/rotate/effectparent");
}

void CGameObjSkill::OnInitialize() {
    ClearParents(false);
    const int* id = GetData().If<int>();
    // The payload is a bare skill id here, not a struct. Without an id or a row the field becomes
    // null, so Data and EffectShow do not fall back on the last skill.
    skill = id ? CDTMgr::Instance().DT_Skill_Skill.GetItemByID(*id) : nullptr;
    if (!skill) {
        logging::Error("CGameObjSkill error :{}", id ? std::to_string(*id) : std::string());
        return;
    }
    const auto icon = CDTMgr::Instance().DT_Skill_Skill.GetItemByID(skill->iSkillID);
    if (!icon) {
        logging::Error("PauseUISkillIconCtrl: Init iconid == 0   skillid:{}", skill->iSkillID);
        return;
    }
    ShowSprite(sprite_bg,
               CGameSpriteMgr::GetSkillIconBg(static_cast<SkillIconType>(icon->iSkillType)));
    ShowSprite(sprite_skill, CGameSpriteMgr::GetSkillIcon(skill->iSkillIcon));
    Node()->SetLocalRotation({});
    CreateName();
    SetNameShow(false);
}

void CGameObjSkill::CreateName() {
    const Ref<SceneObject> label = TakeName(kSkillName);
    mNameCtrl = label ? label->GetComponent<CGameObjSkillName>() : nullptr;
    if (mNameCtrl) mNameCtrl->Init(this);
}

void CGameObjSkill::EffectShow(bool show) {
    CGameObjNamedPickup::EffectShow(show);
    // One glow is made and then kept: later shows just switch effectparent on again, which is why
    // OnInitialize does not cache the effects.
    if (!show || !skill || effect) return;
    effect = CGameMgr::EffectGet(kSkillGlow);
    if (effect && effectparent) GameCommonFuns::SetParentNormal(effect, effectparent);
}

void CGameObjSkill::OnEnables() {
    bAbsorbImme = true;
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    if (!hero) return;
    // The old handler goes first, so that enabling twice does not make one move reach this pickup
    // twice. The subscribed field keeps the hero who holds the handler, since EntSelf may give
    // another one later.
    Unsubscribe();
    subscribed = hero;
    hero->AddEvent(EntityEvent::PosBy, {this, &CGameObjSkill::OnHeroMoveStartArgs});
}

void CGameObjSkill::Unsubscribe() {
    if (subscribed)
        subscribed->RemoveEvent(EntityEvent::PosBy, {this, &CGameObjSkill::OnHeroMoveStartArgs});
    subscribed = nullptr;
}

void CGameObjSkill::OnDispose() {
    CGameObjNamedPickup::OnDispose();
    Unsubscribe();
}

void CGameObjSkill::OnHeroMoveStartArgs(const EventArgs& args) {
    OnHeroMoveStart(args.Count() > 0 ? args.Get<Vec3>(0) : Vec3{});
}

// Runs on the hero's move event, so a skill that lands beside a hero who stands still waits for
// his next move. The step is not used; both positions are read afresh.
void CGameObjSkill::OnHeroMoveStart(Vec3) {
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    if (GetAbsorbing() || !hero) return;
    // Height is left out. A hero 1.2 away in x and 1.5 in z is at about 1.92 and takes the skill;
    // at 1.5 and 1.5 he is at about 2.12 and does not.
    if (Distance(Node()->Position().XZ(), hero->Position().XZ()) >= kSkillReach) return;
    OnAbsorb();
    BeAbsorb(hero);
}

// Equipment.

void CGameObjEquipBase::OnAwakeInitialize() {
    SetFlight(0.5f);
    if (const Ref<SceneObject> at = Node()->Find("child/rotate/sprite"))
        sprite = at->GetComponent<SpriteRenderer>();
}

void CGameObjEquipBase::OnInitialize() {
    ClearParents(true);
    const BattleEquip* payload = GetData().If<BattleEquip>();
    piece.reset();
    if (!payload) return;
    piece = *payload;
    const auto row = CDTMgr::Instance().DT_Equip.GetItemByID(piece->id);
    ShowSprite(sprite, CGameSpriteMgr::GetEquip(row ? row->iEquipIcon : 0));
    Node()->SetLocalRotation({});
    CreateName();
    SetNameShow(false);
}

void CGameObjEquipBase::CreateName() {
    const Ref<SceneObject> label = TakeName(kEquipName);
    mNameCtrl = label ? label->GetComponent<EquipNameCtrl>() : nullptr;
    if (mNameCtrl) mNameCtrl->Init(this);
}

void CGameObjEquipBase::EffectShow(bool show) {
    CGameObjNamedPickup::EffectShow(show);
    if (!show || !piece) return;
    const auto row = CDTMgr::Instance().DT_Equip.GetItemByID(piece->id);
    // Stackable equipment gets the same glow as items. A missing row counts as not stackable, so
    // the glow then follows the quality in the payload.
    effect = row && row->iOverlying == kStackablePiece
                 ? LoadResourceBattle::GetFoodEquipEffect_EquipExp(effectparent)
                 : LoadResourceBattle::GetFoodEquipEffect_Equip(effectparent, piece->quality);
}

// The equipment pickup of its own flight.

void EquipBase::OnCreated() {
    const std::string_view name = ClassTypeName();
    // A type name ending in 1234567 gives the id 1234567, and one shorter than seven characters is
    // used whole. EquipBase itself gives "uipBase", which is no number, so its id is 0.
    ClassName = std::string(name.substr(name.size() >= 7 ? name.size() - 7 : 0));
    ClassID = parse::TryInt(ClassName).value_or(0);
    goodsRow = CDTMgr::Instance().DT_Goods_Food.GetItemByID(ClassID);
    m_Box = Node()->GetComponent<BoxCollider>();
    if (const Ref<SceneObject> rotate = Node()->Find("child/rotate"))
        Ani_Rotate = rotate->GetComponent<Animator>();
    AwakeInit();
}

void EquipBase::AwakeInit() {
    m_GoodsDrop = Node()->AddComponent<CGameObjGoodsDrop>();
    m_GoodsDrop->SetDropEnd([self = Ref<EquipBase>(this)] {
        if (self) self->DropEnd();
    });
}

void EquipBase::OnEnabled() {
    if (Ani_Rotate) Ani_Rotate->SetEnabled(true);
    Init();
}

void EquipBase::OnDisabled() {
    if (Ani_Rotate) Ani_Rotate->SetEnabled(false);
}

void EquipBase::SetEndPosition(Vec3 start, Vec3 end) {
    EndPosition = end;
    if (m_GoodsDrop) m_GoodsDrop->DropInitLast(start, end);
}

void EquipBase::OnTriggerEnter(const Ref<Collider>& other) {
    if (!other || !other->Node()) return;
    const int layer = other->Node()->Layer();
    // A pickup answers to one of the two layers, chosen by bAbsorbImme. OnAbsorb runs at each such
    // contact, even when BeAbsorb then declines because a flight is under way or the hero is dead,
    // so overrides must bear repeated calls.
    if ((layer == CLayerMgr::PlayerAbsorb && !bAbsorbImme) ||
        (layer == CLayerMgr::PlayerAbsorbImme && bAbsorbImme)) {
        OnAbsorb();
        BeAbsorb(CGameBattleMgr::Instance().EntSelf());
    }
    ChildTriggerEnter(other->Node());
}

void EquipBase::OnTriggerExit(const Ref<Collider>& other) {
    ChildTriggetExit(other ? other->Node() : nullptr);
}

void EquipBase::BeAbsorb(const Ref<CEntityHero>& hero) {
    // A flight under way keeps its start time, so further contacts do not set it back to the rise.
    if (bStartAbsorb || !hero || hero->GetIsDead()) return;
    AbsorbEntity = hero;
    bStartAbsorb = true;
    mAbsorbTime = Ko::Util::CGameUpdater::TimeAlive();
}

// Up to 0.17 s the pickup rises, about 1.7 units in all; until 0.3 s it hangs still; then it
// flies. If the hero is gone or dead the flight ends where the pickup is, and a later BeAbsorb can
// start a new one.
void EquipBase::Absorbing() {
    if (!bStartAbsorb) return;
    if (!AbsorbEntity || AbsorbEntity->GetIsDead()) {
        bStartAbsorb = false;
        return;
    }
    const Ref<SceneObject>& self = Node();
    const float elapsed = Ko::Util::CGameUpdater::TimeAlive() - mAbsorbTime;
    if (elapsed < kEquipRise) {
        self->SetPosition(self->Position() +
                          Vec3{0, kEquipRiseSpeed * Ko::Util::CGameUpdater::DeltaTime(), 0});
        return;
    }
    if (!(elapsed > kEquipFlightStart)) return;
    const Vec3 toward = AbsorbEntity->Node()->Position() - self->Position();
    const float distance = toward.Length();
    const Vec3 unit = distance <= kLeastDirectionLength ? Vec3{} : toward / distance;
    // The step is a length per call that grows with time: at 0.5 s it is 0.2 * 2.5 = 0.5 units,
    // and from 1.3 s on it is held at 2.5. Almost on top of the hero the direction is zero, which
    // avoids dividing by a vanishing distance.
    Vec3 step = unit * (elapsed - kEquipFlightStart) * kEquipAcceleration;
    if (step.Length() > kEquipAcceleration) step = step / step.Length() * kEquipAcceleration;
    self->SetPosition(self->Position() + step);
    if (Distance(self->Position(), AbsorbEntity->Position()) > kEquipReach) return;
    self->SetPosition(AbsorbEntity->Position());
    const Ref<CEntityHero> hero = AbsorbEntity;
    // The hero gets the pickup before AbsorbEnd returns its node to the pool; the other way round
    // he would be handed an object already given back.
    hero->AbsorbEquips(*this);
    AbsorbEnd();
}

void EquipBase::GetGoods(CEntityBase& entity) {
    if (goodsRow) CDT_Goods_Food::GetGoods(entity, goodsRow);
    OnGetGoods(entity);
}

void EquipBase::AbsorbEnd() {
    // Reset before pooling, so that the pickup does not come back still flying to its last hero.
    bStartAbsorb = false;
    CGameMgr::EffectCache(Node());
}

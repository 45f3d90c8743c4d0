/*
 * Draws one equipment cell from `data` and shows at most one marker on it. OnCreated collects the
 * parts by name once, UpdateUI paints them and ends in UpdateRedPoint, which picks the marker that
 * UpdateRedPointUI switches on. `data` has to be set before UpdateUI, because a cell without a
 * full piece is left as it was last drawn. A tap passes the piece's id to the detail window
 * through static fields and then opens that window.
 */
#include "features/heroes/equip/equip_dress_item.h"

#include "config/data_table_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/sound/sound_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/heroes/equip/equip_detail_panel.h"
#include "features/heroes/equip/equip_stars.h"
#include "features/heroes/equip/equip_ui_ctrl.h"
#include "features/heroes/role_module.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"

REGISTER_COMPONENT(EquipDressItem);

using namespace view_parts;

namespace {

constexpr int kClickSound = 1000001;
constexpr int kNotEvaluatedText = 800042;
constexpr int kNewText = 1700087;
constexpr int kGuideText = 800049;  // "wear me"
constexpr float kNotEvaluatedX = 64;
constexpr float kLevelX = 99;
// The not-appraised mark stands higher than the slot's level: on its plate in the band above the
// icon and the slot tag, where its quality's colour reads on any frame.
constexpr float kNotEvaluatedY = 80;
constexpr float kBobHeight = 12;
constexpr float kBobSeconds = 0.8f;

void Place(const Ref<Text>& text, float x, float y) {
    Vec3 position = text->Node()->LocalPosition();
    position.x = x;
    position.y = y;
    text->Node()->SetLocalPosition(position);
}

}  // namespace

void EquipDressItem::Describe(Fields& fields) {
    fields("go", go);
}

void EquipDressItem::OnCreated() {
    if (!go) go = Node();
    quality = go->GetComponent<Image>();
    type = PartOf<Image>(go, "Type");
    icon = PartOf<Image>(go, "Icon");
    level = PartOf<Text>(go, "Text");
    // UpdateUI moves this one text between two places, so the height from the template is kept
    // here before the first move.
    if (level) levelY = level->Node()->LocalPosition().y;
    markPlate = go->Find("MarkPlate");
    redPoint = go->Find("RedPoint");
    if (redPoint) {
        redPointNew = redPoint->Find("new");
        redPointWear = redPoint->Find("New/Wear");
        redPointBest = redPoint->Find("New/Best");
        redPointUpgrade = redPoint->Find("Upgrade");
        redPointUnfit = redPoint->Find("New/Unfit");
    }
    Text_Fighting = PartOf<Text>(go, "Text_Fighting");
    _equipStars = PartOf<EquipStars>(go, "EquipStars");
    // The top of the bob is worked out once from the marker's resting height: a marker at 30
    // swings between 30 and 42.
    if (redPointUpgrade) {
        upgradeBob = tween::LocalMoveY(redPointUpgrade,
                                       redPointUpgrade->LocalPosition().y + kBobHeight, kBobSeconds)
                         .Eased(Ease::Linear)
                         .Yoyo();
    }
    guide = go->Find("Guide");
    if (guide) {
        // Taken before any bob has moved the bubble, since ResetGuideTween uses it as the height
        // to return to.
        guideY = guide->LocalPosition().y;
        guide->SetActive(false);
    }
    btnMask = PartOf<CButtonQel>(go, "BtnMask");
    if (btnMask) btnMask->onClick = Delegate<>(this, &EquipDressItem::OnClick);
}

bool EquipDressItem::IsWear() const {
    return data && data->Data() && Role_Module::IsWearEquip(data->Data()->sUniqueID, 0);
}

void EquipDressItem::UpdateUI() {
    if (!data || !data->Bean() || !data->Data()) return;
    const auto& bean = *data->Bean();
    if (quality) quality->SetSprite(CGameSpriteMgr::GetEquipBack(bean.iQuality));
    if (type) {
        // Positions 16 and 32 share the tag of 48, so a piece at 32 with quality 4 asks for
        // "tagicon48_4".
        const int slot = bean.iPosition == 16 || bean.iPosition == 32 ? 48 : bean.iPosition;
        type->SetSprite(CGameSpriteMgr::GetEquip("tagicon" + std::to_string(slot) + "_" +
                                                 std::to_string(bean.iQuality)));
    }
    if (icon) icon->SetSprite(CGameSpriteMgr::GetEquip(bean.iEquipIcon));
    const bool evaluated = data->Data()->bEvaluation;
    SetActive(markPlate, !evaluated);
    if (level) {
        // Both branches set words, colour and place, because the same text serves both states and
        // a cell drawn again for another piece would otherwise keep the former look.
        if (!evaluated) {
            level->SetText(CommonText(kNotEvaluatedText));
            level->SetColor(Equip_Module::GetQualityColor(bean.iQuality));
            Place(level, kNotEvaluatedX, kNotEvaluatedY);
        } else {
            // The level belongs to the slot and not to the piece, so an unworn piece counts as 0
            // and shows nothing, while a worn one in a slot of level 3 reads "+3".
            const int gridLevel = IsWear() ? Equip_Module::GetEquipGridLevel(bean.iPosition) : 0;
            level->SetText(gridLevel == 0 ? "" : "+" + std::to_string(gridLevel));
            level->SetColor(Color::White());
            Place(level, kLevelX, levelY);
        }
    }
    if (Text_Fighting) Text_Fighting->SetText(std::to_string(data->Attribute().EquipFighting()));
    if (_equipStars) _equipStars->initSelfWithEquipLevel(bean.iLevelLimit);
    UpdateRedPoint();
}

// The order of the tests is the order of importance. An unworn piece is first new, then unmarked
// while not appraised, then unfit for the profession, and gets the wear mark only if the hero's
// level allows it and the slot is empty. A worn piece can only get the upgrade mark.
void EquipDressItem::UpdateRedPoint() {
    RedPoint = RedPointType::eNone;
    if (data && data->Bean() && data->Data()) {
        const auto& record = *data->Data();
        const auto& bean = *data->Bean();
        if (!IsWear()) {
            if (record.bNew) {
                RedPoint = RedPointType::eNew;
            } else if (!record.bEvaluation) {
                RedPoint = RedPointType::eNone;
            } else if (Role_Module::IsEquipFit(bean.sProfession, 0) != 0) {
                RedPoint = RedPointType::eUnfit;
            } else if (Role_Module::CheckCanWearByLevel(bean.iLevelLimit, 0)) {
                RedPoint = Role_Module::IsWearEmpty(bean.iPosition, 0) ? RedPointType::eWear
                                                                       : RedPointType::eNone;
            }
        } else if (Equip_Module::CanUpgrade(data)) {
            RedPoint = RedPointType::eUpgrade;
        }
    }
    UpdateRedPointUI();
}

void EquipDressItem::UpdateRedPointUI() {
    if (redPoint) redPoint->SetActive(RedPoint != RedPointType::eNone);
    const std::pair<RedPointType, Ref<SceneObject>> markers[] = {
        {RedPointType::eNew, redPointNew},
        {RedPointType::eWear, redPointWear},
        {RedPointType::eUpgrade, redPointUpgrade},
        {RedPointType::eBest, redPointBest},
        {RedPointType::eUnfit, redPointUnfit}};
    // All markers go off before one goes on, so the marker of an earlier state cannot stay beside
    // the new one.
    for (const auto& [kind, marker] : markers) {
        if (marker) marker->SetActive(false);
    }
    for (const auto& [kind, marker] : markers) {
        if (kind != RedPoint || !marker) continue;
        marker->SetActive(true);
        if (kind == RedPointType::eNew) {
            if (const Ref<Text> text = PartOf<Text>(marker, "Text"))
                text->SetText(CommonText(kNewText));
        }
    }
}

// Clears the marker only; the rest of the drawing stays until the next UpdateUI.
void EquipDressItem::OnDespawn() {
    RedPoint = RedPointType::eNone;
    UpdateRedPointUI();
}

void EquipDressItem::OnLanguageChange() {
    if (const Ref<Text> text = guide ? PartOf<Text>(guide, "Text") : Ref<Text>{})
        text->SetText(CommonText(kGuideText));
}

void EquipDressItem::ResetGuideTween() {
    if (!guide) return;
    // The old bob has to end and the bubble go back to guideY first, because the new tween starts
    // from the current height: begun 6 above rest, it would swing between 6 and 12 instead of 0
    // and 12.
    guideBob.Kill();
    Vec3 rest = guide->LocalPosition();
    rest.y = guideY;
    guide->SetLocalPosition(rest);
    guideBob =
        tween::LocalMoveY(guide, guideY + kBobHeight, kBobSeconds).Eased(Ease::Linear).Yoyo();
}

void EquipDressItem::OnClick() {
    if (!data || !data->Data()) return;
    SoundManager::Instance().PlayUI(kClickSound);
    const std::string& uid = data->Data()->sUniqueID;
    // The id and the opener are written before ShowWindow, as the detail window takes them from
    // these static fields.
    EquipUICtrl::s_selectedEquipUID = uid;
    EquipDetail_Panel::opener = EquipDetail_Panel::Opener::eEquip;
    EquipDetail_Panel::ShowEquipUID = uid;
    App_Panel::ShowWindow(WindowID_EquipDetail);
    // Sent only while the piece is flagged new, so later taps on a piece already seen send
    // nothing.
    if (data->Data()->bNew) Equip_Module::SendResetStateReq({data});
}

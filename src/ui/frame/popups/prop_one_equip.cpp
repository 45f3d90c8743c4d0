/*
 * Draws one reward cell and reports clicks on it. The Init functions pair a kind with its payload
 * and pass them to Init, which stores them and redraws at once through OnInit. OnInit first undoes
 * with Reset what an earlier reward left, then fills the cell by kind from the config tables. A
 * cell can therefore be given new content again and again. Currencies and items may also get the
 * multiplied-reward badge, which depends on the state of the battle.
 */
#include "ui/frame/popups/prop_one_equip.h"

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/item_tables.h"
#include "config/facades/skill_tables.h"
#include "config/schema/equipment.h"
#include "config/schema/item.h"
#include "config/schema/skill.h"
#include "config/schema/tuning.h"
#include "core/game/game_sprite_mgr.h"
#include "core/util/common_function.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/game/frame_links.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_COMPONENT(PropOneEquip);

namespace {

constexpr int kReviveCurrency = 4;  // shows a caption in place of its icon
constexpr int kReviveText = 300032;
constexpr int kItemCurrencies[] = {100, 16};  // currencies drawn from the item atlas
// The size on a cell 150 wide. OnInit scales it by the real width, so a cell 75 wide gets an icon
// of 50 by 50.
constexpr Vec2 kCurrencyIconSize{100, 100};
constexpr int kGoldQuality = 5;
constexpr int kMultRewardRow = 310;  // of the global table: the rate in hundredths
constexpr float kDesignFontSize = 30;
constexpr float kDesignCellWidth = 150;

}  // namespace

void PropOneBase::Describe(Fields& fields) {
    fields("mButton", mButton)("Image_BG", Image_BG)("Image_Icon", Image_Icon);
    fields("Text_Value", Text_Value)("Text_Content", Text_Content)("Image_Type", Image_Type);
    fields("mTypeIcon", mTypeIcon)("Image_QualityGold", Image_QualityGold);
    fields("txtMultReward", txtMultReward);
}

void PropOneBase::OnCreated() {
    mButton->onClick = Delegate<>(this, &PropOneBase::OnClick);
    // Null when the button's own object has no text, hence the test in SetButtonEnable.
    Text_Button = mButton->Node()->GetComponent<Text>();
    // Comes last, so that a subclass starts with the button already wired.
    OnAwake();
}

void PropOneBase::SetButtonEnable(bool value) {
    mButton->SetEnabled(value);
    if (Text_Button) Text_Button->SetEnabled(value);
}

void PropOneBase::OnClick() {
    // Listeners hear of the click before the subclass's own hook runs. For PropOneEquip the
    // content is the whole ModuleData, kind included.
    OnClickEvent(this, Content());
    OnClicked();
}

void PropOneEquip::OnAwake() {
    // Must be read before the first currency is drawn, because that resizes the icon. Items and
    // equipment set the icon back to this size.
    ImageSize = UiRect::Of(Image_Icon->Node())->SizeDelta();
    _equipStars = Node()->Find("child/fg/EquipStars");
}

void PropOneEquip::Init(ModuleData value) {
    data = std::move(value);
    // Lets OnInit tell a cell that was never filled from one holding default data.
    hasData = true;
    OnInit();
}

void PropOneEquip::InitCurrency(int id, int64_t count) {
    // The kind and the payload type have to agree: OnInit asks for the payload by the type that
    // belongs to the kind. Item, equipment and skill payloads have the same fields but are
    // distinct types, so one does not pass for another.
    Init({PropType::eCurrency, CurrencyData{id, count}});
}
void PropOneEquip::InitItem(int id, int count) {
    Init({PropType::eItem, ItemData{id, count}});
}
void PropOneEquip::InitEquip(int id, int count) {
    Init({PropType::eEquip, EquipData{id, count}});
}
void PropOneEquip::InitSkill(int id, int count) {
    Init({PropType::eSkill, SkillData{id, count}});
}
void PropOneEquip::InitBuff(const cfg::TBuff_alone& buffCfg) {
    Init({PropType::eBuff, buffCfg});
}

// A drop of another kind leaves the cell as it was.
void PropOneEquip::InitProp(const CDT_Drop_Drop::DropData& drop) {
    if (drop.type == PropType::eEquip) InitEquip(drop.id, drop.count);
    if (drop.type == PropType::eCurrency) InitCurrency(drop.id, drop.count);
}

Vec3 PropOneEquip::GetMiddlePosition() const {
    return Image_BG->Node()->Position();
}

void PropOneEquip::Reset() {
    // Keeps the count's font in proportion to the cell: a width of 75 gives 75 * 30 / 150 = 15,
    // and the integer halving below makes the smallest size 7.
    const int size =
        static_cast<int>(UiRect::Of(Node())->SizeDelta().x * kDesignFontSize / kDesignCellWidth);
    TextStyle style = Text_Value->Style();
    style.size = static_cast<float>(size);
    style.bestFit = true;
    style.minSize = static_cast<float>(size / 2);
    Text_Value->SetStyle(style);

    Text_Content->SetText("");
    Image_Icon->SetEnabled(true);
    Image_BG->SetEnabled(true);
    // Only the equipment case turns the stars on again.
    if (_equipStars) _equipStars->SetActive(false);
    // Hides the badge together with its text. ShowMultReward brings it back for currencies and
    // items.
    txtMultReward->Node()->Parent()->SetActive(false);
}

void PropOneEquip::ShowNoType() {
    Image_Type->Node()->SetActive(false);
    Image_QualityGold->SetEnabled(false);
}

void PropOneEquip::OnInit() {
    if (!hasData) {
        logging::Error("pop one eqp:");
        return;
    }
    Reset();
    switch (data.type) {
        case PropType::eCurrency: {
            const auto* currency = data.data.If<CurrencyData>();
            if (!currency) return;
            ShowNoType();
            Text_Value->SetText(Times(currency->count));
            Image_BG->SetSprite(CGameSpriteMgr::GetEquip("BG001"));
            // Off until it is known that this currency has an icon; the revive currency returns
            // below with its caption alone.
            Image_Icon->SetEnabled(false);
            Text_Content->SetText("");
            // Called before the revive currency's return, so the badge is decided for that one
            // too.
            ShowMultReward(currency->id, "MultReward:");
            if (currency->id == kReviveCurrency) {
                Text_Content->SetText(CommonText(kReviveText));
                return;
            }
            Image_Icon->SetEnabled(true);
            // Ids 100 and 16 are looked up as items, while an id such as 1 is taken as a
            // WalletEnum value.
            if (std::ranges::count(kItemCurrencies, currency->id) > 0) {
                const Row<cfg::TItem> item = CDTMgr::Instance().DT_Item.GetItemByID(currency->id);
                Image_Icon->SetSprite(item ? CGameSpriteMgr::GetItemUI(item->sIcon) : nullptr);
            } else {
                Image_Icon->SetSprite(
                    CGameSpriteMgr::GetUICommonCurrency(static_cast<WalletEnum>(currency->id)));
            }
            // The currency's icon has the size it has on a cell of the design's width.
            UiRect::Of(Image_Icon->Node())
                ->SetSizeDelta(kCurrencyIconSize * UiRect::Of(Node())->SizeDelta().x /
                               kDesignCellWidth);
            break;
        }
        case PropType::eItem: {
            const auto* item = data.data.If<ItemData>();
            if (!item) return;
            Text_Value->SetText(Times(item->count));
            Image_BG->SetSprite(CGameSpriteMgr::GetEquip("BG001"));
            Image_Icon->SetEnabled(true);
            // The bag's own item of that id.
            const Row<cfg::TItem> row = CDTMgr::Instance().DT_Item.GetItemByID(item->id);
            // A missing row sets a null sprite, so the icon of the cell's earlier reward does not
            // stay.
            Image_Icon->SetSprite(row ? CGameSpriteMgr::GetItemUI(row->sIcon) : nullptr);
            UiRect::Of(Image_Icon->Node())->SetSizeDelta(ImageSize);
            ShowNoType();
            ShowMultReward(item->id, "MultReward OUT:");
            break;
        }
        case PropType::eEquip: {
            const auto* equip = data.data.If<EquipData>();
            if (!equip) return;
            const Row<cfg::TEquip> row = CDTMgr::Instance().DT_Equip.GetItemByID(equip->id);
            // Cleared before the row is checked, so an unknown id does not keep an earlier
            // reward's count.
            Text_Value->SetText("");
            if (!row) return;
            // Quality 3 gives "BG003". The sprite name follows the table's number directly, so a
            // new quality needs a sprite of that name.
            Image_BG->SetSprite(CGameSpriteMgr::GetEquip("BG00" + std::to_string(row->iQuality)));
            Image_Icon->SetEnabled(true);
            Image_Icon->SetSprite(CGameSpriteMgr::GetEquip(row->iEquipIcon));
            UiRect::Of(Image_Icon->Node())->SetSizeDelta(ImageSize);
            // ShowNoType is not used here because the gold frame depends on the quality.
            Image_Type->Node()->SetActive(false);
            if (mTypeIcon) mTypeIcon->Node()->SetActive(false);
            Image_QualityGold->SetEnabled(row->iQuality == kGoldQuality);
            _equipStars->SetActive(true);
            frame_links::ShowEquipStars(_equipStars, row->iLevelLimit);
            break;
        }
        case PropType::eSkill: {
            const auto* skill = data.data.If<SkillData>();
            if (!skill) return;
            Text_Value->SetText(Times(skill->count));
            const Row<cfg::TSkill_skill> row =
                CDTMgr::Instance().DT_Skill_Skill.GetItemByID(skill->id);
            if (!row) return;
            Image_BG->SetSprite(
                CGameSpriteMgr::GetSkillIconBg(static_cast<SkillIconType>(row->iSkillType)));
            Image_Icon->SetEnabled(true);
            Image_Icon->SetSprite(CGameSpriteMgr::GetSkillIcon(row->iSkillIcon));
            ShowNoType();
            break;
        }
        case PropType::eBuff: {
            // The payload is the config row itself, so no table lookup is needed.
            const auto* buff = data.data.If<cfg::TBuff_alone>();
            if (!buff) return;
            Text_Value->SetText("");
            Image_BG->SetSprite(CGameSpriteMgr::GetEquip("BG001"));
            Image_Icon->SetEnabled(true);
            Image_Icon->SetSprite(CGameSpriteMgr::GetSkillIcon(buff->sBuffIcon));
            ShowNoType();
            break;
        }
    }
}

// The badge needs three things: a chapter battle, an id in multRewardShowIdList and the battle's
// shown flag. The tag only marks the log line of a refusal, to tell the currency call from the
// item call.
void PropOneEquip::ShowMultReward(int id, std::string_view tag) {
    const frame_links::MultReward battle = frame_links::BattleMultReward();
    const bool chapter = battle.chapter;
    // The text's parent is switched, so the badge's picture and text appear and vanish together.
    const Ref<SceneObject> badge = txtMultReward->Node()->Parent();
    if (!chapter || std::ranges::count(multRewardShowIdList, id) == 0) {
        logging::Info("{}{}:{}", tag, ToText(chapter), id);
        badge->SetActive(false);
        return;
    }
    const bool shown = battle.shown;
    logging::Info("MultReward IN:{}:{}:{}", ToText(chapter), id, ToText(shown));
    badge->SetActive(shown);
    if (!shown) return;
    const Row<cfg::TGlobal> rate =
        DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, kMultRewardRow);
    // The rate is text in hundredths, and the integer division drops the rest: "200" gives 2, and
    // "250" gives 2 as well. Without the row or a readable number the text stays as it was.
    if (const std::optional<int> hundredths = rate ? parse::TryInt(rate->sParam1) : std::nullopt)
        txtMultReward->SetText(Times(*hundredths / 100));
}

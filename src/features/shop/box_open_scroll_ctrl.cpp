/*
 * Shows what a chest opening gave, either as a running reel of gear pictures or as a list that
 * fills piece by piece. The reel recycles a fixed set of pages: as the strip slides left, the
 * front page goes to the rear under the next number, and the page numbered WINNING_ITEM_NO gets
 * the won picture. Launch drives this with one tween sequence whose updates call OnReelUpdate and
 * whose end resets the strip before the finish callback runs. m_winningItemID must be set before
 * the winning page gets its picture. Init makes the glow effects once; a single opening shows them
 * directly, and the list copies them.
 */
#include "features/shop/box_open_scroll_ctrl.h"

#include <algorithm>
#include <cmath>

#include "assets/helpers/particle_system_extensions.h"
#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "config/cdt_mgr.h"
#include "config/facades/equipment_tables.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/util/game_common_funs.h"
#include "engine/scene/fields.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/equip/equip_module.h"
#include "features/main/player_module.h"
#include "ui/widgets/common/view_parts.h"

REGISTER_COMPONENT(BoxOpenScrollCtrl);

using namespace GameClient;
using namespace view_parts;

namespace {

constexpr const char* kEffectPath = "effect/ui/Shopping_effect/{0}";
constexpr float kPageScale = 2.2f;
constexpr Vec3 kHighlightScale{2, 2, 1};
constexpr float kHighlightSeconds = 0.2f, kEndPause = 0.5f;
constexpr float kTenEffectScale = 0.3f, kTenItemSeconds = 0.3f;
constexpr int kTenEffectFromQuality = 4;

// Quality 4 gives "BG004_Eff", which serves both as the key in m_effectGameObjs and as the last
// part of the asset path.
std::string EffectName(int quality) {
    return "BG00" + std::to_string(quality) + "_Eff";
}

Row<cfg::TEquip> EquipRow(int id) {
    return CDTMgr::Instance().DT_Equip.GetItemByID(id);
}

}  // namespace

// --- A page ---

void BoxOpenScrollPanel::Init() {
    m_imgPanel = m_obj ? m_obj->Require<Image>("Img") : Ref<Image>{};
    maxScale = kPageScale;
}

float BoxOpenScrollPanel::PosX() const {
    // The strip moves inside the visible area, and the pages inside the strip.
    return m_obj->LocalPosition().x + m_obj->Parent()->LocalPosition().x;
}

// The scale falls in a straight line from maxScale in the middle to 1 at resize_Distance on either
// side. With maxScale 2.2 and a distance of 500, a page at 250 or -250 gets 2.2 - 250 * 1.2 / 500
// = 1.6. Pages further out keep the scale they had, and a distance of 0 returns before the
// division.
void BoxOpenScrollPanel::Update() {
    const float d = PosX() - centerArea_PosX;
    if (std::abs(d) >= resize_Distance) return;
    float scale = d > 0 ? maxScale + d * (1 - maxScale) / resize_Distance
                        : maxScale + d * (maxScale - 1) / resize_Distance;
    // With maxScale above 1 the formula stays above 1 within the range, rounding aside, so this
    // mainly catches a maxScale set too low.
    if (scale < 1) {
        logging::Error("scale={}", scale);
        scale = 1;
    }
    m_obj->SetLocalScale({scale, scale, 1});
}

// --- The reel ---

void BoxOpenScrollCtrl::Describe(Fields& fields) {
    fields("WINNING_ITEM_NO", WINNING_ITEM_NO)("offset", offset)("panel_Width", panel_Width);
    fields("scroll_Time", scroll_Time)("PANEL_MAX_COUNT", PANEL_MAX_COUNT);
    fields("PANEL_COUNT_SAMETIME", PANEL_COUNT_SAMETIME)("centerArea", centerArea);
    fields("visibleArea", visibleArea)("ParentOfPanels", ParentOfPanels)("PanelPool", PanelPool);
    fields("transBaseEff", transBaseEff)("transExEff", transExEff)("winningBG", winningBG);
    fields("TenListRoot", TenListRoot)("TenItemContent", TenItemContent)("TenItemTmp", TenItemTmp);
}

void BoxOpenScrollCtrl::InitEquipIdCollection() {
    equipIdCollection.clear();
    // Integer division rounds the level down to its ten: 37 gives 30, while 7 gives 0 and falls
    // back to 1. Rows that share an icon add it once.
    int bracket = Player_Module::GetModule().nLevel() / 10 * 10;
    if (bracket == 0) bracket = 1;
    for (const auto& row : CDTMgr::Instance().DT_Equip.GetAllItems()) {
        if (row->iLevelLimit == bracket &&
            std::ranges::find(equipIdCollection, row->iEquipIcon) == equipIdCollection.end())
            equipIdCollection.push_back(row->iEquipIcon);
    }
}

float BoxOpenScrollCtrl::StartX() const {
    // The strip's left end at the visible area's right edge.
    return ParentOfPanels->Width() * 0.5f + visibleArea->Width() * 0.5f;
}

void BoxOpenScrollCtrl::Init() {
    m_linkedList.clear();
    panelPool_Queue.clear();
    centerArea->Node()->SetLocalPosition({});
    panelSize = {panel_Width, centerArea->Height()};
    resizeDistance = visibleArea->Width() / 2;
    // The width has to be set before StartX and InsertPanelAtRear run, since both measure from the
    // strip's ends.
    ParentOfPanels->SetSize({panelSize.x * static_cast<float>(PANEL_MAX_COUNT), panelSize.y});
    ParentOfPanels->Node()->SetActive(false);
    PANEL_NO = 0;
    m_ScrollVector = 1;
    ParentOfPanels->Node()->SetLocalPosition({StartX(), 0, 0});

    for (int quality = 1; quality <= 6; ++quality) m_effectGameObjs[EffectName(quality)] = {};
    m_effectGameObjs["Get_up"] = {};
    m_effectGameObjs["Get_up_S"] = {};
    for (auto& [name, effect] : m_effectGameObjs) {
        const std::string path = Format(kEffectPath, name);
        // An effect that does not load keeps its null entry, which ShowEffect and TenOpensList
        // test before use.
        if (const Ptr<SceneObject> prefab = ResourceManager::Load<SceneObject>(path))
            effect = prefab->Instantiate(PanelPool);
    }
    for (int i = 1; i <= PANEL_COUNT_SAMETIME; ++i) {
        const Ref<SceneObject> object = ParentOfPanels->Node()->Find("Panel" + std::to_string(i));
        if (!object) continue;
        auto page = std::make_shared<BoxOpenScrollPanel>();
        page->SetObj(object);
        InsertPanelAtRear(page, PANEL_NO++);
    }
    bIsInited = true;
}

// The first page's centre lies half a page in from the strip's left end, and each later one lies a
// page width after the last. Recycled pages therefore keep an even spacing, even beyond the
// strip's nominal width, and Launch relies on that to work out where the winning page will be.
void BoxOpenScrollCtrl::InsertPanelAtRear(const std::shared_ptr<BoxOpenScrollPanel>& page, int no) {
    const Ref<SceneObject>& object = page->Obj();
    object->SetParent(ParentOfPanels->Node());
    float x = -ParentOfPanels->Width() * 0.5f + panelSize.x * 0.5f;
    if (!m_linkedList.empty()) {
        object->MoveToLast();
        x = m_linkedList.back()->Obj()->LocalPosition().x + panelSize.x;
    }
    object->SetLocalPosition({x, 0, 0});
    m_linkedList.push_back(page);
    page->OnInit(no);
    SetPanelImg(no, *page);
    page->centerArea_PosX = 0;
}

void BoxOpenScrollCtrl::SetPanelImg(int no, BoxOpenScrollPanel& page) {
    if (!page.ImgPanel()) return;
    int icon = 0;
    if (no == WINNING_ITEM_NO) {
        if (const auto row = EquipRow(m_winningItemID)) icon = row->iEquipIcon;
    } else {
        // The two draws form an icon number, for example 3 and 7 give 307.
        icon = CGameMgr::Random(1, 5) * 100 + CGameMgr::Random(1, 8);
    }
    page.ImgPanel()->SetSprite(CGameSpriteMgr::GetEquip(std::to_string(icon)));
}

void BoxOpenScrollCtrl::MoveFirstPanelToRear() {
    const std::shared_ptr<BoxOpenScrollPanel> first = m_linkedList.front();
    // Update does not touch pages outside the resize range, so the scale is put back by hand
    // before the page waits at the rear.
    first->Obj()->SetLocalScale({1, 1, 1});
    m_linkedList.pop_front();
    InsertPanelAtRear(first, PANEL_NO++);
}

// Runs on each update of the scroll tween. A page is recycled once its right edge plus offset has
// passed the visible area's left edge, at most one per call, and then the pages are rescaled for
// their new places.
void BoxOpenScrollCtrl::OnReelUpdate() {
    if (m_linkedList.empty()) return;
    const float left = -visibleArea->Width() * 0.5f;
    if (m_linkedList.front()->PosX() + panelSize.x * 0.5f + static_cast<float>(offset) < left)
        MoveFirstPanelToRear();
    for (const auto& page : m_linkedList) page->OnUpdate();
}

void BoxOpenScrollCtrl::ResetScrollPanel() {
    PANEL_NO = 0;
    m_bHasReset = true;
    if (!m_linkedList.empty()) {
        // Moves the row of pages back so that the front one is again the strip's first. With a
        // width of 1000, pages of 200 and the front at 900, the shift is -(900 + 500 - 100) =
        // -1300, which puts it at -400. The pages keep their order and are numbered again from 0.
        const float shift = -(m_linkedList.front()->Obj()->LocalPosition().x +
                              ParentOfPanels->Width() * 0.5f - panelSize.x * 0.5f);
        for (const auto& page : m_linkedList) {
            page->Obj()->SetLocalScale({1, 1, 1});
            page->SetNo(PANEL_NO);
            SetPanelImg(PANEL_NO, *page);
            const Vec3 at = page->Obj()->LocalPosition();
            page->Obj()->SetLocalPosition({at.x + shift, at.y, at.z});
            ++PANEL_NO;
        }
    }
    ParentOfPanels->Node()->SetLocalPosition({StartX(), 0, 0});
    ParentOfPanels->Node()->SetActive(false);
}

void BoxOpenScrollCtrl::Launch() {
    if (!bIsInited) Init();
    if (!m_bHasReset) ResetScrollPanel();
    const Ref<SceneObject> highlight = winningBG->Node();
    highlight->SetLocalScale({1, 1, 1});
    for (const auto& page : m_linkedList) {
        page->resize_Distance = resizeDistance;
        page->centerArea_PosX = 0;
    }
    winningBG->SetEnabled(true);
    ParentOfPanels->Node()->SetActive(true);
    const float x0 = ParentOfPanels->Node()->LocalPosition().x;
    const float pw = panelSize.x;
    // The strip starts with its left end at the visible area's right edge, so the winning page's
    // centre must travel half the visible width plus its own distance along the strip. With page
    // number 30, pages of 200 and a visible width of 1000, that is 6100 + 500 = 6600 to the left.
    const float to = x0 - (pw * static_cast<float>(WINNING_ITEM_NO + 1) - pw * 0.5f) -
                     visibleArea->Width() * 0.5f;
    // A sequence still running would go on moving the same strip alongside the new one.
    run.Kill();
    run =
        tween::Sequence()
            .Append(tween::LocalMoveX(ParentOfPanels->Node(), to, scroll_Time)
                        .Eased(Ease::InQuad)
                        .OnUpdate({this, &BoxOpenScrollCtrl::OnReelUpdate}))
            .Append(tween::Scale(highlight, kHighlightScale, kHighlightSeconds).Eased(Ease::InQuad))
            .Interval(kEndPause)
            .Call({this, [this] {
                       winningBG->SetEnabled(false);
                       ResetScrollPanel();
                       // The callback is taken out of the field before it is called, so it runs
                       // once and may set a new one or launch again. The strip is already back at
                       // its start by then.
                       if (const Delegate<> done = std::exchange(scrollFinish_Callback, {})) done();
                   }});
}

// Places the shared instances themselves, not copies, and remembers them for ResetEffect. The map
// is filled by Init, so before that nothing is shown.
void BoxOpenScrollCtrl::ShowEffect(int quality) {
    const auto place = [](const Ref<SceneObject>& effect, const Ref<SceneObject>& parent) {
        GameCommonFuns::SetParentNormal(effect, parent);
        effect->SetActive(true);
        return effect;
    };
    if (const auto found = m_effectGameObjs.find(EffectName(quality));
        found != m_effectGameObjs.end() && found->second)
        m_EffTemp = place(found->second, transBaseEff);
    const auto extra = m_effectGameObjs.find(quality == 6 ? "Get_up_S" : "Get_up");
    if (extra != m_effectGameObjs.end() && extra->second)
        m_exEffTemp = place(extra->second, transExEff);
}

// Only the parent changes: the instances live on in the pool, and ShowEffect can place them again.
void BoxOpenScrollCtrl::ResetEffect() {
    if (m_EffTemp) m_EffTemp->SetParent(PanelPool);
    if (m_exEffTemp) m_exEffTemp->SetParent(PanelPool);
}

void BoxOpenScrollCtrl::SetTenOpensData(const TOpenBoxRsp& rsp, bool tenOpens) {
    openBoxRsp = rsp;
    isTenOpens = tenOpens;
    SetActive(TenListRoot, tenOpens);
    SetActive(winningBG->Node(), !tenOpens);
    if (!tenOpens) return;
    // The glow of a single opening before does not stand behind the list.
    ResetEffect();
    StartRoutine(TenOpensList(rsp), "ten");
}

// The response is taken by value because the routine outlives the call that starts it, and a
// reference could dangle after the first wait.
Routine BoxOpenScrollCtrl::TenOpensList(TOpenBoxRsp rsp) {
    // An empty response leaves before the clearing, so the earlier list stays as it was.
    if (rsp.reptItemInfo.empty()) co_return;
    GameCommonFuns::DestroyChildren(TenItemContent);
    for (const TItemInfo& item : rsp.reptItemInfo) {
        const Ref<SceneObject> copy = TenItemTmp->Instantiate(TenItemContent);
        copy->SetActive(true);
        const auto row = EquipRow(item.iItemId);
        const std::string name = row ? row->sName : "";
        const Ref<SceneObject> node = copy->Require("Node");
        // A piece without a table row still gets its cell, with an empty name, quality 0, icon 0
        // and no glow.
        const int quality = row ? row->iQuality : 0;
        if (quality >= kTenEffectFromQuality) {
            const auto found = m_effectGameObjs.find(EffectName(quality));
            if (found != m_effectGameObjs.end() && found->second) {
                const Ref<SceneObject> effect = found->second->Instantiate(node);
                effect->SetActive(true);
                effect->MoveToFirst();
                effect->SetLocalPosition({});
                ParticleSystemExtensions::ScaleParticleSystem(effect, kTenEffectScale);
            }
        }
        SetActive(node, true);
        if (const auto icon = PartOf<Image>(node, "Icon"))
            icon->SetSprite(CGameSpriteMgr::GetEquip(std::to_string(row ? row->iEquipIcon : 0)));
        if (const auto label = PartOf<Text>(node, "Name")) {
            label->SetText(name);
            label->SetColor(Color(1, 1, 1, 1));
            label->SetColor(Equip_Module::GetQualityColor(quality));
        }
        const Tween grow =
            tween::Scale(node, Vec3{1, 1, 1}, kTenItemSeconds).Eased(Ease::InOutBack);
        // Waiting for the growth here is what makes the pieces appear in turn: ten of them take
        // about 3 seconds at 0.3 each.
        co_await grow;
    }
    co_await NextFrame();
}

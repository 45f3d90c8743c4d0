/*
 * Runs the parts of one room object: door colliders, floor number, icons, goods and the gate with
 * its sill. Init shuts the door and sets everything for the room and the one after it, which is
 * needed each time because room objects are used again for other rooms. OpenDoor switches the
 * colliders and then, through OnOpenDoor, hands the gate the state and bossIsNext, from which the
 * gate picks its sill. Parts are looked up once in OnCreated, and later uses test whether they
 * were found.
 */
#include "battle/session/rooms/create_room_control.h"

#include "assets/resource_manager.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/session/session_links.h"
#include "config/cdt_mgr.h"
#include "config/facades/stage_tables.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/util/game_common_funs.h"
#include "engine/render/effects/sprite_renderer.h"
#include "engine/ui/text/world_text.h"

REGISTER_COMPONENT(CreateRoomControl);
REGISTER_COMPONENT(CreateRoomGateCtrl);

namespace {

constexpr int kFloorNumberOrder = 990;  // above the hero
constexpr int kWaterStyle = 3;
constexpr char kSills[] = "Resource/map/DoorsillEffect/doorsill_effect_";
constexpr char kBossSill[] = "doorsill_effect_boss";

}  // namespace

// ---- The room's control ---------------------------------------------------------------------

void CreateRoomControlBase::OnCreated() {
    if (const Ref<SceneObject> colliders = Node()->Find("Collider")) {
        Collider_Door = colliders->Find("door");
        Collider_Up = colliders->Find("up");
        Collider_UpSide = colliders->Find("upside");
    }
    // Hidden texts are included, because the plaque or its number may be switched off when the
    // object is made.
    texts_layer = Node()->GetComponentsInChildren<WorldText>(Search::IncludeInactive);
    for (size_t i = 0; i < texts_layer.size(); ++i) {
        texts_layer[i]->SetSortingLayer("Player");
        // Each text gets an order of its own, 990, 991 and so on, so texts that overlap are drawn
        // in a fixed sequence.
        texts_layer[i]->sortingOrder = kFloorNumberOrder + static_cast<int>(i);
    }
    plaque = Node()->Find("WallUp/Layer/Plaque");
    farWall = Node()->Find("WallUp");
}

// Takes x from the wall and the height from the room itself. A wall at z 9 gives z 8.4, and a room
// without a wall gives no value.
std::optional<Vec3> CreateRoomControlBase::FarWallFoot() const {
    if (!farWall) return std::nullopt;
    // The wall stands this far behind the floor's last row.
    constexpr float kWallBehindFloor = 0.6f;
    const Vec3 wall = farWall->Position();
    return Vec3(wall.x, Node()->Position().y, wall.z - kWallBehindFloor);
}

void CreateRoomControlBase::Describe(Fields& fields) {
    fields("randomheight", randomheight);
}

// With randomheight 10 and cloudb 3, a draw of -1 or less, or of 7 or more, is accepted. With
// randomheight 1 and cloudb 0 none can be, and the limit of 100 tries keeps the loop from running
// forever.
float CreateRoomControlBase::RandomCloudY(float cloudb) const {
    constexpr float kCloudsApart = 4;
    // A range too small to keep them apart gives what it can.
    for (int tries = 0; tries < 100; ++tries) {
        const float clouda = CGameMgr::Random(-randomheight, randomheight);
        if (std::abs(clouda - cloudb) >= kCloudsApart) return clouda;
    }
    return CGameMgr::Random(-randomheight, randomheight);
}

void CreateRoomControlBase::OpenDoor(bool open) {
    Collider_OpenDoor(open);
    OnOpenDoor(open);
}

// The up collider is on only while the door is shut, the other two only while it is open, so the
// sets must change together.
void CreateRoomControlBase::Collider_OpenDoor(bool open) {
    if (Collider_Door) Collider_Door->SetActive(open);
    if (Collider_Up) Collider_Up->SetActive(!open);
    if (Collider_UpSide) Collider_UpSide->SetActive(open);
}

void CreateRoomControlBase::SetText(const std::string& value) {
    for (const Ref<WorldText>& text : texts_layer) {
        if (text) text->SetText(value);
    }
    // A room with no number to show (the first room, the tutorial's) shows no blank stone either.
    if (plaque) plaque->SetActive(!value.empty());
}

// Made on first request and then kept in the slot, so later requests get the same parent.
Ref<SceneObject> CreateRoomControlBase::MadeChild(Ref<SceneObject>& slot, const char* name) {
    if (!slot) slot = SceneObject::Create(name, Node());
    return slot;
}

// Destroys what hangs under the two parents but keeps the parents for the object's next use. A
// slot not filled yet is skipped.
void CreateRoomControlBase::Clear() {
    for (const Ref<SceneObject>& parent : {goodsParent, goodsDropParent}) {
        if (!parent) continue;
        for (const Ptr<SceneObject>& child : parent->Children()) child->Destroy();
    }
}

void CreateRoomControl::OnCreated() {
    CreateRoomControlBase::OnCreated();
    layerObj = Node()->Find("WallUp/Layer/Map_LayerIcon");
    bossObj = Node()->Find("WallUp/Layer/BossParent");
    if (const Ref<SceneObject> gate = Node()->Find("WallUp/gate"))
        mGateCtrl = gate->GetComponent<CreateRoomGateCtrl>();
}

void CreateRoomControl::Init(const CRoomInfo& room, const CRoomInfo* nextroom) {
    // The gate still sees the next room of this object's last use: it chooses its sill again
    // when the door opens.
    Collider_OpenDoor(false);
    OnOpenDoor(false);
    session_links::GuideBattleNext();
    bossIsNext = nextroom && nextroom->IsBossRoom();
    // Room 0, where a battle starts, has no number: neither the chapter's nor the tutorial's.
    SetText(room.RoomID > 0 ? std::to_string(room.RoomID) : std::string());
    ExcuteLayer(room, nextroom);
    OnInitStage();
}

// If room 10 is the last and a boss, rooms 1 to 8 show the level icon, room 9 the boss icon and
// room 10 the level icon again. Room 0 shows the boss icon or none.
void CreateRoomControl::ExcuteLayer(const CRoomInfo& room, const CRoomInfo* nextroom) {
    const bool level = nextroom ? !nextroom->IsBossRoom() && room.RoomID != 0 : room.RoomID > 0;
    if (layerObj) layerObj->SetActive(level);
    if (bossObj) bossObj->SetActive(nextroom && nextroom->IsBossRoom());
}

void CreateRoomControl::OnInitStage() {
    if (CDTMgr::Instance().DT_Stage_Level_StageChapter.GetStyleID() != kWaterStyle) return;
    // Set on each Init, since the same object may serve a stage in liquid and later a dry one.
    if (const Ref<SceneObject> dry = Node()->Find("WallUp/nowater"))
        dry->SetActive(!CGameBattleMgr::Instance().MapMgr().IsStageInLiquid());
}

void CreateRoomControl::LayerShow(bool show) {
    if (layerObj) layerObj->SetActive(show);
    if (bossObj) bossObj->SetActive(false);
}

void CreateRoomControl::OnOpenDoor(bool open) {
    m_bOpenDoor = open;
    // Told only of an opening, because Init also comes through here to shut the door.
    if (open) session_links::GuideDoorOpened();
    if (mGateCtrl) mGateCtrl->OpenDoor(open, bossIsNext);
}

// ---- The gate -------------------------------------------------------------------------------

void CreateRoomGateCtrl::Describe(Fields& fields) {
    fields("gata1", gata1);
}

// The kind is read from the object's name, so a sill must keep its prefab's name. No sill counts
// as not a boss sill.
bool CreateRoomGateCtrl::IsBossEffect() const {
    return effect && effect->Name().find(kBossSill) != std::string::npos;
}

// If loading fails or there is no gate sprite, `effect` keeps its former value. A new sill starts
// hidden, and OpenDoor decides at its end whether it shows.
void CreateRoomGateCtrl::MakeSill(const std::string& path) {
    const Ptr<SceneObject> source = ResourceManager::Load<SceneObject>(path);
    if (!source || !gata1) return;
    // The sill it replaces is left as it is, hidden or shown.
    effect = source->Instantiate(gata1->Node());
    GameCommonFuns::SetParentNormal(effect, gata1->Node());
    effect->SetActive(false);
}

void CreateRoomGateCtrl::OpenDoor(bool value, bool bBoss) {
    GameBattleData& data = CGameBattleMgr::Instance().BattleData();
    const auto chapterRow = [] {
        // In chapter 103 the sill path ends in 103, or in boss_103 before a boss. Without a
        // current row the number is simply left out.
        const auto row = CDTMgr::Instance().DT_Stage_Level_StageChapter.GetCurrentStageLevel();
        return row ? std::to_string(row->iID) : std::string();
    };
    // Makes a plain sill when there is none yet, or when a boss sill is left from an earlier use
    // and no boss follows.
    if ((!effect && gata1) || (!bBoss && IsBossEffect())) {
        std::string path;
        switch (data.GetMode()) {
            case EBattleModeType::eChapter: path = kSills + chapterRow(); break;
            case EBattleModeType::eReward_Gold: path = std::string(kSills) + "102"; break;
            case EBattleModeType::eReward_Dust: path = std::string(kSills) + "104"; break;
            case EBattleModeType::eReward_Chief: path = std::string(kSills) + "boss_106"; break;
            default: path = kSills; break;
        }
        MakeSill(path + ".prefab");
    }
    // May follow the step above in the same call: a first use before a boss makes the plain sill
    // and then replaces it. In the chief mode the first step already gives a boss sill, so this
    // one is skipped.
    if (bBoss && !IsBossEffect()) {
        const std::string boss = data.IsRewardChief() ? "106"
                                 : data.IsChapter()   ? chapterRow()
                                                      : std::string();
        MakeSill(std::string(kSills) + "boss_" + boss + ".prefab");
    }
    if (gata1) {
        gata1->sprite = CGameSpriteMgr::GetMap(value ? "gateopen" : "gateclose");
    }
    // The sill shows only while the gate is open, so one made by a closing call stays hidden until
    // then.
    if (effect) effect->SetActive(value);
}

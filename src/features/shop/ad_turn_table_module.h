#pragma once

#include <optional>
#include <vector>

#include "config/row.h"
#include "config/schema/shop.h"
#include "net/protocol/advert.h"
#include "net/protocol/session.h"
#include "ui/frame/mvc/module.h"

/// The advert prize wheel: the server's pool and draws of the day, and the cooldown between
/// spins, which outlasts a restart.
class MainUIAdTurnTableProxy final : public FeatureModule<MainUIAdTurnTableProxy> {
public:
    struct Award {
        explicit Award(Row<cfg::TAdvertising_table> data) : data(std::move(data)) {}
        Row<cfg::TAdvertising_table> data;
    };

    struct ModuleData {
        int mCurPoolId = -1;
        int mNextPoolId = -1;
        int mAwardId = -1;
        int mDrawCount = 0;
        int64_t mCrossDayTime = 0;
        std::optional<std::vector<GameClient::TItemInfo>> reptItemInfo;
    };

    static constexpr const char* kCoolingKey = "End_CoolingTime";

    ModuleData& GetModuleData() { return moduleData; }

    static void SendTGGZPPanelReq();
    static void SendTGGZPReq();

    int GetLeftDrawCount() const;
    /// Seconds to the next day change: it counts down to it, and up again after it.
    static int64_t NextRefreshTime();
    static int GetAwardItemTypeById(int id) { return AwardPart(id, 0); }
    static int GetAwardItemIdById(int id) { return AwardPart(id, 1); }
    static int GetAwardItemNumById(int id) { return AwardPart(id, 2); }
    int GetCurPoolId() const { return moduleData.mCurPoolId; }
    int GetNextPoolId() const { return moduleData.mNextPoolId; }
    int GetAwardId() const { return moduleData.mAwardId; }
    int GetDrawCount() const { return moduleData.mDrawCount; }
    int64_t GetCrossDayTime() const { return moduleData.mCrossDayTime; }
    const std::optional<std::vector<GameClient::TItemInfo>>& GetItemInfos() const {
        return moduleData.reptItemInfo;
    }
    std::vector<Award> GetCurAwardPool() const { return PoolOf(moduleData.mCurPoolId); }
    std::vector<Award> GetNextAwardPool() const { return PoolOf(moduleData.mNextPoolId); }

    /// Reads the cooldown that a stored mark leaves running.
    void InitLocalCooling();
    void TryStartCoolingTimer();
    void TryStopCoolingTimer();
    /// Ends the cooldown once it has run its length.
    void UpdateRedPointState();

    void GGZPRsp(const GameClient::TGGZPRsp& rsp);
    void GGZPPanelRsp(const GameClient::TGGZPPanelRsp& rsp);
    void OnKickOut(const GameClient::TKickOutNotify& notify);

    bool IsCooling = false;
    int TotalCoolingTime = 0;
    bool isCoolingStateInit = false;
    int64_t EndCoolingTime = 0;

private:
    void OnCreate() override;
    static int AwardPart(int id, size_t part);
    static std::vector<Award> PoolOf(int poolId);

    ModuleData moduleData;
    bool timing = false;
};

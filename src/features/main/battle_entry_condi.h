#pragma once

#include <memory>
#include <string>
#include <vector>

/// What a chapter asks of the player before it may be started, parsed from its row's entrance cell
/// ("type|parameter").
class BattleEntryCondiBase {
public:
    virtual ~BattleEntryCondiBase() = default;
    void SetParam(std::string value) { param = std::move(value); }
    virtual std::string GetCondiStr() const = 0;
    virtual bool CondiJudge() const = 0;
    /// One line for a tip.
    virtual std::string GetTipStr() const = 0;

protected:
    std::string param;
};

/// A least player level.
class BattleEntryCondiLevel final : public BattleEntryCondiBase {
public:
    std::string GetCondiStr() const override;
    bool CondiJudge() const override;
    std::string GetTipStr() const override;
};

namespace LevelCondiMgr {

/// Null unless there are exactly two parts, both integers, and the first is a known type.
std::unique_ptr<BattleEntryCondiBase> ParseCondi(const std::vector<std::string>& parts);

}  // namespace LevelCondiMgr

#pragma once

#include <memory>
#include <string>
#include <vector>

/// How a hero that is not owned is obtained: a way, once its condition is met.
class RoleWay {
public:
    virtual ~RoleWay() = default;
    virtual std::string GetWayStr() const = 0;
    virtual void DoWayAction(int roleID) = 0;
};

class RoleCondi {
public:
    virtual ~RoleCondi() = default;
    virtual std::string GetCondiStr() = 0;
    virtual std::string GetTipStr() = 0;
    virtual void SetRoleID(int id) = 0;
};

class RoleCondiBase : public RoleCondi {
public:
    void SetParam(std::string value) { param = std::move(value); }
    void SetWay(std::unique_ptr<RoleWay> value) { way = std::move(value); }
    RoleWay& GetWay() const { return *way; }
    void SetRoleID(int id) override { roleId = id; }
    /// The condition, and how the hero then comes.
    std::string GetTipStr() override { return GetCondiStr() + way->GetWayStr(); }
    virtual bool CondiJudge() = 0;

protected:
    int roleId = 0;
    std::string param;  // the rule's third part, as written
    std::unique_ptr<RoleWay> way;
};

class RoleCondiComingSoon final : public RoleCondiBase {
public:
    std::string GetCondiStr() override;
    bool CondiJudge() override { return false; }
};

/// The player's level.
class RoleCondiLevel final : public RoleCondiBase {
public:
    std::string GetCondiStr() override;
    bool CondiJudge() override;
};

/// A room of a chapter reached: the parameter is chapter * 1000 + room.
class RoleCondiRoom final : public RoleCondiBase {
public:
    std::string GetCondiStr() override;
    bool CondiJudge() override;

    int stageId = 0;
    int layerId = 0;

private:
    void ReadParam();
};

/// Given by the sign-in: met once the server knows the hero.
class RoleCondiSignIn final : public RoleCondiBase {
public:
    std::string GetCondiStr() override;
    bool CondiJudge() override;
};

class RoleWayGet final : public RoleWay {
public:
    std::string GetWayStr() const override;
    void DoWayAction(int roleID) override;
};

class RoleWayBuy final : public RoleWay {
public:
    std::string GetWayStr() const override;
    void DoWayAction(int roleID) override;
};

class RoleWayComingSoon final : public RoleWay {
public:
    std::string GetWayStr() const override { return " "; }
    void DoWayAction(int) override {}
};

class RoleCondiMgr {
public:
    /// The rule of a hero's `sCondi` cell, split at '|': way id, condition id, parameter. Null
    /// unless it has three parts with ids that the tables know.
    static std::unique_ptr<RoleCondiBase> ParseCondi(int roleID,
                                                     const std::vector<std::string>& condiStr);
};

#pragma once

#include <vector>

#include "battle/ai/move/move_base.h"

/// Walks round and round the stone block that it touches, along the free cells that border it.
class AIBehavior_aroundTarget : public AIBehavior_move {
public:
    enum class NodeType { eInvalid = 0, eTarget = 1, ePath = 2 };
    enum class RoundType { eCountClockWise = 0, eClockWise = 1 };

    struct Node {
        NodeType type = NodeType::eInvalid;
        int x = 0;
        int y = 0;
        bool operator==(const Node& other) const { return x == other.x && y == other.y; }
    };

    using AIBehavior_move::AIBehavior_move;

    const std::vector<Node>& Targets() const { return targets; }
    const std::vector<Node>& Path() const { return path; }
    /// The way round the block.
    virtual RoundType MoveRoundType() const { return RoundType::eClockWise; }

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void EndRun() override { EndWalk(); }

private:
    void FindNearestTarget();
    bool isNextToWall(const Node& node) const;
    void findNeighbors(Node start);
    void setNodeType(Node& node) const;
    void addToLst(const Node& node, std::vector<Node>& search);
    void makeCircularPath();

    std::vector<Node> targets;
    std::vector<Node> path;
    bool targetNextToWall = false;
    int pathIndex = 0;
    int NumFindDir = 8;
    float dirOffset = 45;  // degrees between two headings that it tries
};

/// Keeps choosing spots far from the hero and walks to them in turn.
class AIBehavior_awayHero : public AIBehavior_move {
public:
    using AIBehavior_move::AIBehavior_move;

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void EndRun() override { EndWalk(); }

private:
    void RandomDstPos(int range);

    float AwayFromHeroUnits = 6;
    Vec3 dstPos;
    int MaxRandomCount = 100;
};

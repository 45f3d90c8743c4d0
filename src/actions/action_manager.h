#pragma once

#include <memory>
#include <vector>

#include "actions/action.h"
#include "actions/scheduler.h"
#include "base/ordered_map.h"

namespace ZiDadiva {

/// Owns the running actions of all nodes, keeps those nodes alive, and steps them. An action may
/// add and remove actions, itself too, from inside its step.
class CCActionManager : public ICCSelectorProtocol {
public:
    /// Starts the action at once. `paused` counts only for a node that has no actions yet.
    void AddAction(const Ptr<CCAction>& action, const Ref<CCNode>& target, bool paused);

    // Removing does not stop an action, and removing what is not there is harmless.
    void RemoveAction(const Ptr<CCAction>& action);
    void RemoveActionByTag(int tag, const CCNode* target);
    void RemoveAllActionsFromTarget(const CCNode* target);
    void RemoveAllActions();

    Ptr<CCAction> GetActionByTag(int tag, const CCNode* target) const;
    int NumberOfRunningActionsInTarget(const CCNode* target) const;

    void PauseTarget(const CCNode* target) { SetPaused(target, true); }
    void ResumeTarget(const CCNode* target) { SetPaused(target, false); }
    /// Returns the nodes that were not paused before.
    std::vector<Ref<CCNode>> PauseAllRunningActions();
    void ResumeTargets(const std::vector<Ref<CCNode>>& targets);

    /// What an action throws ends the pass.
    void Update(float dt) override;

private:
    struct HashElement {
        Ptr<CCNode> Target;
        bool Paused = false;
        std::vector<Ptr<CCAction>> Actions;
        int ActionIndex = 0;          // of the action being stepped
        Ptr<CCAction> CurrentAction;  // emptied when that action is removed
    };

    void SetPaused(const CCNode* target, bool paused);
    void StepActions(HashElement& element, float dt);
    void RemoveActionAtIndex(int index, HashElement& element);
    /// The element being stepped stays until `EndTurn`.
    void DropIfEmpty(HashElement& element);
    void EndTurn();

    OrderedMap<const CCNode*, HashElement> m_pTargets;
    HashElement* m_pCurrentTarget = nullptr;
    std::vector<const CCNode*> m_pTmpKeysArray;  // kept so that a pass allocates nothing
};

}  // namespace ZiDadiva

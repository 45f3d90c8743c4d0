/*
 * Steps the actions of many nodes, holding one element per node with its list of actions, its
 * pause flag and its place in the pass. An action's step may call back into the manager, so
 * `Update` walks a copy of the keys, and removal corrects the index of the loop that is running.
 * `CurrentAction` going empty tells that loop that the action was removed during its own step. The
 * element under `m_pCurrentTarget` stays in the map until `EndTurn`, even with no actions left.
 */
#include "actions/action_manager.h"

#include <algorithm>

#include "actions/log.h"
#include "actions/node.h"
#include "base/numbers.h"
#include "base/scope_exit.h"

namespace ZiDadiva {

void CCActionManager::AddAction(const Ptr<CCAction>& action, const Ref<CCNode>& target,
                                bool paused) {
    if (!action || !target) ThrowEmptyAccess();
    m_pTargets.TryAdd(target.Get(), {target.Lock(), paused});
    // Goes to the end of the list, so an action added from a step on the same node is still
    // reached in that pass.
    m_pTargets.At(target.Get()).Actions.push_back(action);
    action->StartWithTarget(target);
}

void CCActionManager::RemoveAction(const Ptr<CCAction>& action) {
    if (!action || !action->OriginalTarget()) return;
    // Looks under the original target, because `Stop` has already emptied the other one when a
    // finished action comes here.
    HashElement* element = m_pTargets.Find(action->OriginalTarget().Get());
    if (!element) return CCLog::Log("ZiDadiva: removeAction: Target not found");
    const auto found = std::find(element->Actions.begin(), element->Actions.end(), action);
    if (found == element->Actions.end()) {
        return CCLog::Log("ZiDadiva: removeAction: Action not found");
    }
    RemoveActionAtIndex(static_cast<int>(found - element->Actions.begin()), *element);
}

void CCActionManager::RemoveActionByTag(int tag, const CCNode* target) {
    HashElement* element = m_pTargets.Find(target);
    if (!element) return CCLog::Log("ZiDadiva : removeActionByTag: Target not found");
    for (int i = 0; i < CountOf(element->Actions); ++i) {
        const CCAction& action = *element->Actions[i];
        if (action.Tag == tag && action.OriginalTarget().Get() == target) {
            return RemoveActionAtIndex(i, *element);
        }
    }
    CCLog::Log("ZiDadiva : removeActionByTag: Tag {0} not found", tag);
}

void CCActionManager::RemoveAllActionsFromTarget(const CCNode* target) {
    HashElement* element = m_pTargets.Find(target);
    if (!element) return;
    element->CurrentAction = nullptr;
    element->Actions.clear();
    DropIfEmpty(*element);
}

void CCActionManager::RemoveAllActions() {
    for (const CCNode* target : m_pTargets.Keys()) RemoveAllActionsFromTarget(target);
}

Ptr<CCAction> CCActionManager::GetActionByTag(int tag, const CCNode* target) const {
    const HashElement* element = m_pTargets.Find(target);
    if (!element) {
        CCLog::Log("ZiDadiva : getActionByTag: Target not found");
        return nullptr;
    }
    for (const Ptr<CCAction>& action : element->Actions) {
        if (action->Tag == tag) return action;
    }
    CCLog::Log("ZiDadiva : getActionByTag: Tag {0} not found", tag);
    return nullptr;
}

int CCActionManager::NumberOfRunningActionsInTarget(const CCNode* target) const {
    const HashElement* element = m_pTargets.Find(target);
    return element ? CountOf(element->Actions) : 0;
}

std::vector<Ref<CCNode>> CCActionManager::PauseAllRunningActions() {
    std::vector<Ref<CCNode>> paused;
    for (auto& [key, element] : m_pTargets) {
        // A node that was already paused is not listed, so `ResumeTargets` with this list leaves
        // it paused.
        if (!std::exchange(element.Paused, true)) paused.emplace_back(element.Target);
    }
    return paused;
}

void CCActionManager::ResumeTargets(const std::vector<Ref<CCNode>>& targets) {
    for (const Ref<CCNode>& target : targets) ResumeTarget(target.Get());
}

void CCActionManager::Update(float dt) {
    m_pTmpKeysArray.clear();
    for (const auto& [target, element] : m_pTargets) m_pTmpKeysArray.push_back(target);
    for (const CCNode* target : m_pTmpKeysArray) {
        // Looked up afresh, since an earlier step may have removed the node. Nodes added during
        // the pass wait for the next.
        HashElement* element = m_pTargets.Find(target);
        if (!element || element->Paused) continue;
        m_pCurrentTarget = element;
        // Runs on a throw too, so `m_pCurrentTarget` does not stay set after the pass.
        const ScopeExit turn([this] { EndTurn(); });
        StepActions(*element, dt);
    }
}

void CCActionManager::SetPaused(const CCNode* target, bool paused) {
    if (HashElement* element = m_pTargets.Find(target)) element->Paused = paused;
}

void CCActionManager::StepActions(HashElement& element, float dt) {
    for (element.ActionIndex = 0; element.ActionIndex < CountOf(element.Actions);
         ++element.ActionIndex) {
        // The local pointer keeps the action alive when its own step removes it.
        const Ptr<CCAction> action = element.CurrentAction = element.Actions[element.ActionIndex];
        action->Step(dt);
        if (element.CurrentAction && action->IsDone()) {
            action->Stop();
            RemoveAction(action);
        }
    }
}

void CCActionManager::RemoveActionAtIndex(int index, HashElement& element) {
    if (element.Actions[index] == element.CurrentAction) element.CurrentAction = nullptr;
    element.Actions.erase(element.Actions.begin() + index);
    // Stepping index 2 and removing index 0 gives 1, and the loop's increment then reaches 2,
    // where the action after the current one now stands.
    if (index <= element.ActionIndex) --element.ActionIndex;
    // Comes last, as `element` may no longer exist afterwards.
    DropIfEmpty(element);
}

void CCActionManager::DropIfEmpty(HashElement& element) {
    if (element.Actions.empty() && &element != m_pCurrentTarget)
        m_pTargets.Remove(element.Target.Get());
}

void CCActionManager::EndTurn() {
    // Cleared first, or `DropIfEmpty` would take the element for one still being stepped and keep
    // it.
    HashElement& element = *std::exchange(m_pCurrentTarget, nullptr);
    element.CurrentAction = nullptr;
    DropIfEmpty(element);
}

}  // namespace ZiDadiva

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
    elements.TryAdd(target.Get(), {target.Lock(), paused});
    elements.At(target.Get()).actions.push_back(action);
    action->StartWithTarget(target);
}

void CCActionManager::RemoveAction(const Ptr<CCAction>& action) {
    if (!action || !action->OriginalTarget()) return;
    HashElement* element = elements.Find(action->OriginalTarget().Get());
    if (!element) return CCLog::Log("ZiDadiva: removeAction: Target not found");
    const auto found = std::find(element->actions.begin(), element->actions.end(), action);
    if (found == element->actions.end()) {
        return CCLog::Log("ZiDadiva: removeAction: Action not found");
    }
    RemoveActionAtIndex(static_cast<int>(found - element->actions.begin()), *element);
}

void CCActionManager::RemoveActionByTag(int tag, const CCNode* target) {
    HashElement* element = elements.Find(target);
    if (!element) return CCLog::Log("ZiDadiva : removeActionByTag: Target not found");
    for (int i = 0; i < CountOf(element->actions); ++i) {
        const CCAction& action = *element->actions[i];
        if (action.Tag == tag && action.OriginalTarget().Get() == target) {
            return RemoveActionAtIndex(i, *element);
        }
    }
    CCLog::Log("ZiDadiva : removeActionByTag: Tag {0} not found", tag);
}

void CCActionManager::RemoveAllActionsFromTarget(const CCNode* target) {
    HashElement* element = elements.Find(target);
    if (!element) return;
    element->current = nullptr;
    element->actions.clear();
    DropIfEmpty(*element);
}

void CCActionManager::RemoveAllActions() {
    for (const CCNode* target : elements.Keys()) RemoveAllActionsFromTarget(target);
}

Ptr<CCAction> CCActionManager::GetActionByTag(int tag, const CCNode* target) const {
    const HashElement* element = elements.Find(target);
    if (!element) {
        CCLog::Log("ZiDadiva : getActionByTag: Target not found");
        return nullptr;
    }
    for (const Ptr<CCAction>& action : element->actions) {
        if (action->Tag == tag) return action;
    }
    CCLog::Log("ZiDadiva : getActionByTag: Tag {0} not found", tag);
    return nullptr;
}

int CCActionManager::NumberOfRunningActionsInTarget(const CCNode* target) const {
    const HashElement* element = elements.Find(target);
    return element ? CountOf(element->actions) : 0;
}

std::vector<Ref<CCNode>> CCActionManager::PauseAllRunningActions() {
    std::vector<Ref<CCNode>> paused;
    for (auto& [key, element] : elements) {
        if (!std::exchange(element.paused, true)) paused.emplace_back(element.target);
    }
    return paused;
}

void CCActionManager::ResumeTargets(const std::vector<Ref<CCNode>>& targets) {
    for (const Ref<CCNode>& target : targets) ResumeTarget(target.Get());
}

void CCActionManager::Update(float dt) {
    snapshot.clear();
    for (const auto& [target, element] : elements) snapshot.push_back(target);
    for (const CCNode* target : snapshot) {
        HashElement* element = elements.Find(target);
        if (!element || element->paused) continue;
        stepping = element;
        const ScopeExit turn([this] { EndTurn(); });
        StepActions(*element, dt);
    }
}

void CCActionManager::SetPaused(const CCNode* target, bool paused) {
    if (HashElement* element = elements.Find(target)) element->paused = paused;
}

void CCActionManager::StepActions(HashElement& element, float dt) {
    for (element.index = 0; element.index < CountOf(element.actions); ++element.index) {
        const Ptr<CCAction> action = element.current = element.actions[element.index];
        action->Step(dt);
        if (element.current && action->IsDone()) {
            action->Stop();
            RemoveAction(action);
        }
    }
}

void CCActionManager::RemoveActionAtIndex(int index, HashElement& element) {
    if (element.actions[index] == element.current) element.current = nullptr;
    element.actions.erase(element.actions.begin() + index);
    if (index <= element.index) --element.index;
    DropIfEmpty(element);
}

void CCActionManager::DropIfEmpty(HashElement& element) {
    if (element.actions.empty() && &element != stepping) elements.Remove(element.target.Get());
}

void CCActionManager::EndTurn() {
    HashElement& element = *std::exchange(stepping, nullptr);
    element.current = nullptr;
    DropIfEmpty(element);
}

}  // namespace ZiDadiva

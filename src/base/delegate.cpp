/*
 * Implements the weak links of delegates and the copy-on-write subscriber lists of events. A
 * delegate with a target holds one watch on that object's anchor, taken in Watch or on copying and
 * given back on destruction or replacement. Adding and removing go through Writable, so a call
 * under way keeps walking the list it began with.
 */
#include "base/delegate.h"

#include <algorithm>

DelegateBase::DelegateBase(const DelegateBase& other) {
    *this = other;
}

DelegateBase& DelegateBase::operator=(const DelegateBase& other) {
    // The new watch is taken before the old one is dropped, so self-assignment with a single watch
    // counts 1, 2, 1 and never reaches zero.
    if (other.anchor) ++other.anchor->watches;
    if (anchor) anchor->DropWatch();
    anchor = other.anchor;
    invoker = other.invoker;
    callee = other.callee;
    method = other.method;
    lambda = other.lambda;  // last: `other` may live in the lambda that this replaces
    return *this;
}

DelegateBase::~DelegateBase() {
    if (anchor) anchor->DropWatch();
}

bool DelegateBase::operator==(const DelegateBase& other) const {
    // A lambda's callee is its heap address, so copies are equal, but two delegates made
    // separately from the same code are not.
    return anchor == other.anchor && callee == other.callee && method == other.method;
}

void DelegateBase::Watch(const Object* target) {
    anchor = target->GetAnchor();
    ++anchor->watches;
}

EventBase& EventBase::operator=(const EventBase& other) {
    subscribers = other.subscribers;
    return *this;
}

void EventBase::RemoveAllOf(const Object* target) {
    std::erase_if(Writable(), [=](const auto& each) { return each->Target() == target; });
}

void EventBase::Add(std::shared_ptr<const DelegateBase> delegate) {
    if (!*delegate) return;
    List& list = Writable();
    // Dropping the dead whenever the list would grow keeps a long-lived event bounded.
    if (list.size() == list.capacity())
        std::erase_if(list, [](const auto& each) { return !*each; });
    list.push_back(std::move(delegate));
}

void EventBase::Remove(const DelegateBase& delegate) {
    for (size_t index = Count(); index-- > 0;) {
        if (*(*subscribers)[index] == delegate) {
            // Asked for only after a match, so a miss copies nothing. The index still holds in a
            // copy.
            List& list = Writable();
            list.erase(list.begin() + index);
            return;
        }
    }
}

bool EventBase::Has(const DelegateBase& delegate) const {
    return subscribers && std::any_of(subscribers->begin(), subscribers->end(),
                                      [&](const auto& each) { return *each == delegate; });
}

EventBase::List& EventBase::Writable() {
    if (!subscribers) {
        subscribers = std::make_shared<List>();
    } else if (subscribers.use_count() > 1) {
        subscribers = std::make_shared<List>(*subscribers);
    }
    return *subscribers;
}

// Event<Args...>: a multicast list of delegates. Subscribing appends; unsubscribing removes the last
// equal entry; raising calls a snapshot of the list in subscription order. The list is never changed
// in place, so a callback that subscribes or unsubscribes during a raise only affects later raises.
#pragma once

#include "engine/core/Delegate.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Engine {

template <typename... Args>
class Event {
public:
    using Callback = Delegate<Args...>;

    void Subscribe(const Callback& callback) {
        auto next = std::make_shared<List>(*list_);
        next->push_back(callback);
        list_ = std::move(next);
    }

    // Removes the last entry equal to `callback`; an absent callback leaves the list unchanged.
    void Unsubscribe(const Callback& callback) {
        const auto found = std::find(list_->rbegin(), list_->rend(), callback);
        if (found == list_->rend())
            return;
        auto next = std::make_shared<List>(*list_);
        next->erase(next->begin() + (std::distance(found, list_->rend()) - 1));
        list_ = std::move(next);
    }

    // May be called from inside one of its own callbacks.
    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = list_;
        for (const Callback& callback : *snapshot)
            callback(args...);
    }

    std::size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }

    Event& operator+=(const Callback& callback) {
        Subscribe(callback);
        return *this;
    }
    Event& operator-=(const Callback& callback) {
        Unsubscribe(callback);
        return *this;
    }

private:
    using List = std::vector<Callback>;
    std::shared_ptr<const List> list_ = std::make_shared<const List>();
};

} // namespace Engine

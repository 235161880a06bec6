#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace aq {

using SubscriptionToken = uint64_t;
constexpr SubscriptionToken kNoSubscription = 0;

// An event with any number of handlers. Firing reaches exactly the handlers subscribed when it
// starts, each once: one added by a handler waits for the next firing, one removed by a handler
// before its turn does not run. A handler may remove itself (or fire again) while it runs.
template <typename... Args>
class Broadcast {
  public:
    using Handler = std::function<void(Args...)>;

    SubscriptionToken Subscribe(Handler handler) {
        const SubscriptionToken token = ++lastToken_;
        slots_.push_back({token, std::make_shared<Handler>(std::move(handler))});
        return token;
    }

    // False when the token is not (or no longer) subscribed.
    bool Unsubscribe(SubscriptionToken token) {
        auto it = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.token == token; });
        if (it == slots_.end()) return false;
        slots_.erase(it);
        return true;
    }

    bool IsSubscribed(SubscriptionToken token) const {
        return std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.token == token; });
    }

    size_t size() const { return slots_.size(); }

    void Fire(Args... args) {
        // The copy shares the handlers, so one removed during the firing stays alive until it returns.
        const std::vector<Slot> snapshot = slots_;
        for (const Slot& slot : snapshot)
            if (IsSubscribed(slot.token)) (*slot.handler)(args...);
    }

  private:
    struct Slot {
        SubscriptionToken token;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Slot> slots_;
    SubscriptionToken lastToken_ = kNoSubscription;
};

}  // namespace aq

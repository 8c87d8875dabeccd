#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace rg {

// A list of listeners that a UI component calls (a button's click, a slider's new value).
// Listeners are added by code. Invoke calls the listeners that were there when it began,
// so a listener may add or remove listeners (its own included) safely.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        if (listeners_.empty()) return;
        std::vector<Entry> snapshot = listeners_;
        for (Entry& e : snapshot)
            e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

} // namespace rg

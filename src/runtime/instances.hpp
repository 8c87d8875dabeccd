#pragma once
#include <memory>
#include <typeindex>
#include <vector>

namespace rg {

class Component;

// What one run holds for the game that would otherwise be process-wide: the current single
// instance of a manager type (set by the manager, forgotten when it is destroyed) and session
// objects (the game's static settings and flags), made on first use and gone with the run.
// A fresh Runtime therefore means a fresh game state, in tests and between runs alike.
class Instances {
public:
    Instances() = default;
    Instances(const Instances&) = delete;
    Instances& operator=(const Instances&) = delete;

    template <class T>
    T* Get() const {
        for (const Entry& e : instances_)
            if (e.type == typeid(T)) return static_cast<T*>(e.asType);
        return nullptr;
    }
    // `instance` may be null (no instance). T is the type the instance is reached by.
    template <class T>
    void Set(T* instance) {
        SetRaw(typeid(T), static_cast<Component*>(instance), instance);
    }
    // Forgets `c` wherever it is the instance (the runtime calls this when it is destroyed).
    void Forget(const Component* c);

    // The run's object of type T, default-made on first use.
    template <class T>
    T& Session() {
        for (auto& s : sessions_)
            if (s.type == typeid(T)) return *static_cast<T*>(s.object.get());
        sessions_.push_back({typeid(T), std::unique_ptr<void, void (*)(void*)>(
                                            new T(), [](void* p) { delete static_cast<T*>(p); })});
        return *static_cast<T*>(sessions_.back().object.get());
    }

private:
    struct Entry {
        std::type_index type;
        void* asType;
        const Component* owner;
    };
    struct SessionObject {
        std::type_index type;
        std::unique_ptr<void, void (*)(void*)> object;
    };
    // `asType` is the instance as the registered type: with multiple bases the component
    // pointer and the T pointer may differ.
    void SetRaw(std::type_index type, Component* component, void* asType);

    std::vector<Entry> instances_;
    std::vector<SessionObject> sessions_;
};

} // namespace rg

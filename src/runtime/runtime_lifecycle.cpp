// Components coming alive and going: registration, creation, enabling, the start queue,
// activation through the hierarchy, the destroy queues, and the busy stretches during which
// destroys, unloads and loads wait. Also the Component methods that reach the runtime.
#include <algorithm>

#include "runtime/pool.hpp"
#include "runtime/runtime.hpp"

namespace rg {

// ---------------------------------------------------------------- coming alive

void Runtime::RegisterComponent(Component* c) {
    c->listIndex_ = uint32_t(components_.size());
    components_.push_back(c);
}

// Brings a component up in two steps: OnCreate once in its lifetime, even when it is disabled,
// then OnEnable if it is enabled and not yet live.
void Runtime::ActivateComponent(Component* c) {
    if (c->destroyed_) return;
    BusyScope busy(*this);
    SceneObject& o = *c->object_;
    if (!c->created_) {
        // Set before the callback, so a nested activation from inside OnCreate does not create it
        // a second time.
        c->created_ = true;
        c->OnCreate();
        // OnCreate may have switched its own object off; OnEnable then waits for the next
        // activation, which skips the create step.
        if (!o.activeInHierarchy_) return;
    }
    if (c->enabled_ && !c->live_) {
        c->live_ = true;
        c->OnEnable();
        // OnEnable may have disabled the component again, and then there is nothing to start.
        if (c->live_) QueueStart(c);
    }
}

void Runtime::DeactivateComponent(Component* c) {
    BusyScope busy(*this);
    if (c->live_) {
        c->live_ = false;
        c->OnDisable();
    }
    // Routines stop even when the component was not live, since a disabled component on an active
    // object can still have some running.
    scheduler_.StopAll(c);
}

void Runtime::QueueStart(Component* c) {
    // A component enters the start queue once at most, however often it is disabled and enabled
    // again.
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    startQueue_.push_back(c);
}

// Works out whether the object should be active from its own flag and its parent, or from its
// scene for a root, then passes a change down the tree. A root in a scene whose loaded_ is still
// false stays inactive, so its components are not created yet.
void Runtime::RefreshActivation(SceneObject* o) {
    bool should = false;
    if (o->activeSelf_ && !o->prototype_ && !o->destroying_) {
        SceneObject* parent = o->Parent();
        should = parent ? parent->activeInHierarchy_ : (o->scene_ && o->scene_->loaded_);
    }
    // No change here means none below, so the subtree is skipped. A child with activeSelf_ false
    // under a parent just switched on gives false == false and stops here.
    if (should == o->activeInHierarchy_) return;
    // Must be set before the children are visited, because they read this flag through their
    // parent.
    o->activeInHierarchy_ = should;
    // Callbacks may change the hierarchy; stop as soon as this object changed state again.
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (should)
            ActivateComponent(c);
        else
            DeactivateComponent(c);
        if (o->activeInHierarchy_ != should) return;
    }
    for (size_t i = 0; i < o->transform_.ChildCount(); ++i) {
        RefreshActivation(&o->transform_.Child(i)->Object());
        if (o->activeInHierarchy_ != should) return;
    }
}

// ---------------------------------------------------------------- busy stretches

void Runtime::EnterBusy() {
    ++busyDepth_;
}

void Runtime::LeaveBusy() {
    // Only the outermost scope runs the deferred work: leaving a nested one takes the depth from 2
    // to 1 and returns. During a frame or shutdown the work stays queued.
    if (--busyDepth_ > 0 || inFrame_ || shuttingDown_) return;
    // What callbacks and builds asked for meanwhile, as one more busy stretch so that it
    // does not start again from inside itself.
    ++busyDepth_;
    RunDeferred();
    --busyDepth_;
}

// Destroys go first, then one unload or one load, and then the loop starts over, because each of
// these can queue more of the others.
void Runtime::RunDeferred() {
    for (;;) {
        ProcessDestroyQueue();
        if (!pendingUnloads_.empty()) {
            Scene* scene = pendingUnloads_.front();
            pendingUnloads_.erase(pendingUnloads_.begin());
            UnloadSceneNow(scene);
            continue;
        }
        // Only a whole load at the front runs here. An asynchronous one at the front keeps its
        // place and holds back those queued behind it.
        if (!loads_.empty() && loads_.front().stage == PendingLoad::Stage::Whole) {
            PendingLoad next = std::move(loads_.front());
            loads_.erase(loads_.begin());
            LoadWhole(next.name, next.mode);
            continue;
        }
        if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    }
}

// ---------------------------------------------------------------- destroying

void Runtime::Destroy(SceneObject* o) {
    if (!o || o->destroyQueued_) return;
    if (o->prototype_) {
        log_.Error("Cannot destroy the template object " + o->Name());
        return;
    }
    o->destroyQueued_ = true;
    destroyQueue_.push_back(o);
    // When not busy, the object is already deleted by the time this returns, so callers must not
    // use the pointer afterwards.
    if (!Busy()) ProcessDestroyQueue();
}

void Runtime::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    // destroyed_ turns true only when the destruction runs, so a repeated request has to be found
    // in the queue itself.
    if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), c) !=
        componentDestroyQueue_.end())
        return;
    componentDestroyQueue_.push_back(c);
    if (!Busy()) ProcessDestroyQueue();
}

void Runtime::ProcessDestroyQueue() {
    // One at a time from the queues themselves: destroying an object takes its queued
    // descendants and components out of them (UnregisterTree), so nothing freed is met later.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Queued components go before objects, and are looked at again after each object because
        // its callbacks may have queued more.
        if (!componentDestroyQueue_.empty()) {
            Component* c = componentDestroyQueue_.front();
            componentDestroyQueue_.erase(componentDestroyQueue_.begin());
            DestroyComponentNow(c);
            continue;
        }
        SceneObject* o = destroyQueue_.front();
        destroyQueue_.erase(destroyQueue_.begin());
        DestroyNow(o);
    }
}

// Takes the object and its descendants out of whatever still points at them, parents before
// children. It frees nothing; the caller deletes the tree afterwards.
void Runtime::UnregisterTree(SceneObject* o) {
    if (o->destroyQueued_)
        destroyQueue_.erase(std::remove(destroyQueue_.begin(), destroyQueue_.end(), o), destroyQueue_.end());
    for (auto& c : o->components_) {
        if (!componentDestroyQueue_.empty())
            componentDestroyQueue_.erase(
                std::remove(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), c.get()),
                componentDestroyQueue_.end());
        // A component that was never activated had no OnCreate, so it gets no OnDestroy either.
        if (c->created_ && !c->destroyed_) c->OnDestroy();
        c->destroyed_ = true;
        instances_.Forget(c.get());
        scheduler_.StopAll(c.get());
        RemoveQuitHooks(c.get());
        if (c->listIndex_ < components_.size() && components_[c->listIndex_] == c.get()) {
            // The slot is nulled rather than erased so that the listIndex_ of the other components
            // stays right: with slot 3 of 5 cleared, the component in slot 4 is still found at 4.
            components_[c->listIndex_] = nullptr;
            ++nullComponents_;
        }
        if (c->startQueued_)
            for (auto& q : startQueue_)
                if (q == c.get()) q = nullptr;
    }
    if (o->origin_) pool_->Forget(o);
    for (Transform* child : o->transform_.Children())
        UnregisterTree(&child->Object());
}

void Runtime::DestroyImmediate(SceneObject* o) {
    // A prototype belongs to no scene and is kept inactive by RefreshActivation, so it is deleted
    // without the callbacks that DestroyNow runs.
    if (o->prototype_)
        delete o;
    else
        DestroyNow(o);
}

void Runtime::DestroyNow(SceneObject* o) {
    BusyScope busy(*this);
    // Makes RefreshActivation settle on inactive, so OnDisable runs through the tree while it is
    // still whole. OnDestroy follows in UnregisterTree, and only then is the object unlinked and
    // deleted.
    o->destroying_ = true;
    RefreshActivation(o);
    UnregisterTree(o);
    if (SceneObject* p = o->Parent()) {
        auto& sib = p->transform_.children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &o->transform_), sib.end());
    } else {
        DetachRoot(o);
    }
    delete o;
}

void Runtime::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    BusyScope busy(*this);
    // Gives OnDisable before OnDestroy and stops the routines, the same order as for a whole
    // object.
    DeactivateComponent(c);
    if (c->created_) c->OnDestroy();
    c->destroyed_ = true;
    instances_.Forget(c);
    RemoveQuitHooks(c);
    if (c->listIndex_ < components_.size() && components_[c->listIndex_] == c) {
        components_[c->listIndex_] = nullptr;
        ++nullComponents_;
    }
    for (auto& q : startQueue_)
        if (q == c) q = nullptr;
    auto& list = c->object_->components_;
    // Removing the entry from its owner's list frees the component, so this has to be the last use
    // of c.
    list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
}

// ---------------------------------------------------------------- Component

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Recorded even while the object is inactive; ActivateComponent reads it when the object comes
    // alive.
    enabled_ = enabled;
    if (!object_ || !object_->ActiveInHierarchy() || !created_ || destroyed_) return;
    Runtime::BusyScope busy(object_->GetRuntime());
    if (enabled && !live_) {
        live_ = true;
        OnEnable();
        if (live_) object_->GetRuntime().QueueStart(this);
    } else if (!enabled && live_) {
        // Unlike deactivating the object, disabling a component leaves its routines running.
        live_ = false;
        OnDisable();
    }
}

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}
Runtime& Component::GetRuntime() const {
    return object_->GetRuntime();
}

RoutineHandle Component::StartRoutine(Routine&& routine) {
    // An inactive object gives an empty handle and starts nothing. enabled_ is not asked, so a
    // disabled component may start routines.
    if (!object_ || !object_->ActiveInHierarchy() || destroyed_) return {};
    return object_->GetRuntime().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle h) {
    if (object_) object_->GetRuntime().Routines().Stop(h);
}

void Component::StopAllRoutines() {
    if (object_) object_->GetRuntime().Routines().StopAll(this);
}

bool Component::IsRunning(RoutineHandle h) const {
    return object_ && object_->GetRuntime().Routines().IsAlive(h);
}

} // namespace rg

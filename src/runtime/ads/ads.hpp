#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/subsystem.hpp"

namespace rg {

class Runtime;

// How an advert ended, as the advertising service reports it.
enum class ShowResult : int { Failed = 0, Skipped = 1, Finished = 2 };
using AdResultCallback = std::function<void(ShowResult)>;

// A source of video adverts: named placements that become ready, one advert on screen at a
// time, and a result for every advert shown.
class AdProvider {
public:
    virtual ~AdProvider() = default;
    virtual bool IsShowing() const = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    // Shows a ready placement; `callback` (may be empty) gets the result exactly once.
    // A placement that is not ready reports Failed.
    virtual void Show(const std::string& placement, AdResultCallback callback) = 0;
};

// The run's advertising service: the provider in use, the local house adverts unless a
// test or a platform build puts another in its place. No network is used.
class Ads final : public Subsystem {
public:
    explicit Ads(Runtime& runtime);
    ~Ads() override;

    AdProvider& Provider() { return *provider_; }
    void SetProvider(std::unique_ptr<AdProvider> provider);

    bool IsShowing() const { return provider_->IsShowing(); }
    bool IsReady(const std::string& placement) const { return provider_->IsReady(placement); }
    void Show(const std::string& placement, AdResultCallback callback) {
        provider_->Show(placement, std::move(callback));
    }

private:
    std::unique_ptr<AdProvider> provider_;
};

} // namespace rg

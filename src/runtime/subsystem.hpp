#pragma once

namespace rg {

// A part of the platform that the frame calls at fixed points (physics, audio, drawing).
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void BeginFrame() {}
    // After the components' fixed-step callbacks: physics step and trigger delivery.
    virtual void FixedStep() {}
    virtual void Draw() {}
    virtual void EndFrame() {}
};

} // namespace rg

#pragma once

namespace Kelmont {

// The nine phases a system may take part in. Each is independent of ISystem and of the others;
// a scenario files a system under every one it implements, with the priority it was added with.

class IInitializeSystem {
public:
    virtual ~IInitializeSystem() = default;
    virtual void Initialize() = 0; // engine Initialize, once a level's entities are in
};

class IDeinitializeSystem {
public:
    virtual ~IDeinitializeSystem() = default;
    virtual void Deinitialize() = 0; // engine Deinitialize, around level unloading and state changes
};

class IExecuteSystem {
public:
    virtual ~IExecuteSystem() = default;
    virtual void Execute() = 0; // once per frame
};

class IExecuteFixedSystem {
public:
    virtual ~IExecuteFixedSystem() = default;
    virtual void ExecuteFixed() = 0; // each physics step
};

class IExecuteLateSystem {
public:
    virtual ~IExecuteLateSystem() = default;
    virtual void ExecuteLate() = 0; // after each frame
};

class ICleanupSystem {
public:
    virtual ~ICleanupSystem() = default;
    virtual void Cleanup() = 0; // engine Cleanup, after a level's entities are removed
};

class IEnableSystem {
public:
    virtual ~IEnableSystem() = default;
    virtual void Enable() = 0; // a scenario's Enable
};

class IDisableSystem {
public:
    virtual ~IDisableSystem() = default;
    virtual void Disable() = 0; // a scenario's Disable
};

class IResetSystem {
public:
    virtual ~IResetSystem() = default;
    virtual void Reset() = 0; // engine Reset, on leaving gameplay
};

} // namespace Kelmont

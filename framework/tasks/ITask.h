#pragma once

namespace Kelmont::Tasks {

/// One step of a task chain.
class ITask {
public:
    virtual ~ITask() = default;

    /// The step runs only once, even in a cycled manager.
    bool IgnoreCycle = false;

    /// Runs the step once; true when the step is done.
    virtual bool Execute() = 0;
    /// Drops the step's delegate and arguments once it is done.
    virtual void Release() = 0;
};

} // namespace Kelmont::Tasks

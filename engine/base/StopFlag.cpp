#include "StopFlag.h"

#include "EngineExceptions.h"

namespace OrvaneEngine {

namespace {

// Per thread, so that a worker's evaluation and another thread's never see
// each other's requests.
thread_local const StopFlag* currentFlag = nullptr;

} // namespace

StopScope::StopScope(const StopFlag* flag)
    : outer(currentFlag)
{
    currentFlag = flag;
}

StopScope::~StopScope()
{
    currentFlag = outer;
}

void throwIfStopped()
{
    if (currentFlag != nullptr && currentFlag->isRaised())
        throw StoppedException();
}

} // namespace OrvaneEngine

#pragma once

#include <semaphore.h>

namespace kol
{

/** Wakes one waiting thread. `signal` never blocks or takes a lock, so it may be called from
    the audio thread (a host may deliver parameter changes inside its process call); repeated
    signals before the waiter wakes count as one. */
class WakeSignal
{
public:
    WakeSignal() noexcept;
    ~WakeSignal();

    WakeSignal (const WakeSignal&) = delete;
    WakeSignal& operator= (const WakeSignal&) = delete;

    /** Wakes the waiter (or lets its next wait return at once). */
    void signal() noexcept;

    /** Waits until signalled or the time-out passes; true when signalled. */
    bool wait (int timeoutMilliseconds) noexcept;

private:
    sem_t semaphore;
};

} // namespace kol

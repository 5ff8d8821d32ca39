/*
 * Wraps a POSIX semaphore as a wake-up flag that merges repeated signals and lets a waiter give up
 * after a timeout.
 */
#include "core/WakeSignal.h"

#include <cerrno>
#include <ctime>

namespace kol
{

WakeSignal::WakeSignal() noexcept
{
    sem_init (&semaphore, 0, 0);
}

WakeSignal::~WakeSignal()
{
    sem_destroy (&semaphore);
}

void WakeSignal::signal() noexcept
{
    // Keep the count at most 1, so a burst of changes still wakes the waiter once.
    int value = 0;
    if (sem_getvalue (&semaphore, &value) == 0 && value > 0)
        return;
    sem_post (&semaphore);
}

bool WakeSignal::wait (int timeoutMilliseconds) noexcept
{
    timespec deadline {};
    clock_gettime (CLOCK_REALTIME, &deadline);
    deadline.tv_sec += timeoutMilliseconds / 1000;
    deadline.tv_nsec += long (timeoutMilliseconds % 1000) * 1000000L;
    // The deadline is absolute and its nanoseconds must stay below one billion: 0.7 s plus 500 ms
    // carries into the next second, leaving 0.2 s.
    if (deadline.tv_nsec >= 1000000000L)
    {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }

    for (;;)
    {
        if (sem_timedwait (&semaphore, &deadline) == 0)
        {
            // Takes up any further posts, so they cause no second wake-up.
            while (sem_trywait (&semaphore) == 0)
            {
            }
            return true;
        }
        // An interrupted wait resumes with the same deadline, so interruptions never extend the
        // timeout.
        if (errno != EINTR)
            return false;
    }
}

} // namespace kol

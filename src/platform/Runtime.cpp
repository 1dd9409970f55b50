/*
 * Hands out the process-wide scheduler, sound and platform as plain pointers, building a default
 * the first time one is asked for while none is installed. A setter only swaps the pointer, so
 * passing null brings the same default back on the next call.
 */
#include "platform/Runtime.h"

#include "platform/Scheduler.h"
#include "platform/Platform.h"
#include "platform/Sound.h"

namespace {
IScheduler* g_scheduler = nullptr;
ISound* g_sound = nullptr;
IPlatform* g_platform = nullptr;
Directories g_dirs;
}

IScheduler* Runtime::scheduler()
{
    if (!g_scheduler) {
        static QtScheduler fallback;
        g_scheduler = &fallback;
    }
    return g_scheduler;
}

ISound* Runtime::sound()
{
    if (!g_sound) {
        // This default only records what is played; an end is reported only through
        // finishCurrent().
        static FakeSound silent;
        g_sound = &silent;
    }
    return g_sound;
}

IPlatform* Runtime::platform()
{
    if (!g_platform) {
        static DesktopPlatform fallback{QString()};
        g_platform = &fallback;
    }
    return g_platform;
}

const Directories& Runtime::directories()
{
    return g_dirs;
}

void Runtime::setScheduler(IScheduler* s) { g_scheduler = s; }
void Runtime::setSound(ISound* s) { g_sound = s; }
void Runtime::setPlatform(IPlatform* p) { g_platform = p; }
void Runtime::setDirectories(const Directories& d) { g_dirs = d; }

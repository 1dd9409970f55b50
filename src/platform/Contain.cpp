/*
 * Runs a handler behind a catch-all and counts those that threw, in one atomic shared by all
 * threads.
 */
#include "platform/Contain.h"

#include <atomic>

namespace quvera {

namespace {
std::atomic<int> g_contained{0};
}

bool contain(const std::function<void()>& handler) noexcept
{
    try {
        handler();
        return true;
    } catch (...) {
        ++g_contained;
        return false;
    }
}

int containedErrorCount() noexcept
{
    return g_contained.load();
}

} // namespace quvera

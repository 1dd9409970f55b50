#pragma once

#include <functional>

namespace quvera {

// Runs one event handler. Whatever it raises ends that handler only: the
// learner sees nothing and the next event runs as usual.
// Returns false when the handler raised.
bool contain(const std::function<void()>& handler) noexcept;

// How many handlers were cut short since start (for tests and diagnostics).
int containedErrorCount() noexcept;

} // namespace quvera

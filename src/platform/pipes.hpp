#pragma once
// Reading a child's pipes as their bytes arrive, for a caller that keeps its own limits on
// what it takes.

#include <chrono>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string_view>

namespace harbrix::platform {

// Waits up to `timeout` for `fd` to have bytes to read, or its end. False when the time passed
// first or the wait failed.
bool wait_readable(int fd, std::chrono::milliseconds timeout);

// Reads the descriptors as their bytes arrive until every one has reached its end, handing each
// chunk to `take` with the position of its descriptor in `fds`. Returning false from `take`
// stops the reading at once, with nothing more read. Interrupted waits and reads are retried.
// 0, or the errno value of the wait or read that failed.
int read_as_they_come(std::initializer_list<int> fds,
                      const std::function<bool(std::size_t, std::string_view)>& take);

}  // namespace harbrix::platform

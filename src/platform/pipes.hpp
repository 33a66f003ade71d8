#pragma once
// Reading a child's pipes as their bytes arrive, for a caller that keeps its own limits on
// what it takes.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "platform/process.hpp"

namespace harbrix::platform {

// Reads the started child's output and error pipes (those it was given) as their bytes arrive,
// handing each chunk to `take` with 0 for output and 1 for error, until the child ends, and
// reaps it. What the child wrote before it ended is still taken, but the pipes' end is not
// waited for: a helper the child left running may hold them open.
ProcessEnd read_until_child_ends(StartedProcess& child,
                                 const std::function<void(std::size_t, std::string_view)>& take);

// Reads the descriptors as their bytes arrive until every one has reached its end, handing each
// chunk to `take` with the position of its descriptor in `fds`. Returning false from `take`
// stops the reading at once, with nothing more read. Interrupted waits and reads are retried.
// 0, or the errno value of the wait or read that failed.
int read_as_they_come(std::initializer_list<int> fds,
                      const std::function<bool(std::size_t, std::string_view)>& take);

}  // namespace harbrix::platform

#pragma once
// The text of a workload's resource requests and limits. Pure functions: none prints.

#include <cstdint>
#include <string>

namespace harbrix {

// "cpu {}m request / {}m limit  mem {}MiB request / {}MiB limit"
std::string render_resource_requests_and_limits(std::int64_t cpu_request, std::int64_t cpu_limit,
                                                std::int64_t memory_request,
                                                std::int64_t memory_limit);

}  // namespace harbrix

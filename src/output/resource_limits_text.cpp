/*
 * Writes four integers into one fixed line, request before limit; the units are literal text, so
 * callers must pass numbers already in those units.
 */
#include "output/resource_limits_text.hpp"

#include <fmt/format.h>

namespace harbrix {

std::string render_resource_requests_and_limits(std::int64_t cpu_request, std::int64_t cpu_limit,
                                                std::int64_t memory_request,
                                                std::int64_t memory_limit) {
    return fmt::format("cpu {}m request / {}m limit  mem {}MiB request / {}MiB limit", cpu_request,
                       cpu_limit, memory_request, memory_limit);
}

}  // namespace harbrix

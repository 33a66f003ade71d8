#pragma once
// The text forms of a log history window and of live container output, and the narrowing of
// live output to one application and each container's newest lines. Pure.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/hosting/environment_status.hpp"
#include "model/operator/log_history.hpp"
#include "output/text.hpp"

namespace harbrix {

Text render_log_history_text(const api::ClientLogHistoryData& history);

Text render_live_output_text(const api::HostingEnvironmentLogsData& live);

// Keeps only the containers of `application` (compared exactly; a container without one goes),
// then cuts every container to its newest `limit` lines.
void narrow_live_output(api::HostingEnvironmentLogsData& live, const std::optional<std::string>& application,
                        std::optional<std::uint16_t> limit);

}  // namespace harbrix

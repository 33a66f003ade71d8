#pragma once
// The outcome of pausing or resuming an application's updates: the update surface as it stands
// after the write, under a kind word and with a text of the answer that the caller chooses.

#include <string>
#include <string_view>

#include "core/result.hpp"
#include "model/applications/update_surface.hpp"
#include "output/answer.hpp"
#include "platform/io.hpp"
#include "write/outcome.hpp"

namespace harbrix {

Status print_update_surface_write_outcome(platform::Context& context, OutputMode mode, std::string_view kind,
                                          const WriteOutcome<api::HostingUpdateSurfaceData>& outcome,
                                          Text (*render_result)(const api::HostingUpdateSurfaceData&));

}  // namespace harbrix

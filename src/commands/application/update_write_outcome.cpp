/*
 * Prints the outcome of a write that answers with an update surface. The record type and its JSON
 * conversion are fixed here, while the caller supplies the kind word and text renderer.
 */
#include "commands/application/update_write_outcome.hpp"
#include "json/write_record.hpp"

namespace harbrix {

Status print_update_surface_write_outcome(platform::Context& context, OutputMode mode, std::string_view kind,
                                          const WriteOutcome<api::HostingUpdateSurfaceData>& outcome,
                                          Text (*render_result)(const api::HostingUpdateSurfaceData&)) {
    return print_kind_tagged_write_outcome(context, mode, kind, outcome, json::to_json_value<api::HostingUpdateSurfaceData>,
                                           render_result);
}

}  // namespace harbrix

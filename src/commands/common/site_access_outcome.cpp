/*
 * Prints a changed site-access rule by giving the shared outcome printer two ways to show it, a
 * JSON value and a text of its audience, along with the output mode.
 */
#include "commands/common/site_access_outcome.hpp"

#include "commands/common/site_access_text.hpp"
#include "json/write_record.hpp"

namespace harbrix {

Status print_site_access_write_outcome(platform::Context& context, OutputMode mode,
                                       const WriteOutcome<api::HostingSiteAccessData>& outcome) {
    return print_kind_tagged_write_outcome(
        context, mode, "site-write", outcome,
        [](const api::HostingSiteAccessData& access) { return json::to_json_value(access); },
        render_site_access_audience);
}

}  // namespace harbrix

#pragma once
// How the application writes answered with an application, a route page or a schedule's message
// end: the plain or "cache-write" envelope under --json, the description and the answer's text
// otherwise.

#include "core/result.hpp"
#include "model/applications/application_record.hpp"
#include "model/applications/process_runs.hpp"
#include "model/applications/routes.hpp"
#include "model/shared/envelopes.hpp"
#include "output/answer.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// Plain; sent, the description and the application's summary.
Status print_application_write_outcome(platform::Context& context, OutputMode mode,
                                       const WriteOutcome<api::HostingApplicationData>& outcome);

// Route writes share the cache writes' "cache-write" word; sent, the route listing.
Status print_route_write_outcome(platform::Context& context, OutputMode mode,
                                 const WriteOutcome<api::HostingApplicationRoutePageData>& outcome);

// Plain; sent, the description and "  " with the API's message. A run answers with the run's
// own record, printed whole under --json.
Status print_schedule_message_write_outcome(platform::Context& context, OutputMode mode,
                                            const WriteOutcome<api::MessageData>& outcome);
Status print_schedule_message_write_outcome(platform::Context& context, OutputMode mode,
                                            const WriteOutcome<api::HostingProcessScheduleRunData>& outcome);

}  // namespace harbrix

#include "commands/application/write_outcomes.hpp"

#include "commands/application/record_text.hpp"

namespace harbrix {

Status print_application_write_outcome(platform::Context& context, OutputMode mode,
                                       const WriteOutcome<api::HostingApplicationData>& outcome) {
    return print_answer(context, mode, write_outcome_json(outcome, api::write_hosting_application_data_json),
                        render_application_write_outcome(outcome));
}

Status print_route_write_outcome(platform::Context& context, OutputMode mode,
                                 const WriteOutcome<api::HostingApplicationRoutePageData>& outcome) {
    return print_kind_tagged_write_outcome(context, mode, "cache-write", outcome,
                                           api::write_hosting_application_route_page_data_json,
                                           render_application_routes);
}

Status print_schedule_message_write_outcome(platform::Context& context, OutputMode mode,
                                            const WriteOutcome<api::MessageData>& outcome) {
    return print_write_outcome(
        context, mode, outcome, [](const api::MessageData& answer) { return write_message_data_json(answer.message); },
        [](const api::MessageData& answer) { return "  " + answer.message; });
}

Status print_schedule_message_write_outcome(platform::Context& context, OutputMode mode,
                                            const WriteOutcome<api::HostingProcessScheduleRunData>& outcome) {
    return print_write_outcome(context, mode, outcome, api::write_hosting_process_schedule_run_data_json,
                               [](const api::HostingProcessScheduleRunData& run) { return "  " + run.message; });
}

}  // namespace harbrix

/*
 * Ends application writes by pairing each kind of answer with a JSON converter and a text
 * renderer. The outcome decides what there is to print, and the mode is passed on to the shared
 * printers. The application printer builds both forms itself, while the others hand over
 * callbacks.
 */
#include "commands/application/write_outcomes.hpp"

#include "commands/application/record_text.hpp"
#include "json/write_record.hpp"

namespace harbrix {

Status print_application_write_outcome(platform::Context& context, OutputMode mode,
                                       const WriteOutcome<api::HostingApplicationData>& outcome) {
    // Both forms are built as arguments before print_answer runs, whichever mode was asked for.
    return print_answer(
        context, mode,
        write_outcome_json(outcome, json::to_json_value<api::HostingApplicationData>),
        render_application_write_outcome(outcome), outcome.carried_out());
}

Status print_route_write_outcome(platform::Context& context, OutputMode mode,
                                 const WriteOutcome<api::HostingApplicationRoutePageData>& outcome) {
    return print_kind_tagged_write_outcome(context, mode, "cache-write", outcome,
                                           json::to_json_value<api::HostingApplicationRoutePageData>,
                                           render_application_routes);
}

Status print_schedule_message_write_outcome(platform::Context& context, OutputMode mode,
                                            const WriteOutcome<api::MessageData>& outcome) {
    // The text form indents the message by two spaces, so "Queued" prints as "  Queued".
    return print_write_outcome(
        context, mode, outcome, [](const api::MessageData& answer) { return write_message_data_json(answer.message); },
        [](const api::MessageData& answer) { return text::format("  {}", answer.message); });
}

Status print_schedule_message_write_outcome(platform::Context& context, OutputMode mode,
                                            const WriteOutcome<api::HostingProcessScheduleRunData>& outcome) {
    // Only run.message reaches the text form; the JSON form converts the whole record.
    return print_write_outcome(
        context, mode, outcome, json::to_json_value<api::HostingProcessScheduleRunData>,
        [](const api::HostingProcessScheduleRunData& run) { return text::format("  {}", run.message); });
}

}  // namespace harbrix

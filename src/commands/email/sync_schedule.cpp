/*
 * Words a sync schedule for a write's description and parses the text of the end option, turning a
 * parse error into an unusable-input failure that carries the parser's reason.
 */
#include "commands/email/sync_schedule.hpp"

#include <fmt/format.h>

namespace harbrix::email {

std::string describe_mailbox_sync_schedule(const email::MailboxSyncSchedule& schedule) {
    if (!schedule.until) return "once";
    return email::format_mailbox_sync_recurrence(schedule);
}

Result<json::DateTime> read_mailbox_sync_end_instant(std::string_view text) {
    std::string reason;
    if (auto instant = json::DateTime::parse(text, &reason)) return *instant;
    return make_unusable_failure(failure_format("--ends-at must be an ISO 8601 instant: {}", reason));
}

}  // namespace harbrix::email

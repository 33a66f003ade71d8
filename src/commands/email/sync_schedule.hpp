#pragma once
// The schedule of the sync writes that set one (account add, start, csv commit): how their
// descriptions name it, and the end instant read from --ends-at.

#include <string>
#include <string_view>

#include "commands/email/email_inputs.hpp"
#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::email {

// "until {end}" for an until schedule; "once" for a once schedule, even with an end instant,
// which is still sent.
std::string describe_mailbox_sync_schedule(const email::MailboxSyncSchedule& schedule);

// An RFC 3339 date-time with its offset, or "--ends-at must be an ISO 8601 instant: {reason}".
Result<json::DateTime> read_mailbox_sync_end_instant(std::string_view text);

}  // namespace harbrix::email

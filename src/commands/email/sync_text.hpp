#pragma once
// The text of mailbox collection answers: a name's overview, one attempt, and the line that
// says how the last check of the source or the destination went.

#include <optional>
#include <string>
#include <string_view>

#include "output/text.hpp"
#include "model/shared/mailbox_sync.hpp"

namespace harbrix::email {

// "    {label}: {status word or "not checked"}", then "  {error}" when there is one.
Text render_mailbox_sync_check(std::string_view label,
                                      const std::optional<api::MailboxSyncRunStatus>& status,
                                      const std::optional<std::string>& error);

// Name, server and the right to manage, then one three-line block per account. No final line
// break.
Text render_mailbox_sync(const api::EmailMailboxSyncOverviewData& overview);

// What was queued, both checks, what was copied and the attempt's own error. No final line
// break.
Text render_mailbox_sync_attempt(const api::EmailMailboxSyncAttemptData& attempt);

}  // namespace harbrix::email

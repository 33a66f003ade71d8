#pragma once
// The text renderings of the email answers that several email commands print.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/text.hpp"
#include "model/email/domains.hpp"
#include "model/email/mailboxes.hpp"
#include "model/email/monitoring.hpp"
#include "model/email/sending_domains.hpp"
#include "model/email/suppressions.hpp"
#include "write/outcome.hpp"

namespace harbrix::email {

// "yes", "no", or "unknown" when the API did not say.
std::string_view yes_no_unknown(const std::optional<bool>& value);
// The service, how many names it carries, and what this account may do: three lines.
Text render_email_service(const api::EmailServiceSummaryData& summary);
// One sender with the furthest state its relay record shows.
Text render_email_sending_domain(const api::EmailSendingDomainData& domain);
Text render_email_recipient_suppression(const api::EmailRecipientSuppressionData& suppression);
Text render_email_suppression_outcome(
    const WriteOutcome<api::EmailRecipientSuppressionData>& outcome);
// Five lines: the state, the out-of-office reply, the junk settings and the generations.
Text render_mailbox_preferences(const api::EmailMailboxPreferencesData& preferences);
Text render_blocklist_subjects(const std::vector<api::BlocklistStatusData>& subjects);

}  // namespace harbrix::email

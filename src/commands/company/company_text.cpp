/*
 * Gives the company commands their common wording for records and write results. Each outcome
 * printer hands print_write_outcome two renderers, one for JSON and one for text, together with
 * the output mode made from the json flag. Commands call a printer from the last step of a gated
 * write, so a new kind of answer needs its own pair of renderers here.
 */
#include "commands/company/company_text.hpp"

#include <fmt/format.h>

#include "json/write_record.hpp"

namespace harbrix {

// An unknown role adds an empty Text, so the line ends right after the name with no empty
// brackets.
Text render_company_summary_line(const api::CompanySummaryData& company) {
    return text::format("  {}  {}{}", company.slug, company.name,
                       company.role ? text::format("  ({})", *company.role) : Text());
}

Text render_company_line(const api::CompanyData& company) {
    return text::format("{}  {}", company.slug, company.name);
}

Text render_company_invitation(const api::CompanyInvitationData& invitation) {
    return text::format("  invitation {}  {}  {}  expires {}", invitation.uuid,
                       invitation.email, invitation.role,
                       invitation.expiresAt);
}

Status print_company_write_outcome(platform::Context& context, bool json,
                                   const WriteOutcome<api::CompanyData>& outcome) {
    return print_write_outcome(
        context, output_mode(json), outcome, [](const api::CompanyData& company) { return json::to_json_value(company); },
        render_company_line);
}

// For writes that answer with a sentence and no record, such as cancelling or accepting an
// invitation.
Status print_company_message_write_outcome(platform::Context& context, bool json,
                                           const WriteOutcome<api::MessageData>& outcome) {
    return print_write_outcome(
        context, output_mode(json), outcome,
        [](const api::MessageData& answer) { return write_message_data_json(answer.message); },
        [](const api::MessageData& answer) { return Text::value(answer.message); });
}

Status print_company_invitation_write_outcome(platform::Context& context, bool json,
                                              const WriteOutcome<api::CompanyInvitationData>& outcome) {
    return print_write_outcome(
        context, output_mode(json), outcome,
        [](const api::CompanyInvitationData& invitation) { return json::to_json_value(invitation); },
        render_company_invitation);
}

}  // namespace harbrix

#include "commands/company/company_text.hpp"

#include <fmt/format.h>

#include "json/write_record.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {

std::string render_company_summary_line(const api::CompanySummaryData& company) {
    return fmt::format("  {}  {}{}", inline_value(company.slug), inline_value(company.name),
                       company.role ? fmt::format("  ({})", inline_value(*company.role)) : std::string());
}

std::string render_company_line(const api::CompanyData& company) {
    return fmt::format("{}  {}", inline_value(company.slug), inline_value(company.name));
}

std::string render_company_invitation(const api::CompanyInvitationData& invitation) {
    return fmt::format("  invitation {}  {}  {}  expires {}", inline_value(invitation.uuid),
                       inline_value(invitation.email), inline_value(invitation.role),
                       inline_value(invitation.expiresAt));
}

Status print_company_write_outcome(platform::Context& context, bool json,
                                   const WriteOutcome<api::CompanyData>& outcome) {
    return print_write_outcome(
        context, output_mode(json), outcome, [](const api::CompanyData& company) { return json::to_json_value(company); },
        render_company_line);
}

Status print_company_message_write_outcome(platform::Context& context, bool json,
                                           const WriteOutcome<api::MessageData>& outcome) {
    return print_write_outcome(
        context, output_mode(json), outcome,
        [](const api::MessageData& answer) { return write_message_data_json(answer.message); },
        [](const api::MessageData& answer) { return answer.message; });
}

Status print_company_invitation_write_outcome(platform::Context& context, bool json,
                                              const WriteOutcome<api::CompanyInvitationData>& outcome) {
    return print_write_outcome(
        context, output_mode(json), outcome,
        [](const api::CompanyInvitationData& invitation) { return json::to_json_value(invitation); },
        render_company_invitation);
}

}  // namespace harbrix

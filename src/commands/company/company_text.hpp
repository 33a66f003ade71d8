#pragma once
// The text lines the company commands share: a company of the account, a company after a
// write, an invitation, and the outcome printers of the company writes.

#include <string>

#include "core/result.hpp"
#include "model/shared/envelopes.hpp"
#include "model/tenant/company.hpp"
#include "model/tenant/invitations.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// "  {slug}  {name}" and "  ({role})" when the role is known.
Text render_company_summary_line(const api::CompanySummaryData& company);

// "{slug}  {name}"
Text render_company_line(const api::CompanyData& company);

// "  invitation {uuid}  {email}  {role}  expires {expiresAt}"
Text render_company_invitation(const api::CompanyInvitationData& invitation);

Status print_company_write_outcome(platform::Context& context, bool json,
                                   const WriteOutcome<api::CompanyData>& outcome);
Status print_company_message_write_outcome(platform::Context& context, bool json,
                                           const WriteOutcome<api::MessageData>& outcome);
Status print_company_invitation_write_outcome(platform::Context& context, bool json,
                                              const WriteOutcome<api::CompanyInvitationData>& outcome);

}  // namespace harbrix

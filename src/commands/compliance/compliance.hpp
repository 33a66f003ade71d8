#pragma once
// `harbrix compliance`: the checklist and its ticks, operator terms, generated documents and the
// signed evidence archive, scans, security notices, the member's own calendar feed and reminder
// email, and the public key that verifies evidence archives. Every subcommand but `signing-key`
// starts with the company client; argument checks the parser leaves open come after the
// company is known and before any request.

#include <string>
#include <string_view>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {
namespace compliance {
struct SigningKey;
struct Checklist;
struct Tick;
struct Untick;
struct Terms;
struct Document;
struct Evidence;
struct Scans;
struct Notices;
struct Calendar;
struct Reminders;
namespace terms {
struct Accept;
}  // namespace terms
namespace scans {
struct Run;
}  // namespace scans
namespace calendar {
struct Subscribe;
struct Revoke;
}  // namespace calendar
}  // namespace compliance
}  // namespace harbrix::cli

namespace harbrix {

// "the compliance {what} of {company}": what the company-scoped reads name in their failures.
FailureMessage describe_compliance_failure(std::string_view company, std::string_view what);

Status run_compliance_signing_key(platform::Context& context, const GlobalOptions& globals,
                                  const cli::compliance::SigningKey& args);
Status run_compliance_checklist(platform::Context& context, const GlobalOptions& globals,
                                const cli::compliance::Checklist& args);
Status run_compliance_terms(platform::Context& context, const GlobalOptions& globals,
                            const cli::compliance::Terms& args);
Status run_compliance_document(platform::Context& context, const GlobalOptions& globals,
                               const cli::compliance::Document& args);
Status run_compliance_evidence(platform::Context& context, const GlobalOptions& globals,
                               const cli::compliance::Evidence& args);
Status run_compliance_scans(platform::Context& context, const GlobalOptions& globals,
                            const cli::compliance::Scans& args);
Status run_compliance_notices(platform::Context& context, const GlobalOptions& globals,
                              const cli::compliance::Notices& args);
Status run_compliance_calendar(platform::Context& context, const GlobalOptions& globals,
                               const cli::compliance::Calendar& args);

Status run_compliance_tick(platform::Context& context, const GlobalOptions& globals,
                           const cli::compliance::Tick& args);
Status run_compliance_untick(platform::Context& context, const GlobalOptions& globals,
                             const cli::compliance::Untick& args);
Status run_compliance_terms_accept(platform::Context& context, const GlobalOptions& globals,
                                   const cli::compliance::terms::Accept& args);
Status run_compliance_scans_run(platform::Context& context, const GlobalOptions& globals,
                                const cli::compliance::scans::Run& args);
Status run_compliance_calendar_subscribe(platform::Context& context, const GlobalOptions& globals,
                                         const cli::compliance::calendar::Subscribe& args);
Status run_compliance_calendar_revoke(platform::Context& context, const GlobalOptions& globals,
                                      const cli::compliance::calendar::Revoke& args);
Status run_compliance_reminders(platform::Context& context, const GlobalOptions& globals,
                                const cli::compliance::Reminders& args);

}  // namespace harbrix

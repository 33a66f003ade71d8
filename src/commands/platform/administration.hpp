/*
 * Declares one entry point per subcommand, each taking the context, the global options and that
 * subcommand's own argument record, and returning a Status. The records are only forward declared,
 * so including this header does not pull in the command tree; administration.cpp includes
 * cli/tree/platform.hpp to read their fields.
 */
#pragma once
// The operator's administration writes from reviewed request documents (company-add,
// company-member-add, alert-settings-set, yahoo-feedback-set, security-compromise-raise,
// user-close, database-pools set), the resolution of a security-compromise notice, and the
// read of a cluster's system database pools.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::platform_command {
// These types are incomplete here and can only be passed by reference.
struct CompanyAdd;
struct CompanyMemberAdd;
struct AlertSettingsSet;
struct YahooFeedbackSet;
struct SecurityCompromiseRaise;
struct SecurityCompromiseResolve;
struct UserClose;
namespace database_pools {
struct Show;
struct Set;
}  // namespace database_pools
}  // namespace harbrix::cli::platform_command

namespace harbrix {

Status run_platform_company_add(platform::Context& context, const GlobalOptions& globals,
                                const cli::platform_command::CompanyAdd& args);
// Needs --company once the write is sent; a dry run passes without it.
Status run_platform_company_member_add(platform::Context& context, const GlobalOptions& globals,
                                       const cli::platform_command::CompanyMemberAdd& args);
Status run_platform_alert_settings_set(platform::Context& context, const GlobalOptions& globals,
                                       const cli::platform_command::AlertSettingsSet& args);
Status run_platform_yahoo_feedback_set(platform::Context& context, const GlobalOptions& globals,
                                       const cli::platform_command::YahooFeedbackSet& args);
Status run_platform_security_compromise_raise(platform::Context& context, const GlobalOptions& globals,
                                              const cli::platform_command::SecurityCompromiseRaise& args);
// Takes no request file: the notice comes from the arguments and the company from --company.
Status run_platform_security_compromise_resolve(platform::Context& context, const GlobalOptions& globals,
                                                const cli::platform_command::SecurityCompromiseResolve& args);
// The account comes from the arguments and the reviewed inventory's digest from the file.
Status run_platform_user_close(platform::Context& context, const GlobalOptions& globals,
                               const cli::platform_command::UserClose& args);
// The one read among these, so it runs without the write gate.
Status run_platform_database_pools_show(platform::Context& context, const GlobalOptions& globals,
                                        const cli::platform_command::database_pools::Show& args);
// The cluster is named in the arguments, the new settings in the file.
Status run_platform_database_pools_set(platform::Context& context, const GlobalOptions& globals,
                                       const cli::platform_command::database_pools::Set& args);

}  // namespace harbrix

#pragma once
// The mail service's lifecycle: the packages on offer, accepting a package term, enrolment and
// provisioning, and suspending, resuming and cancelling the whole service. The program enforces
// no order among them: each sends its one request and prints what the API answers.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email {
struct Offer;
struct Agree;
struct Enroll;
struct Provision;
namespace service {
struct Cancellation;
struct Cancel;
struct CancelWithdraw;
struct Suspend;
struct Resume;
}  // namespace service
}  // namespace harbrix::cli::email

namespace harbrix {

Status run_email_offer(platform::Context& context, const GlobalOptions& globals,
                       const cli::email::Offer& args);
Status run_email_agree(platform::Context& context, const GlobalOptions& globals,
                       const cli::email::Agree& args);
Status run_email_enroll(platform::Context& context, const GlobalOptions& globals,
                        const cli::email::Enroll& args);
Status run_email_provision(platform::Context& context, const GlobalOptions& globals,
                           const cli::email::Provision& args);
Status run_email_service_cancellation(platform::Context& context, const GlobalOptions& globals,
                                      const cli::email::service::Cancellation& args);
Status run_email_service_cancel(platform::Context& context, const GlobalOptions& globals,
                                const cli::email::service::Cancel& args);
Status run_email_service_cancel_withdraw(platform::Context& context, const GlobalOptions& globals,
                                         const cli::email::service::CancelWithdraw& args);
Status run_email_service_suspend(platform::Context& context, const GlobalOptions& globals,
                                 const cli::email::service::Suspend& args);
Status run_email_service_resume(platform::Context& context, const GlobalOptions& globals,
                                const cli::email::service::Resume& args);

}  // namespace harbrix

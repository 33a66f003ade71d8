#pragma once
// `harbrix email sending-ip`: a company's dedicated sending address claims. `list` and `show`
// read them; `order`, `hostname` and `release` are the three acts that change one.

#include <string>

#include "output/text.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::api {
struct HostingEmailSendingIpAssignmentData;
}  // namespace harbrix::api

namespace harbrix::cli::email::sending_ip {
struct List;
struct Show;
struct Order;
struct Hostname;
struct Release;
}  // namespace harbrix::cli::email::sending_ip

namespace harbrix {

Status run_email_sending_ip_list(platform::Context& context, const GlobalOptions& globals,
                                 const cli::email::sending_ip::List& args);
Status run_email_sending_ip_show(platform::Context& context, const GlobalOptions& globals,
                                 const cli::email::sending_ip::Show& args);
Status run_email_sending_ip_order(platform::Context& context, const GlobalOptions& globals,
                                  const cli::email::sending_ip::Order& args);
Status run_email_sending_ip_hostname(platform::Context& context, const GlobalOptions& globals,
                                     const cli::email::sending_ip::Hostname& args);
Status run_email_sending_ip_release(platform::Context& context, const GlobalOptions& globals,
                                    const cli::email::sending_ip::Release& args);

namespace email {
// The one line of a claim in a list or under a write: its lane, state, pair and what is still
// outstanding before it may send.
Text render_sending_ip_claim_line(const api::HostingEmailSendingIpAssignmentData& claim);
// The claim with every readiness check and each step it has reached.
Text render_sending_ip_claim_detail(const api::HostingEmailSendingIpAssignmentData& claim);
}  // namespace email

}  // namespace harbrix

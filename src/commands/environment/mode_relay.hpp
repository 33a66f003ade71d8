#pragma once
// `harbrix environment mode review|set` and `mail-relay-test`: an environment's live or test
// protection, and one real test message through its mail relay.

#include <chrono>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct MailRelayTestArgs;
namespace mode {
struct Review;
struct Set;
}  // namespace mode
}  // namespace harbrix::cli::environment

namespace harbrix {

inline constexpr std::chrono::seconds kMailRelayPollInterval{2};
inline constexpr std::chrono::seconds kMailRelayTimeLimit{180};

Status run_mode_review(platform::Context& context, const GlobalOptions& globals,
                       const cli::environment::mode::Review& args);
// The switch is always made against the generation a review in the same run reports.
Status run_mode_set(platform::Context& context, const GlobalOptions& globals,
                    const cli::environment::mode::Set& args);
// Starts the diagnosis, then reads it every 2 s on the context's clock until it leaves
// "running" or 180 s have passed since the start answer.
Status run_mail_relay_test(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::MailRelayTestArgs& args);

}  // namespace harbrix

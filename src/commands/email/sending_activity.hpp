#pragma once
// What the sending relay recorded: the outcome for each recipient of one message, or one UTC
// day of submissions a page at a time. The command never follows the cursor itself; the user
// continues with the hint it prints.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email {
struct SendingActivity;
namespace sending_activity {
struct List;
}  // namespace sending_activity
}  // namespace harbrix::cli::email

namespace harbrix {

// The one-message form; the bare command without a message is refused with the usage.
Status run_email_sending_activity(platform::Context& context, const GlobalOptions& globals,
                                  const cli::email::SendingActivity& args);
// The day listing; a message given together with `list` is refused with the same usage.
Status run_email_sending_activity_list(platform::Context& context, const GlobalOptions& globals,
                                       const cli::email::sending_activity::List& args);

}  // namespace harbrix

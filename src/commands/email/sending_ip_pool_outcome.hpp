#pragma once
// The answer of registering or retiring a pair of the sending address pool: the pair's two
// lines under the description, or the pair as `result`.

#include "core/result.hpp"
#include "model/email/sending_ips.hpp"
#include "output/answer.hpp"
#include "platform/io.hpp"
#include "write/outcome.hpp"

namespace harbrix {

Status print_sending_ip_pool_write_outcome(platform::Context& context, OutputMode mode,
                                           const WriteOutcome<api::HostingEmailSendingIpPoolPairData>& outcome);

}  // namespace harbrix

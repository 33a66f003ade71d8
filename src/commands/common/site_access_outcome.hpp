#pragma once
// The outcome of a change to a site-access rule, as the environment and the application
// commands both print it: kind "site-write", the rule as it stands after the change.

#include "core/result.hpp"
#include "model/hosting/site_access.hpp"
#include "output/answer.hpp"
#include "platform/io.hpp"
#include "write/outcome.hpp"

namespace harbrix {

Status print_site_access_write_outcome(platform::Context& context, OutputMode mode,
                                       const WriteOutcome<api::HostingSiteAccessData>& outcome);

}  // namespace harbrix

#pragma once
// `harbrix environment site-insights-page-recheck` and `-page-recheck-status`: one page of a
// site checked again now, and that check read back.

#include <string>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"

namespace harbrix::api {
struct HostingSitePageRecheckData;
}  // namespace harbrix::api

namespace harbrix::cli::environment {
struct PageRecheckArgs;
struct PageRecheckStatusArgs;
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_site_page_recheck(platform::Context& context, const GlobalOptions& globals,
                             const cli::environment::PageRecheckArgs& args);
Status run_site_page_recheck_status(platform::Context& context, const GlobalOptions& globals,
                                    const cli::environment::PageRecheckStatusArgs& args);

// One line while queued or failed; three once checked (the page, the fixed rules, the open
// rules).
Text render_page_recheck(const api::HostingSitePageRecheckData& recheck);

}  // namespace harbrix

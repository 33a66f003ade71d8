#pragma once
// `harbrix environment site-insights-verify`, `-audit` and `-fix`: the writes on one site that
// answer with the environment's refreshed site insights.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct SiteInsightsSiteArgs;
struct SiteInsightsFixArgs;
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_site_insights_verify(platform::Context& context, const GlobalOptions& globals,
                                const cli::environment::SiteInsightsSiteArgs& args);
Status run_site_insights_audit(platform::Context& context, const GlobalOptions& globals,
                               const cli::environment::SiteInsightsSiteArgs& args);
Status run_site_insights_fix(platform::Context& context, const GlobalOptions& globals,
                             const cli::environment::SiteInsightsFixArgs& args);

}  // namespace harbrix

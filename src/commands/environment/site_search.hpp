#pragma once
// `harbrix environment site-insights-search`, `-search-connect` and `-search-disconnect`: where
// a site's search figures come from, and the connections to Google and Bing search properties.

#include <string>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"

namespace harbrix::api {
struct HostingSiteSearchConnectionData;
struct HostingSiteSearchData;
}  // namespace harbrix::api

namespace harbrix::cli::environment {
struct SiteInsightsSiteArgs;
struct SiteSearchProviderArgs;
struct Connect;
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_site_search_show(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::SiteInsightsSiteArgs& args);
Status run_site_search_connect(platform::Context& context, const GlobalOptions& globals,
                               const cli::environment::Connect& args);
Status run_site_search_disconnect(platform::Context& context, const GlobalOptions& globals,
                                  const cli::environment::SiteSearchProviderArgs& args);

// Three lines: provider, status and property; how far the imports reach; what to do next.
Text render_site_search_connection(const api::HostingSiteSearchConnectionData& connection);
// The providers the platform imports from, then each connection's block.
Text render_site_search(const api::HostingSiteSearchData& search);

}  // namespace harbrix

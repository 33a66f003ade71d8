#pragma once
// `harbrix application site-access`, `site-access-set` and `site-access-rotate`: the sign-in
// rule in front of one application, and the credentials of the edge that enforces it.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::application {
struct SiteAccess;
struct SiteAccessSet;
struct SiteAccessRotate;
}  // namespace harbrix::cli::application

namespace harbrix {

Status run_application_site_access(platform::Context& context, const GlobalOptions& globals,
                                   const cli::application::SiteAccess& args);
Status run_application_site_access_set(platform::Context& context, const GlobalOptions& globals,
                                       const cli::application::SiteAccessSet& args);
Status run_application_site_access_rotate(platform::Context& context, const GlobalOptions& globals,
                                          const cli::application::SiteAccessRotate& args);

}  // namespace harbrix

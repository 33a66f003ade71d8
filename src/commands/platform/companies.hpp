#pragma once
// `platform companies`, `platform company-activity` and `platform company-activity-show`: every
// company on the platform, and one company's activity log.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::platform_command {
struct Companies;
struct CompanyActivity;
struct CompanyActivityShow;
}  // namespace harbrix::cli::platform_command

namespace harbrix {

Status run_platform_companies(platform::Context& context, const GlobalOptions& globals,
                              const cli::platform_command::Companies& args);
Status run_platform_company_activity(platform::Context& context, const GlobalOptions& globals,
                                     const cli::platform_command::CompanyActivity& args);
Status run_platform_company_activity_show(platform::Context& context, const GlobalOptions& globals,
                                          const cli::platform_command::CompanyActivityShow& args);

}  // namespace harbrix

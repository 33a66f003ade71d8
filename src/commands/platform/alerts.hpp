#pragma once
// `platform alerts`, `platform alert-add`, `platform alert` and `platform alert-test`: the
// addresses told about platform failures, the changes to them, and a test alert to all of them.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::platform_command {
struct Alerts;
struct AlertAdd;
struct Alert;
struct AlertTest;
}  // namespace harbrix::cli::platform_command

namespace harbrix {

Status run_platform_alerts(platform::Context& context, const GlobalOptions& globals,
                           const cli::platform_command::Alerts& args);
Status run_platform_alert_add(platform::Context& context, const GlobalOptions& globals,
                              const cli::platform_command::AlertAdd& args);
Status run_platform_alert(platform::Context& context, const GlobalOptions& globals,
                          const cli::platform_command::Alert& args);
Status run_platform_alert_test(platform::Context& context, const GlobalOptions& globals,
                               const cli::platform_command::AlertTest& args);

}  // namespace harbrix

#pragma once
// `harbrix application list` and `show`: the applications of one environment, and one of them
// in full.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::application {
struct List;
struct Show;
}  // namespace harbrix::cli::application

namespace harbrix {

Status run_application_list(platform::Context& context, const GlobalOptions& globals,
                            const cli::application::List& args);
Status run_application_show(platform::Context& context, const GlobalOptions& globals,
                            const cli::application::Show& args);

}  // namespace harbrix

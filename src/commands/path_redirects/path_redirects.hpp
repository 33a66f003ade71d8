#pragma once
// `harbrix path-redirects show|preview|apply`: the company's ordered path redirect rules. The
// command keeps no rule logic: a draft file goes to the API as read, the answer is printed.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::path_redirects {
struct Show;
struct Preview;
struct Apply;
}  // namespace harbrix::cli::path_redirects

namespace harbrix {

Status run_path_redirects_show(platform::Context& context, const GlobalOptions& globals,
                               const cli::path_redirects::Show& args);
Status run_path_redirects_preview(platform::Context& context, const GlobalOptions& globals,
                                  const cli::path_redirects::Preview& args);
Status run_path_redirects_apply(platform::Context& context, const GlobalOptions& globals,
                                const cli::path_redirects::Apply& args);

}  // namespace harbrix

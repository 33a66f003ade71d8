#pragma once
// `harbrix dev`: a private local copy of one WordPress site with its database, run with Docker
// Compose. `prepare`, `refresh` and `delete` are writes and pass the write gate; `start`, `stop`
// and `status` act at once.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::dev {
struct Prepare;
struct Start;
struct Status;
struct Stop;
struct Refresh;
struct Delete;
}  // namespace harbrix::cli::dev

namespace harbrix {

Status run_dev_prepare(platform::Context& context, const GlobalOptions& globals, const cli::dev::Prepare& args);
Status run_dev_start(platform::Context& context, const GlobalOptions& globals, const cli::dev::Start& args);
Status run_dev_status(platform::Context& context, const GlobalOptions& globals, const cli::dev::Status& args);
Status run_dev_stop(platform::Context& context, const GlobalOptions& globals, const cli::dev::Stop& args);
Status run_dev_refresh(platform::Context& context, const GlobalOptions& globals, const cli::dev::Refresh& args);
Status run_dev_delete(platform::Context& context, const GlobalOptions& globals, const cli::dev::Delete& args);

}  // namespace harbrix

#pragma once
// `harbrix provider-connections`: the company's saved logins to old hosts and the checks run
// against them from one of its environments. Every subcommand first settles the API client and
// the company. A connection's request document can hold a password or key: it is read only after
// the write gate, from a private file or standard input, and goes only into the request body.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::provider_connections {
struct List;
struct Show;
struct Add;
struct Update;
struct Check;
struct CheckShow;
struct Rotate;
struct Revoke;
struct Remove;
}  // namespace harbrix::cli::provider_connections

namespace harbrix {

Status run_provider_connections_list(platform::Context& context, const GlobalOptions& globals,
                                     const cli::provider_connections::List& args);
Status run_provider_connections_show(platform::Context& context, const GlobalOptions& globals,
                                     const cli::provider_connections::Show& args);
Status run_provider_connections_check_show(platform::Context& context, const GlobalOptions& globals,
                                           const cli::provider_connections::CheckShow& args);
Status run_provider_connections_add(platform::Context& context, const GlobalOptions& globals,
                                    const cli::provider_connections::Add& args);
Status run_provider_connections_update(platform::Context& context, const GlobalOptions& globals,
                                       const cli::provider_connections::Update& args);
Status run_provider_connections_check(platform::Context& context, const GlobalOptions& globals,
                                      const cli::provider_connections::Check& args);
Status run_provider_connections_rotate(platform::Context& context, const GlobalOptions& globals,
                                       const cli::provider_connections::Rotate& args);
Status run_provider_connections_revoke(platform::Context& context, const GlobalOptions& globals,
                                       const cli::provider_connections::Revoke& args);
Status run_provider_connections_remove(platform::Context& context, const GlobalOptions& globals,
                                       const cli::provider_connections::Remove& args);

}  // namespace harbrix

#pragma once
// `harbrix registry-connections`: the container-registry accounts the company's images are
// pulled with. Every subcommand first settles the API client and the company. The credential
// comes from standard input or HARBRIX_REGISTRY_CREDENTIAL and goes only into a request body.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::registry_connections {
struct List;
struct Show;
struct Add;
struct Update;
struct Check;
struct Rotate;
struct Revoke;
struct Remove;
}  // namespace harbrix::cli::registry_connections

namespace harbrix {

Status run_registry_connections_list(platform::Context& context, const GlobalOptions& globals,
                                     const cli::registry_connections::List& args);
Status run_registry_connections_show(platform::Context& context, const GlobalOptions& globals,
                                     const cli::registry_connections::Show& args);
Status run_registry_connections_check(platform::Context& context, const GlobalOptions& globals,
                                      const cli::registry_connections::Check& args);
Status run_registry_connections_add(platform::Context& context, const GlobalOptions& globals,
                                    const cli::registry_connections::Add& args);
Status run_registry_connections_update(platform::Context& context, const GlobalOptions& globals,
                                       const cli::registry_connections::Update& args);
Status run_registry_connections_rotate(platform::Context& context, const GlobalOptions& globals,
                                       const cli::registry_connections::Rotate& args);
Status run_registry_connections_revoke(platform::Context& context, const GlobalOptions& globals,
                                       const cli::registry_connections::Revoke& args);
Status run_registry_connections_remove(platform::Context& context, const GlobalOptions& globals,
                                       const cli::registry_connections::Remove& args);

}  // namespace harbrix

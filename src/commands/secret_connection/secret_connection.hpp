#pragma once
// `harbrix secret-connection`: an environment's connections to an outside secret manager.
// Every subcommand first settles the API client and the company, so a dry run needs them too.
// The machine identity's client secret and a CA certificate are read from private files or
// standard input before the gate, and go only into the request body.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::secret_connection {
struct List;
struct Show;
struct Preview;
struct Test;
struct Add;
struct Link;
struct Unlink;
struct Sync;
struct Rotate;
struct Revoke;
struct Remove;
}  // namespace harbrix::cli::secret_connection

namespace harbrix {

Status run_secret_connection_list(platform::Context& context, const GlobalOptions& globals,
                                  const cli::secret_connection::List& args);
Status run_secret_connection_show(platform::Context& context, const GlobalOptions& globals,
                                  const cli::secret_connection::Show& args);
Status run_secret_connection_preview(platform::Context& context, const GlobalOptions& globals,
                                     const cli::secret_connection::Preview& args);
Status run_secret_connection_test(platform::Context& context, const GlobalOptions& globals,
                                  const cli::secret_connection::Test& args);
Status run_secret_connection_add(platform::Context& context, const GlobalOptions& globals,
                                 const cli::secret_connection::Add& args);
Status run_secret_connection_link(platform::Context& context, const GlobalOptions& globals,
                                  const cli::secret_connection::Link& args);
Status run_secret_connection_unlink(platform::Context& context, const GlobalOptions& globals,
                                    const cli::secret_connection::Unlink& args);
Status run_secret_connection_sync(platform::Context& context, const GlobalOptions& globals,
                                  const cli::secret_connection::Sync& args);
Status run_secret_connection_rotate(platform::Context& context, const GlobalOptions& globals,
                                    const cli::secret_connection::Rotate& args);
Status run_secret_connection_revoke(platform::Context& context, const GlobalOptions& globals,
                                    const cli::secret_connection::Revoke& args);
Status run_secret_connection_remove(platform::Context& context, const GlobalOptions& globals,
                                    const cli::secret_connection::Remove& args);

}  // namespace harbrix

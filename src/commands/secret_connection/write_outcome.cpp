/*
 * Prints the outcome of a write that answers with a connection, by handing the shared write
 * printer one converter for the JSON and one for the text.
 */
#include "commands/secret_connection/write_outcome.hpp"

#include "commands/common/connection_output.hpp"
#include "json/write_record.hpp"

namespace harbrix {

Status print_secret_connection_write_outcome(platform::Context& context, OutputMode mode,
                                             const WriteOutcome<api::HostingExternalSecretConnectionData>& outcome) {
    return print_write_outcome(context, mode, outcome, json::to_json_value<api::HostingExternalSecretConnectionData>,
                               render_secret_connection);
}

}  // namespace harbrix

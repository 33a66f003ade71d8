/*
 * Makes two reads through the API client and turns a failed one into a command failure that names
 * what was being read. Each function issues one call and hands the answer over whole; nothing is
 * kept here between calls, so asking again means calling the client again.
 */
#include "commands/common/repository_connections.hpp"

#include <string>

#include "api/client/frame.hpp"
#include "api/operations/connections.hpp"
#include "api/render_error.hpp"
#include "output/text.hpp"

namespace harbrix {

Result<std::vector<api::HostingRepositoryConnectionData>> list_repository_connections(const ApiClient& client,
                                                                                     std::string_view company) {
    auto connections = client::call<operations::HostingRepositoryConnectionIndex>(client, {company});
    if (!connections) return render_api_error(connections.error(), "the GitHub connections");
    // Dereferencing gives an lvalue, so without the move the whole vector would be copied.
    return std::move(*connections);
}

Result<api::HostingRepositoryBranchesData> list_repository_branches(const ApiClient& client,
                                                                    std::string_view company,
                                                                    std::string_view connection,
                                                                    std::int64_t repository_id) {
    // The call takes the id as text, beside the two string views; a named string stays alive until
    // the call has returned.
    const std::string repository = std::to_string(repository_id);
    auto branches =
        client::call<operations::HostingRepositoryConnectionBranches>(client, {company, connection, repository});
    if (!branches) {
        return render_api_error(branches.error(), text::format("the branches of repository {} through connection {}",
                                                               repository_id, connection));
    }
    return std::move(*branches);
}

}  // namespace harbrix

// The `repository` reads: the company's connections, the repositories one connection reaches,
// and the branches of one repository, each one request and its answer printed whole.

#include <fmt/format.h>

#include <string>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/repository_connections.hpp"
#include "api/render_error.hpp"
#include "cli/tree/repository.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/repository_connections.hpp"
#include "commands/repository/repository.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace repository_reads {
namespace {

// Each command opens the company client, fetches through it, and builds a text form and a JSON
// form of the same answer before print_read_answer receives both with the output mode. The JSON is
// wrapped with a "kind" word and a key that names the payload. The two list commands fill both
// forms in one loop, so their order matches, and swap in a sentence when the text would be empty.
// A failed fetch returns before anything is printed.
Text connection_line(const api::HostingRepositoryConnectionData& connection) {
    // The login is padded to 24 columns, so "acme" is followed by 20 spaces of padding; a longer
    // login is not cut and pushes the rest of its line right.
    return text::format("  {}  {:<24} {}  {} selection(s)", connection.uuid,
                       connection.accountLogin, connection.revoked ? "revoked" : "active",
                       connection.repositories.size());
}

Json repository_json(const api::GitHubRepositoryData& repository) {
    // The keys are written out by hand, so a field added to the record does not appear in the JSON
    // until it is added here. The trailing underscore in private_ avoids the C++ keyword, and the
    // key drops it.
    return Json{{"defaultBranch", repository.defaultBranch},
                {"fullName", repository.fullName},
                {"id", repository.id},
                {"name", repository.name},
                {"owner", repository.owner},
                {"private", repository.private_}};
}

}  // namespace
}  // namespace repository_reads

Status run_repository_list(platform::Context& context, const GlobalOptions& globals,
                           const cli::repository::List&) {
    using namespace repository_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(auto connections, list_repository_connections(open.client, open.company));
    // Starting from an array makes an empty answer print as an empty list and not as null.
    Json list = Json::array();
    std::vector<Text> lines;
    for (const auto& connection : connections) {
        list.push_back(json::to_json_value(connection));
        lines.push_back(connection_line(connection));
    }
    // The sentence replaces only the text form; the JSON form still carries the empty list, so a
    // script needs no special case.
    Text text = lines.empty() ? Text("No GitHub connections yet.") : text::join(lines, "\n");
    return print_read_answer(context, output_mode(globals.json),
                             Json{{"kind", "connections"}, {"connections", std::move(list)}},
                             std::move(text));
}

Status run_repository_repositories(platform::Context& context, const GlobalOptions& globals,
                                   const cli::repository::Repositories& args) {
    using namespace repository_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto repositories = client::call<operations::HostingRepositoryConnectionRepositories>(
        open.client, {open.company, args.connection});
    // This command makes the API call directly, so it words the error itself and names the
    // connection; the other two pass on the failure their list helper returns.
    if (!repositories) {
        return render_api_error(repositories.error(),
                                failure_format("the repositories of connection {}", args.connection));
    }
    Json list = Json::array();
    std::vector<Text> lines;
    for (const auto& repository : *repositories) {
        list.push_back(repository_json(repository));
        // The id is right-aligned in 12 columns and the name left-aligned in 40: an id of 12345
        // gets seven spaces before it, so the digits line up at their right edge.
        lines.push_back(text::format("  {:>12}  {:<40} {}", repository.id, repository.fullName,
                                    repository.defaultBranch));
    }
    Text text = lines.empty() ? Text("This connection offers no repositories.") : text::join(lines, "\n");
    return print_read_answer(context, output_mode(globals.json),
                             Json{{"kind", "repositories"}, {"repositories", std::move(list)}},
                             std::move(text));
}

Status run_repository_branches(platform::Context& context, const GlobalOptions& globals,
                               const cli::repository::Branches& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(
        api::HostingRepositoryBranchesData answer,
        list_repository_branches(open.client, open.company, args.connection, args.repository));
    Text text = text::format("Default branch: {}", answer.defaultBranch);
    // The line break goes in front of each name, so the text has no trailing one, and with no
    // branches it is just the default branch line.
    for (const std::string& branch : answer.branches) text += text::format("\n  {}", branch);
    if (answer.truncated)
        text += "\n  (GitHub returned more branches than were read; the list is cut short)";
    // The JSON carries the truncated flag as well, so a script can tell a partial list from a full
    // one without the notice in the text.
    Json branches{{"branches", answer.branches},
                  {"defaultBranch", answer.defaultBranch},
                  {"truncated", answer.truncated}};
    return print_read_answer(context, output_mode(globals.json),
                             Json{{"kind", "branches"}, {"branches", std::move(branches)}},
                             std::move(text));
}

}  // namespace harbrix

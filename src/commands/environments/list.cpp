/*
 * Prints a company's environments as JSON or as one line each. The order of calls is fixed:
 * resolving the company needs the client, and the listing needs both. JSON gets the whole page
 * with its meta, the text only the items.
 */
#include "commands/environments/list.hpp"

#include <fmt/format.h>

#include "commands/environment/environment_calls.hpp"
#include "json/write_record.hpp"
#include "model/hosting/environment_list.hpp"
#include "output/answer.hpp"
#include "scope/company_scope.hpp"
#include "store/access.hpp"

namespace harbrix {
namespace environments_list {
namespace {

Text environment_lines(const std::vector<api::HostingEnvironmentSummaryData>& rows) {
    std::vector<Text> slugs;
    for (const auto& row : rows) slugs.push_back(Text::value(row.slug));
    // The column needs all the slugs at once to give them a common width. Each is then paired with
    // its row by index, so their order and number must stay those of `rows`.
    slugs = Text::column(std::move(slugs));
    std::vector<Text> lines;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        lines.push_back(text::format("  {}  {}  {}  {}", rows[i].uuid, slugs[i], rows[i].name, rows[i].cluster.name));
    }
    return text::join(lines, "\n");
}

}  // namespace
}  // namespace environments_list

Status run_environments(platform::Context& context, const GlobalOptions& globals,
                        const cli::Environments& /*args*/) {
    using namespace environments_list;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    HARBRIX_TRY(std::string company, resolve_company_scope(context, globals, client));
    HARBRIX_TRY(api::HostingEnvironmentPageData list, list_company_environments(client, company));
    // The total comes from the page's meta, not from the items, so an empty page with a total of
    // 12 reads "0 of 12".
    Text text = list.items.empty() ? text::format("No environments in this company (0 of {}).", list.meta.total)
                                   : environment_lines(list.items);
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(list), std::move(text));
}

}  // namespace harbrix

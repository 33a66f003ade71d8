#include "commands/environments/list.hpp"

#include <fmt/format.h>

#include "commands/environment/environment_calls.hpp"
#include "core/utf8.hpp"
#include "core/width.hpp"
#include "json/write_record.hpp"
#include "model/hosting/environment_list.hpp"
#include "output/answer.hpp"
#include "output/padding.hpp"
#include "scope/company_scope.hpp"
#include "store/access.hpp"

namespace harbrix {
namespace environments_list {
namespace {

Text environment_lines(const std::vector<api::HostingEnvironmentSummaryData>& rows) {
    std::size_t width = 0;
    for (const auto& row : rows) width = std::max(width, text_width(row.slug));
    std::vector<Text> lines;
    for (const auto& row : rows) {
        lines.push_back(text::format("  {}  {}  {}  {}", row.uuid, Text::padded(Text::value(row.slug), width), row.name,
                                     row.cluster.name));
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
    Text text = list.items.empty() ? text::format("No environments in this company (0 of {}).", list.meta.total)
                                   : environment_lines(list.items);
    return print_answer(context, output_mode(globals.json), json::to_json_value(list), std::move(text));
}

}  // namespace harbrix

#include "commands/environments/list.hpp"

#include <fmt/format.h>

#include "commands/environment/environment_calls.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "model/hosting/environment_list.hpp"
#include "output/answer.hpp"
#include "output/padding.hpp"
#include "output/terminal_text.hpp"
#include "scope/company_scope.hpp"
#include "store/access.hpp"

namespace harbrix {
namespace environments_list {
namespace {

std::string environment_lines(const std::vector<api::HostingEnvironmentSummaryData>& rows) {
    std::size_t width = 0;
    for (const auto& row : rows) width = std::max(width, utf8::count_code_points(row.slug));
    std::string text;
    for (const auto& row : rows) {
        if (!text.empty()) text += "\n";
        text += fmt::format("  {}  {}  {}  {}", inline_value(row.uuid), inline_value(pad_right(row.slug, width)),
                            inline_value(row.name), inline_value(row.cluster.name));
    }
    return text;
}

}  // namespace
}  // namespace environments_list

Status run_environments(platform::Context& context, const GlobalOptions& globals,
                        const cli::Environments& /*args*/) {
    using namespace environments_list;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    HARBRIX_TRY(std::string company, resolve_company_scope(context, globals, client));
    HARBRIX_TRY(api::HostingEnvironmentPageData list, list_company_environments(client, company));
    std::string text = list.items.empty()
                           ? fmt::format("No environments in this company (0 of {}).", list.meta.total)
                           : environment_lines(list.items);
    return print_answer(context, output_mode(globals.json), json::to_json_value(list), std::move(text));
}

}  // namespace harbrix

/*
 * Lists the path routes of one environment: the page is fetched in a single call and handed to the
 * printer both as a JSON value and as rendered text, with the output mode passed alongside.
 */
#include "commands/application/routes.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/application_routes.hpp"
#include "api/render_error.hpp"
#include "cli/tree/application.hpp"
#include "commands/application/record_text.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {

Status run_application_routes(platform::Context& context, const GlobalOptions& globals,
                              const cli::application::Routes& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // No page number or size is passed, so what gets printed is what this one answer holds.
    auto page = client::call<operations::HostingApplicationRouteIndex>(open.client, {open.company, args.environment});
    if (!page) {
        return render_api_error(page.error(), failure_format("environment {} application routes", args.environment));
    }
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("routes", "page", json::to_json_value(*page)),
                             render_application_routes(*page));
}

}  // namespace harbrix

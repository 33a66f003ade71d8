/*
 * Reads the applications of an environment, or a single one, and prints them as JSON or as text.
 * Both commands take the same path: open the company client, make one typed API call, turn an API
 * error into a message that names what was asked for, and print the record. The JSON and the text
 * are both built from the same answer, so neither needs a second request. Nothing is written or
 * kept between calls.
 */
#include "commands/application/list_show.hpp"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/applications.hpp"
#include "api/render_error.hpp"
#include "cli/tree/application.hpp"
#include "commands/application/record_text.hpp"
#include "commands/common/company_client.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace application_list_show {
namespace {

using namespace operations;

// An empty page gives a single sentence without the header, so the manage permission is not shown
// in that case. Otherwise the count is the size of this page's list.
Text application_list_text(const api::HostingApplicationPageData& page) {
    if (page.applications.empty()) return "No applications in this environment.";
    std::vector<Text> lines{
        text::format("Applications ({}):  can manage: {}", page.applications.size(), page.canManage)};
    for (const auto& application : page.applications) {
        lines.push_back(text::format("  {}  {}  {}", application.name, application.typeName, application.uuid));
    }
    return text::join(lines, "\n");
}

}  // namespace
}  // namespace application_list_show

Status run_application_list(platform::Context& context, const GlobalOptions& globals,
                            const cli::application::List& args) {
    using namespace application_list_show;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // A failure returns on the next line, so page is dereferenced only when it holds an answer.
    auto page = client::call<HostingApplicationIndex>(open.client, {open.company, args.environment});
    if (!page) return render_api_error(page.error(), failure_format("environment {} applications", args.environment));
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*page),
                             application_list_text(*page));
}

// Uses the same summary as the write commands, so an application reads alike after a show and
// after a create.
Status run_application_show(platform::Context& context, const GlobalOptions& globals,
                            const cli::application::Show& args) {
    using namespace application_list_show;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto application =
        client::call<HostingApplicationShow>(open.client, {open.company, args.environment, args.uuid});
    if (!application) {
        return render_api_error(application.error(),
                                failure_format("application {} in environment {}", args.uuid, args.environment));
    }
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*application),
                             render_application_summary(*application));
}

}  // namespace harbrix

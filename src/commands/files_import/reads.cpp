// `files import list` and `files import status`: the environment's imports as the platform
// answers them, and one import, followed until it ends when --wait asks.

#include <fmt/format.h>

#include <string>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/file_imports.hpp"
#include "api/render_error.hpp"
#include "cli/tree/files.hpp"
#include "commands/common/company_client.hpp"
#include "commands/files_import/files_import.hpp"
#include "commands/files_import/follow.hpp"
#include "commands/files_import/text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {

Status run_file_import_list(platform::Context& context, const GlobalOptions& globals,
                            const cli::files::imports::List& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto jobs = client::call<operations::HostingFileImportsIndex>(open.client, {open.company, args.environment});
    if (!jobs) return render_api_error(jobs.error(), "the file imports");
    // In the platform's order: the client neither sorts nor filters.
    Json list = Json::array();
    std::vector<Text> texts;
    for (const api::HostingFileImportData& job : *jobs) {
        list.push_back(json::to_json_value(job));
        texts.push_back(render_file_import_state(job));
    }
    Text text = texts.empty() ? Text("This environment has no file imports.") : text::join(texts, "\n");
    return print_read_answer(context, output_mode(globals.json), list, std::move(text));
}

Status run_file_import_show(platform::Context& context, const GlobalOptions& globals,
                            const cli::files::imports::Status& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto job = client::call<operations::HostingFileImportsShow>(open.client,
                                                                {open.company, args.environment, args.import});
    if (!job) return render_api_error(job.error(), failure_format("file import {}", args.import));
    api::HostingFileImportData current = std::move(*job);
    if (args.wait) {
        HARBRIX_TRY(current, run_file_import_status(context, open.client, open.company, args.environment,
                                                    std::move(current), args.timeout));
    }
    return print_file_import_answer(context, output_mode(globals.json), current);
}

}  // namespace harbrix

/*
 * Answers two queries about one environment: its status and the coverage of its profile. Both
 * commands open a client for the company, fetch one record and hand it to the same printer along
 * with a JSON converter and a text form. The text is built only when text output was asked for.
 * Any failure to open the client or to fetch returns before anything is printed here.
 */
#include "commands/environment/show.hpp"

#include <vector>

#include "cli/tree/environment_configuration.hpp"
#include "cli/tree/environment_runtime.hpp"
#include "commands/common/company_client.hpp"
#include "commands/environment/environment_calls.hpp"
#include "commands/environment/profile.hpp"
#include "commands/environment/status_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"

namespace harbrix {
namespace environment_show {
namespace {

// Lists the mode, the count and then the gaps. With 3 present of 5 expected and two keys missing,
// it gives the mode line, "Present 3 of 5", "Missing (2):" and the two keys, each indented on its
// own line. The counts are printed as received, while the heading's number comes from the length
// of the missing list.
Text profile_text(const api::HostingProfileCoverageData& coverage) {
    std::vector<Text> lines;
    lines.push_back(text::format("Mode: {}", json::wire_word(coverage.mode)));
    lines.push_back(text::format("Present {} of {}", coverage.present, coverage.expected));
    if (coverage.missing.empty()) {
        lines.push_back("Nothing missing.");
    } else {
        lines.push_back(text::format("Missing ({}):", coverage.missing.size()));
        for (const auto& entry : coverage.missing) lines.push_back(text::format("  {}", entry.key));
    }
    return text::join(lines, "\n");
}

}  // namespace
}  // namespace environment_show

Status run_environment_show(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::Show& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // These names refer to members of `open`, which therefore has to stay in scope until the fetch
    // is done.
    const auto& [client, company] = open;
    HARBRIX_TRY(api::HostingEnvironmentData environment, fetch_environment(client, company, args.uuid));
    const OutputMode mode = output_mode(globals.json);
    // In JSON mode the text argument is left empty, which avoids rendering a status that would not
    // be shown.
    return print_read_record_answer(context, mode, environment, json::to_json_value<api::HostingEnvironmentData>,
                                    mode == OutputMode::Text ? render_environment_status(environment)
                                                             : Text());
}

Status run_environment_profile(platform::Context& context, const GlobalOptions& globals,
                               const cli::environment::EnvironmentProfileArgs& args) {
    using namespace environment_show;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const auto& [client, company] = open;
    HARBRIX_TRY(api::HostingProfileCoverageData coverage,
                fetch_environment_profile(client, company, args.environment));
    const OutputMode mode = output_mode(globals.json);
    // The printer gets the record and its converter as well as the text, so a new field needs
    // adding to profile_text only if the text output should show it.
    return print_read_record_answer(context, mode, coverage, json::to_json_value<api::HostingProfileCoverageData>,
                                    mode == OutputMode::Text ? profile_text(coverage) : Text());
}

}  // namespace harbrix

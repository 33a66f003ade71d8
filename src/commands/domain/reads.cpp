// The company's names: every page of the list, and one name in detail.

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/domains.hpp"
#include "api/render_error.hpp"
#include "cli/tree/domain.hpp"
#include "commands/common/company_client.hpp"
#include "commands/domain/domain.hpp"
#include "commands/domain/domain_text.hpp"
#include "json/write_record.hpp"
#include "paging/page_walk.hpp"

namespace harbrix {
namespace domain_reads {
namespace {

// The heading prints total as passed in, not the size of the vector. An empty vector gets a
// sentence instead of a heading, whatever total says.
Text render_domain_list(const std::vector<api::DomainData>& domains, std::int64_t total) {
    if (domains.empty())
        return "No names held.";
    Text text = text::format("Names ({}):", total);
    for (const auto& domain : domains) {
        // A name a.example with status active, a stale proof and no check time reads "a.example
        // active  proof stale  never checked".
        text += text::format("\n{}  {}  {}  {}", domain.hostname, domain.statusName,
                             domain.proofCurrent ? "proof current" : "proof stale",
                             domain.lastCheckedAt.value_or("never checked"));
    }
    return text;
}

}  // namespace
}  // namespace domain_reads

Status run_domain_list(platform::Context& context, const GlobalOptions& globals,
                       const cli::domain::List&) {
    using namespace domain_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The walker supplies the page number and size for each request, and the pointer to member
    // tells it which vector of a page holds the rows.
    auto domains = walk_pages(
        "company domains", "the company domains",
        [&](std::int64_t page, std::int64_t per_page) {
            return client::call<operations::DomainsIndex>(open.client, {open.company},
                                                          {page, per_page, std::nullopt});
        },
        &api::DomainPageData::domains);
    // The failure is passed on as the walk worded it; run_domain_show, which makes its own call,
    // has to render the error itself.
    if (!domains)
        return std::move(domains).failure();

    // The answer names the company as settled here and always allows managing: the API's own
    // page members describe one page, not the collected list.
    Json rows = Json::array();
    // Converting row by row keeps unstated permissions out of the list too, so a domain has the
    // same members here as in `domain show`.
    for (const auto& domain : domains->domains)
        rows.push_back(write_domain_data_json(domain));
    Json page = Json::object();
    page["companySlug"] = open.company;
    page["canManage"] = true;
    page["meta"] = json::to_json_value(domains->meta);
    // Only the JSON rows are moved. domains itself must stay intact, because the text view in the
    // return below is built from it.
    page["domains"] = std::move(rows);
    Json answer = Json::object();
    answer["kind"] = "domains";
    answer["company"] = open.company;
    answer["page"] = std::move(page);
    return print_read_answer(context, output_mode(globals.json), answer,
                             render_domain_list(domains->domains, domains->meta.total));
}

Status run_domain_show(platform::Context& context, const GlobalOptions& globals,
                       const cli::domain::Show& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The uuid goes into the request as typed, and the failure subject repeats it, so the user
    // sees which domain was asked for.
    auto domain = client::call<operations::DomainsShow>(open.client, {open.company, args.uuid});
    if (!domain)
        return render_api_error(domain.error(), failure_format("domain {}", args.uuid));
    Json answer = Json::object();
    answer["kind"] = "domain";
    answer["domain"] = write_domain_data_json(*domain);
    return print_read_answer(context, output_mode(globals.json), answer,
                             render_domain_ownership(*domain));
}

}  // namespace harbrix

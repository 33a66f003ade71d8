// The company's zone templates as recorded: the whole list and one template.

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/dns_writes.hpp"
#include "api/render_error.hpp"
#include "cli/tree/dns.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/dns/dns.hpp"
#include "commands/dns/dns_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace dns_template_reads {
namespace {

Text render_template_list(const std::vector<api::DnsZoneTemplateData>& templates) {
    if (templates.empty())
        return "No templates recorded.";
    Text text = text::format("Templates ({}):", templates.size());
    for (const auto& entry : templates) {
        text += text::format("\n  {}  {} set(s)  {}", entry.name, entry.recordSetCount,
                            entry.description.value_or("no description"));
    }
    return text;
}

}  // namespace
}  // namespace dns_template_reads

Status run_dns_template_list(platform::Context& context, const GlobalOptions& globals,
                             const cli::dns::templates::List&) {
    using namespace dns_template_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto list = client::call<operations::DnsTemplatesIndex>(open.client, {open.company});
    if (!list)
        return render_api_error(list.error(), "the dns templates");
    Json templates = Json::array();
    for (const auto& entry : list->templates)
        templates.push_back(json::to_json_value(entry));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("templates", "templates", std::move(templates)),
                             render_template_list(list->templates));
}

Status run_dns_template_show(platform::Context& context, const GlobalOptions& globals,
                             const cli::dns::templates::Show& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto shown = client::call<operations::DnsTemplatesShow>(open.client, {open.company, args.uuid});
    if (!shown)
        return render_api_error(shown.error(), failure_format("dns template {}", args.uuid));
    return print_read_answer(
        context, output_mode(globals.json),
        make_kind_answer("template", "template", json::to_json_value(*shown)),
        render_dns_zone_template(*shown));
}

}  // namespace harbrix

// A template against one domain's zone: the preview, which writes nothing, and the apply, which
// previews again within the same command and carries that fresh review, so a review printed by an
// earlier command is never trusted.

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/dns.hpp"
#include "api/operations/dns_writes.hpp"
#include "api/render_error.hpp"
#include "cli/tree/dns.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/dns/dns.hpp"
#include "commands/dns/dns_text.hpp"
#include "commands/dns/write_outcomes.hpp"
#include "json/write_record.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace dns_template_review {
namespace {

// Shared by the preview command and the apply's send step, so both ask the same question and word
// a failure the same way. The template comes first in the parameters but last in the request path
// (company, domain, template). Both are string views, so a swapped pair would still compile.
Result<api::DnsZoneTemplatePreviewData> preview_template(const CompanyClient& open,
                                                         std::string_view template_uuid,
                                                         std::string_view domain) {
    auto preview = client::call<operations::DomainsDnsTemplatesPreview>(
        open.client, {open.company, domain, template_uuid});
    if (!preview)
        return render_api_error(preview.error(),
                                failure_format("the template preview for domain {}", domain));
    return std::move(*preview);
}

// Each change brings its own leading newline, so an empty change list leaves no blank line between
// the heading and the review line.
Text render_template_preview(const api::DnsZoneTemplatePreviewData& answer) {
    Text text = text::format("Template {} preview for {}  generation {}", answer.templateName,
                                   answer.hostname, answer.preview.generation);
    for (const Text& line : render_dns_change_list(answer.preview.changes)) text += text::format("\n{}", line);
    text += text::format("\n  review {} at generation {}", answer.preview.reviewToken,
                        answer.preview.generation);
    text += "\n  Nothing was written. Apply this template with --confirm to record these sets.";
    return text;
}

}  // namespace
}  // namespace dns_template_review

Status run_dns_template_preview(platform::Context& context, const GlobalOptions& globals,
                                const cli::dns::templates::Preview& args) {
    using namespace dns_template_review;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // args.uuid is the domain and args.template_ the template, passed in the order
    // preview_template takes them.
    HARBRIX_TRY(api::DnsZoneTemplatePreviewData answer,
                preview_template(open, args.template_, args.uuid));
    // The JSON and the text are built from one answer, so the token and generation agree in both.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("preview", "preview", json::to_json_value(answer)),
                             render_template_preview(answer));
}

Status run_dns_template_apply(platform::Context& context, const GlobalOptions& globals,
                              const cli::dns::templates::Apply& args) {
    using namespace dns_template_review;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The description is fixed text because the preview is made inside the send step; no change
    // list or generation is known when it is passed.
    return run_gated_write(
        context, globals,
        "Apply this template to the zone.\n"
        "  The API is asked to review it first, and the apply carries that review's token and "
        "generation.",
        [&]() -> Result<api::DnsImportApplyData> {
            // A failed preview leaves the lambda here, so no apply is sent and the preview's
            // failure becomes the result of the write.
            HARBRIX_TRY(api::DnsZoneTemplatePreviewData preview,
                        preview_template(open, args.template_, args.uuid));
            // Both values come from one preview answer and have to stay a pair: a preview at
            // generation 7 leads to an apply carrying 7 and that same preview's token. The fields
            // are filled by position, generation first.
            const api::ApplyDnsZoneTemplateRequest body{preview.preview.generation,
                                                        preview.preview.reviewToken};
            auto applied = client::call<operations::DomainsDnsTemplatesApply>(
                open.client, {open.company, args.uuid, args.template_}, {}, &body);
            if (!applied) {
                return render_api_error(applied.error(),
                                        failure_format("the template apply to domain {}", args.uuid));
            }
            return std::move(*applied);
        },
        [&](WriteOutcome<api::DnsImportApplyData> outcome) {
            // The print function takes the outcome by value, so it is moved on rather than copied.
            return print_dns_import_apply_write_outcome(context, output_mode(globals.json),
                                                        std::move(outcome));
        });
}

}  // namespace harbrix

// The reviewed zone import: the preview classifies the file's sets against the served zone and
// writes nothing; the apply previews the same file again and records exactly those sets under
// that fresh review, so a review printed by an earlier command is never trusted.

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/dns.hpp"
#include "api/operations/dns_writes.hpp"
#include "api/render_error.hpp"
#include "cli/tree/dns.hpp"
#include "commands/common/company_client.hpp"
#include "commands/dns/dns.hpp"
#include "commands/dns/dns_text.hpp"
#include "commands/dns/input_files.hpp"
#include "commands/dns/write_outcomes.hpp"
#include "commands/dns/zone_read.hpp"
#include "json/write_record.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace dns_imports {
namespace {

using RecordSets = std::vector<api::PreviewDnsImportRequestRecordSetsItem>;

Result<api::DnsImportPreviewData> preview_import(const CompanyClient& open, std::string_view domain,
                                                 const RecordSets& sets) {
    api::PreviewDnsImportRequest body;
    body.recordSets = sets;
    auto preview = client::call<operations::DomainsDnsImportPreview>(
        open.client, {open.company, domain}, {}, &body);
    if (!preview)
        return render_api_error(preview.error(),
                                failure_format("the import preview for domain {}", domain));
    return std::move(*preview);
}

Text render_import_preview(const api::DnsImportPreviewData& preview) {
    Text text = text::format("Import preview for {}  generation {}  source {}", preview.hostname,
                                   preview.generation, preview.source);
    if (preview.coverage.note && !preview.coverage.note->empty()) {
        text += text::format("\n  coverage note: {}", *preview.coverage.note);
    }
    for (const Text& line : render_dns_change_list(preview.changes)) text += text::format("\n{}", line);
    text += "\n  Nothing was written. Apply the same --file with --confirm to record these sets.";
    return text;
}

}  // namespace
}  // namespace dns_imports

Status run_dns_import_preview(platform::Context& context, const GlobalOptions& globals,
                              const cli::dns::imports::Preview& args) {
    using namespace dns_imports;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(RecordSets sets, read_zone_import_file(args.file));
    HARBRIX_TRY(api::DnsImportPreviewData preview, preview_import(open, args.uuid, sets));
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(preview),
                             render_import_preview(preview));
}

Status run_dns_import_apply(platform::Context& context, const GlobalOptions& globals,
                            const cli::dns::imports::Apply& args) {
    using namespace dns_imports;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(RecordSets sets, read_zone_import_file(args.file));
    HARBRIX_TRY(api::DnsZoneData zone, read_dns_zone(open.client, open.company, args.uuid));
    return run_gated_write(
        context, globals,
        text::format("Import {} reviewed record set(s) into the managed zone for {}.", sets.size(),
                     zone.hostname),
        [&]() -> Result<api::DnsImportApplyData> {
            HARBRIX_TRY(api::DnsImportPreviewData preview, preview_import(open, args.uuid, sets));
            api::ApplyDnsImportRequest body;
            body.expectedGeneration = preview.generation;
            body.recordSets = sets;
            body.reviewToken = preview.reviewToken;
            auto applied = client::call<operations::DomainsDnsImport>(
                open.client, {open.company, args.uuid}, {}, &body);
            if (!applied) {
                return render_api_error(applied.error(),
                                        failure_format("the import into domain {}", args.uuid));
            }
            return std::move(*applied);
        },
        [&](WriteOutcome<api::DnsImportApplyData> outcome) {
            return print_dns_import_apply_write_outcome(context, output_mode(globals.json),
                                                        std::move(outcome));
        });
}

}  // namespace harbrix

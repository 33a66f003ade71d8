/*
 * Reads the state of a bucket's storage adoption: its status, the objects captured, what was
 * retained and the recovery. Each command opens the company client, makes one request for the
 * bucket and stops with a rendered API error if that fails. A successful answer is wrapped in a
 * JSON object whose `kind` tells scripts which shape follows, and is paired with a text rendering
 * of the same data. The two object listings share one page printer; nothing here changes the
 * adoption.
 */
#include "commands/storage/adoption_reads.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/storage.hpp"
#include "api/render_error.hpp"
#include "cli/tree/storage.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/storage/adoption_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace storage_adoption_reads {
namespace {

using cli::object_storage::AdoptionArgs;

// A page of captured or retained objects; `bucketUuid` repeats the bucket as typed, whatever
// the page itself calls it.
Status print_adoption_page(platform::Context& context, const GlobalOptions& globals, const std::string& bucket,
                           const api::HostingStorageAdoptionPageData& page) {
    // A braced list of pairs that each start with a string becomes a JSON object, not an array, so
    // this yields the members `kind`, `bucketUuid` and `page`.
    Json answer{{"kind", "adoption-page"},
                {"bucketUuid", bucket},
                {"page", json::to_json_value(page)}};
    // The text is rendered from `page` itself, so moving `answer` away in the same call doesn't
    // affect it.
    return print_read_answer(context, output_mode(globals.json), std::move(answer), render_storage_adoption_page(page));
}

}  // namespace
}  // namespace storage_adoption_reads

Status run_storage_adoption_status(platform::Context& context, const GlobalOptions& globals,
                                   const cli::object_storage::AdoptionArgs& args) {
    using namespace storage_adoption_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto adoption = client::call<operations::HostingStorageAdoptionShow>(open.client, {open.company, args.bucket});
    // Tested before the dereference below, which is valid only for a successful call. The message
    // names the bucket as typed.
    if (!adoption) return render_api_error(adoption.error(), failure_format("the adoption of bucket {}", args.bucket));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("adoption", "adoption",
                                              json::to_json_value(*adoption)),
                             render_storage_adoption(*adoption));
}

// Fetches a single page per run. The answer isn't followed to further pages; a caller moves on by
// passing another marker.
Status run_storage_adoption_captured(platform::Context& context, const GlobalOptions& globals,
                                     const cli::object_storage::adoption::Captured& args) {
    using namespace storage_adoption_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Marker and limit go through the shared builder, so both object listings treat these two
    // arguments alike.
    const AdoptionPageQuery query = build_adoption_page_query(args.marker, args.limit);
    auto page = client::call<operations::HostingStorageAdoptionCaptured>(open.client, {open.company, args.bucket},
                                                                         {query.marker, query.limit});
    if (!page) return render_api_error(page.error(), failure_format("the capture of bucket {}", args.bucket));
    return print_adoption_page(context, globals, args.bucket, *page);
}

// Lists the retained namespaces of the bucket as a whole, unpaged. The objects within one of them
// come from the retained-objects command, which also needs an operation id and a generation.
Status run_storage_adoption_retained(platform::Context& context, const GlobalOptions& globals,
                                     const cli::object_storage::AdoptionArgs& args) {
    using namespace storage_adoption_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto retained =
        client::call<operations::HostingStorageAdoptionRetained>(open.client, {open.company, args.bucket});
    if (!retained) return render_api_error(retained.error(), failure_format("what bucket {} retained", args.bucket));
    return print_read_answer(
        context, output_mode(globals.json),
        make_kind_answer("adoption-retained", "retained",
                              json::to_json_value(*retained)),
        render_retained_namespaces(*retained));
}

// Narrows the listing to one retained operation and generation, both sent with the paging values
// in the query, while company and bucket go in the path arguments.
Status run_storage_adoption_retained_objects(platform::Context& context, const GlobalOptions& globals,
                                             const cli::object_storage::adoption::RetainedObjects& args) {
    using namespace storage_adoption_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const AdoptionPageQuery query = build_adoption_page_query(args.marker, args.limit);
    auto page = client::call<operations::HostingStorageAdoptionRetainedObjects>(
        open.client, {open.company, args.bucket},
        {query.marker, query.limit, args.retained_operation_id, args.retained_generation});
    if (!page) {
        // Names the operation rather than the bucket, because one bucket can be asked about
        // several operations and the id tells which request failed.
        return render_api_error(page.error(), failure_format("what operation {} retained", args.retained_operation_id));
    }
    // Prints the same "adoption-page" kind as the captured listing, so a script can't tell the two
    // apart by `kind` and has to remember which command it ran.
    return print_adoption_page(context, globals, args.bucket, *page);
}

// Follows the status command step for step, but with a kind and member name of its own, so
// recovery data isn't mistaken for the adoption.
Status run_storage_adoption_recovery(platform::Context& context, const GlobalOptions& globals,
                                     const cli::object_storage::AdoptionArgs& args) {
    using namespace storage_adoption_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto recovery =
        client::call<operations::HostingStorageAdoptionRecovery>(open.client, {open.company, args.bucket});
    if (!recovery) return render_api_error(recovery.error(), failure_format("the recovery of bucket {}", args.bucket));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("adoption-recovery", "recovery",
                                              json::to_json_value(*recovery)),
                             render_storage_adoption_recovery(*recovery));
}

}  // namespace harbrix

/*
 * Reads buckets without changing anything, so there is no gate or description. Both commands open
 * the company client, make one request and print the answer as JSON or text from the same record.
 * The list has a short line of its own for each bucket, while show uses the renderers that bucket
 * writes also use.
 */
#include "commands/storage/buckets.hpp"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/storage.hpp"
#include "api/render_error.hpp"
#include "cli/tree/storage.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/storage/bucket_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/byte_sizes.hpp"

namespace harbrix {
namespace storage_buckets {
namespace {

// Joins the usage phrase with the size of the storage held, and gives the bindings as a number
// only; the environments themselves are listed by show.
Text bucket_list_line(const api::HostingStorageBucketData& bucket) {
    return text::format("  {}  {}  {}  {} of storage, {}  {} binding(s)", bucket.name, bucket.uuid, bucket.status,
                        format_bytes_as_mib_or_gib(bucket.capacityBytes), render_bucket_usage(bucket.usage),
                        bucket.bindings.size());
}

}  // namespace
}  // namespace storage_buckets

Status run_storage_list(platform::Context& context, const GlobalOptions& globals, const cli::object_storage::List&) {
    using namespace storage_buckets;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto buckets = client::call<operations::HostingStorageIndex>(open.client, {open.company});
    if (!buckets) return render_api_error(buckets.error(), failure_format("the object storage of {}", open.company));

    // Created as an array from the start, so a company without buckets gives an empty list and not
    // a null.
    Json list = Json::array();
    std::vector<Text> lines;
    // One pass fills both forms, which keeps the JSON and the lines in the order the API gave.
    for (const api::HostingStorageBucketData& bucket : buckets->items) {
        list.push_back(json::to_json_value(bucket));
        lines.push_back(bucket_list_line(bucket));
    }
    // Only the text gets a sentence for the empty case; the JSON keeps its empty list.
    Text text = lines.empty() ? Text("This company has bought no object storage.") : text::join(lines, "\n");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("buckets", "buckets", std::move(list)),
                             std::move(text));
}

// A successful answer here has the same JSON and the same text as the bucket in the outcome of a
// write.
Status run_storage_show(platform::Context& context, const GlobalOptions& globals, const cli::object_storage::Show& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto bucket = client::call<operations::HostingStorageShow>(open.client, {open.company, args.bucket});
    if (!bucket) return render_api_error(bucket.error(), failure_format("bucket {}", args.bucket));
    return print_read_answer(context, output_mode(globals.json), bucket_answer_json(*bucket),
                             render_storage_bucket_connection(*bucket));
}

}  // namespace harbrix

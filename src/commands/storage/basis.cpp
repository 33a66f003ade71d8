/*
 * Changes how an existing bucket is billed and how much storage it holds. Each command opens the
 * company client, builds a description and hands it to run_bucket_write with a lambda that makes
 * one API call and returns the bucket answered, so the gate and the printing are shared. Only the
 * switch to a reserved allocation needs a price: its quote is settled before the gate, shown in
 * the description and then sent as the request body. The lambdas capture locals by reference, so
 * they must not be kept beyond the call they are passed to.
 */
#include "commands/storage/basis.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/storage.hpp"
#include "api/render_error.hpp"
#include "cli/tree/storage.hpp"
#include "commands/common/company_client.hpp"
#include "commands/storage/bucket_text.hpp"
#include "commands/storage/price_text.hpp"
#include "commands/storage/saved_quote.hpp"
#include "core/optional_text.hpp"

namespace harbrix {
namespace storage_basis {
namespace {

using api::HostingStorageBucketData;

// Shared by both directions of the switch, so a refused change names the same thing whichever way
// it went.
FailureMessage billing_mode_what(std::string_view bucket) { return failure_format("the billing mode of bucket {}", bucket); }

// Takes no quote and sends no body: the company and the bucket are the whole request. The
// condition on managed mounts is only stated in the description and not checked here, so a bucket
// that is still mounted is for the API to refuse.
Status run_native_mode(platform::Context& context, const GlobalOptions& globals, const CompanyClient& open,
                       const std::string& bucket) {
    Text description = text::format(
        "Bill bucket {} ({}) for what it stores instead of for a reserved allocation. Every managed mount has to be "
        "detached first, and the objects and issued keys are unchanged.",
        bucket, open.company);
    return run_bucket_write(context, globals, std::move(description), [&]() -> Result<HostingStorageBucketData> {
        auto answer = client::call<operations::HostingStorageBillingModeNative>(open.client, {open.company, bucket});
        if (!answer) return render_api_error(answer.error(), billing_mode_what(bucket));
        return std::move(*answer);
    });
}

// The quote a switch to an allocation is described and confirmed with: the saved file, which
// must price a conversion rather than an increase; else for a dry run the conversion price now;
// else none. Settled before the gate, so a bad file is reported whatever the flags.
Result<std::optional<ReviewedQuote>> obtain_conversion_quote(const CompanyClient& open, const GlobalOptions& globals,
                                                             const std::string& bucket, std::int64_t size_gb,
                                                             const std::optional<std::string>& quote_file) {
    // A given file wins even in a dry run, so the dry run then describes the quote that would be
    // confirmed and no fresh price is fetched.
    if (quote_file) {
        HARBRIX_TRY(api::HostingStorageQuoteData quote, read_saved_storage_quote(*quote_file, size_gb, bucket));
        // A conversion starts from no reserved blocks, so a quote with currentBlocks 3 is turned
        // away as an enlargement, while one with 0 goes on. Without this test a price for growing
        // an allocation could be sent as the price of switching to one.
        if (quote.currentBlocks > 0) {
            return make_unusable_failure(failure_format(
                "The quote in [{}] enlarges an allocation of {} block(s), so it is not the price of switching this "
                "bucket to a reserved allocation. Ask for one with --conversion.",
                *quote_file, quote.currentBlocks));
        }
        // The second member tells where the quote came from: true for one read from the saved
        // file, false for one priced just now.
        return std::optional<ReviewedQuote>(ReviewedQuote{std::move(quote), true});
    }
    // An empty optional is a success here, not a failure: the caller still describes the change
    // and refuses only at the point of sending.
    if (!globals.dry_run) return std::optional<ReviewedQuote>();
    // Only a dry run without a file gets this far, so a live price serves for display and a real
    // write depends on a saved one.
    auto priced = client::call<operations::HostingStorageQuoteShow>(open.client, {open.company},
                                                                    {size_gb, bucket, true, std::nullopt});
    if (!priced) {
        return render_api_error(priced.error(), failure_format("the conversion price of {} GB of storage", size_gb));
    }
    return std::optional<ReviewedQuote>(ReviewedQuote{std::move(*priced), false});
}

// The steps run in a fixed order: size, quote, description, gate. The quote has to come before the
// description because its price is part of the text, and the lambda later sends that same quote.
Status run_allocated_mode(platform::Context& context, const GlobalOptions& globals, const CompanyClient& open,
                          const cli::object_storage::Mode& args) {
    if (!args.size) return make_unusable_failure("--size is required for an allocation.");
    const std::int64_t size = *args.size;
    const std::string& bucket = args.bucket;
    const std::optional<std::string> quote_file = args.quote_file ? trim_to_optional_text(*args.quote_file)
                                                                  : std::nullopt;
    HARBRIX_TRY(std::optional<ReviewedQuote> reviewed,
                obtain_conversion_quote(open, globals, bucket, size, quote_file));
    // The two hints form a pair: the first command writes quote.json and the second reads it. Both
    // carry the same company, bucket and size, because the file is read against the size and
    // bucket typed. With size 50 and bucket b1, the first contains "--size 50 b1 --conversion" and
    // the second "mode b1" with "--allocated --size 50". Change them together.
    const std::string quote_hint = fmt::format(
        "harbrix storage quote --company {} --size {} {} --conversion --json > quote.json", open.company, size, bucket);
    const std::string confirm_hint =
        fmt::format("harbrix storage mode {} --company {} --allocated --size {} --quote-file quote.json --confirm",
                    bucket, open.company, size);
    Text description = describe_quote_review(
        text::format("Bill bucket {} ({}) for a reserved allocation of {} GB instead of for what it stores. The "
                     "allocation has to hold what the bucket already stores, and the objects and issued keys are "
                     "unchanged.",
                     bucket, open.company, size),
        reviewed, quote_hint, confirm_hint);
    return run_bucket_write(context, globals, std::move(description), [&]() -> Result<HostingStorageBucketData> {
        // The quote is missing only when there was neither a quote file nor a dry run, so an
        // attempt to write without a file ends here, before any request, with the two commands to
        // run instead.
        if (!reviewed) return make_missing_quote_failure(quote_hint, confirm_hint);
        // Built from the quote that was described, not from args.size, so the terms sent are the
        // ones shown. If it cannot be built, the lambda returns that failure and nothing is sent.
        HARBRIX_TRY(api::UpdateHostingStorageCapacityRequestQuote quote,
                    api::make_update_capacity_request_quote(reviewed->quote));
        const api::UpdateHostingStorageCapacityRequest body{std::move(quote)};
        // The body is passed by address, so it has to stay a local that outlives the call.
        auto answer = client::call<operations::HostingStorageBillingModeAllocated>(open.client, {open.company, bucket},
                                                                                   {}, &body);
        if (!answer) return render_api_error(answer.error(), billing_mode_what(bucket));
        return std::move(*answer);
    });
}

}  // namespace
}  // namespace storage_basis

// The client is opened first, as both directions need the resolved company for their texts and
// requests.
Status run_storage_mode(platform::Context& context, const GlobalOptions& globals, const cli::object_storage::Mode& args) {
    using namespace storage_basis;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Native is tested first, so a size or quote file given along with it is not looked at.
    if (args.native) return run_native_mode(context, globals, open, args.bucket);
    return run_allocated_mode(context, globals, open, args);
}

// The size is the total to end at, not the amount to take off: for a purchased allocation of 200
// GB, a size of 50 asks for 50 GB to remain. The current allocation is not read first, so a size
// that is too large or too small is the API's to refuse.
Status run_storage_resize(platform::Context& context, const GlobalOptions& globals,
                          const cli::object_storage::Resize& args) {
    using namespace storage_basis;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    Text description = text::format(
        "Reduce the purchased allocation bucket {} ({}) holds to {} GB. Assigned package storage is kept; the API "
        "checks that the remaining total covers current usage. Objects and issued keys are unchanged.",
        args.bucket, open.company, args.size);
    return run_bucket_write(context, globals, std::move(description), [&]() -> Result<HostingStorageBucketData> {
        const api::ReduceHostingStorageAllocationRequest body{args.size};
        auto answer = client::call<operations::HostingStorageAllocationReduce>(open.client,
                                                                               {open.company, args.bucket}, {}, &body);
        if (!answer) return render_api_error(answer.error(), failure_format("the allocation of bucket {}", args.bucket));
        return std::move(*answer);
    });
}

// The size goes out as typed, with no conversion. The text speaks of GiB here, whereas resize and
// the allocated mode speak of GB, so wording should not be copied between them. No quote is
// involved, which is why nothing is settled before the gate.
Status run_storage_subscription(platform::Context& context, const GlobalOptions& globals,
                                const cli::object_storage::Subscription& args) {
    using namespace storage_basis;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    Text description = text::format(
        "Assign {} GiB of included package storage to bucket {} ({}). This changes no purchased capacity and adds no "
        "storage charge.",
        args.size, args.bucket, open.company);
    return run_bucket_write(context, globals, std::move(description), [&]() -> Result<HostingStorageBucketData> {
        const api::UpdateHostingStorageSubscriptionRequest body{args.size};
        auto answer = client::call<operations::HostingStorageSubscriptionUpdate>(
            open.client, {open.company, args.bucket}, {}, &body);
        if (!answer) return render_api_error(answer.error(), failure_format("bucket {}", args.bucket));
        return std::move(*answer);
    });
}

}  // namespace harbrix

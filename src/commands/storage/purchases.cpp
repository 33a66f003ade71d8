/*
 * Prices storage and sends the writes that buy or enlarge it. Each command opens the company
 * client first. A quote is then fetched and printed, while an add or a grow settles its inputs,
 * builds a description and hands run_bucket_write a callback that makes the request. For a write
 * at a price, one reviewed quote feeds both the description and the request body, so the text
 * shown and the terms sent come from the same data. An add takes one of three funding paths, and
 * only the allocated one involves a quote.
 */
#include "commands/storage/purchases.hpp"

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
#include "commands/common/kind_answer.hpp"
#include "commands/storage/bucket_text.hpp"
#include "commands/storage/price_text.hpp"
#include "commands/storage/saved_quote.hpp"
#include "core/optional_text.hpp"
#include "core/uuid.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace storage_purchases {
namespace {

using api::HostingStorageBucketData;
using api::HostingStorageQuoteData;

// No choice stays empty rather than turning into native, so the request and the description can
// tell an omitted flag from a stated one. Whatever is not RcloneCrypt maps to native, so a choice
// added to the CLI enum needs its own case here or it is sent as native.
std::optional<api::StorageContentFormat> content_format_of(const std::optional<cli::StorageContentFormatChoice>& choice) {
    if (!choice) return std::nullopt;
    return *choice == cli::StorageContentFormatChoice::RcloneCrypt ? api::StorageContentFormat::rclone_crypt
                                                                   : api::StorageContentFormat::native;
}

// The price now, for `storage quote` and for the dry run of a write without a saved quote.
Result<HostingStorageQuoteData> price_storage_review(const CompanyClient& open, std::int64_t size_gb,
                                                     const std::optional<std::string>& bucket) {
    // An empty bucket asks for the price of a new one; a set bucket asks for the price of taking
    // that one to size_gb. The last two query fields stay unset here, and run_storage_quote makes
    // its own call when it needs the conversion field.
    auto quote = client::call<operations::HostingStorageQuoteShow>(open.client, {open.company},
                                                                   {size_gb, bucket, std::nullopt, std::nullopt});
    if (!quote) return render_api_error(quote.error(), failure_format("the price of {} GB of storage", size_gb));
    return std::move(*quote);
}

// The quote a write that buys at a price is described and confirmed with: the saved file when
// one is named, else for a dry run the price now, else none. It is settled before the gate, so
// a bad file is reported, and a dry run asks the price, whatever the flags.
Result<std::optional<ReviewedQuote>> obtain_reviewed_quote(const CompanyClient& open, const GlobalOptions& globals,
                                                          std::int64_t size_gb,
                                                          const std::optional<std::string>& bucket,
                                                          const std::optional<std::string>& quote_file) {
    // The file wins over the dry run: with both flags the saved price is described and no price is
    // requested. The reader has already matched the file to size_gb and bucket, so callers need
    // not compare them again.
    if (quote_file) {
        HARBRIX_TRY(HostingStorageQuoteData quote, read_saved_storage_quote(*quote_file, size_gb, bucket));
        return std::optional<ReviewedQuote>(ReviewedQuote{std::move(quote), true});
    }
    // An empty result is a success, not a failure. The description then shows the command lines
    // that obtain a quote, and the request callback fails with the missing-quote instruction if it
    // is run.
    if (!globals.dry_run) return std::optional<ReviewedQuote>();
    HARBRIX_TRY(HostingStorageQuoteData quote, price_storage_review(open, size_gb, bucket));
    return std::optional<ReviewedQuote>(ReviewedQuote{std::move(quote), false});
}

// Drops the saved flag, which matters to the description but not to the request, and keeps an
// absent quote absent so that the request builders in saved_quote.cpp can report it.
std::optional<HostingStorageQuoteData> quote_of(const std::optional<ReviewedQuote>& reviewed) {
    if (!reviewed) return std::nullopt;
    return reviewed->quote;
}

// A fresh version-4 UUID from the kernel's generator, so each purchase without --purchase-key
// reserves its own bucket.
Result<std::string> new_purchase_key() {
    HARBRIX_TRY(Uuid key, random_uuid_v4("the purchase key"));
    return key.to_string();
}

// Settles the purchase key before the description is built, because the same key has to appear in
// the text and in the request. A user who repeats the command with the printed key names the same
// purchase; a key generated inside the callback could not be shown beforehand.
Status run_package_purchase(platform::Context& context, const GlobalOptions& globals, const CompanyClient& open,
                            const cli::object_storage::Add& args, std::int64_t size) {
    std::string key;
    if (args.purchase_key) {
        key = args.purchase_key->to_string();
    } else {
        HARBRIX_TRY(key, new_purchase_key());
    }
    Text description = text::format(
        "Buy bucket {} ({}) funded by {} GiB of the storage the package already includes: nothing is priced, no "
        "additional charge is created, and no capacity is bought. Retries carry --purchase-key {} so the same "
        "bucket comes back instead of reserving the same GiB twice.",
        args.name, open.company, size, key);
    const auto format = content_format_of(args.content_format);
    if (auto sentence = describe_storage_content_format(format)) description += text::format(" {}", *sentence);
    // The callback borrows key, format, size and args by reference, so it has to run before this
    // function returns. The description is moved away here and must not be read inside the
    // callback.
    return run_bucket_write(context, globals, std::move(description), [&]() -> Result<HostingStorageBucketData> {
        api::StoreHostingStoragePackageRequest body;
        body.contentFormat = format;
        body.gigabytes = size;
        body.name = args.name;
        body.purchaseKey = key;
        auto bucket = client::call<operations::HostingStorageStorePackage>(open.client, {open.company}, {}, &body);
        if (!bucket) return render_api_error(bucket.error(), failure_format("the purchase of bucket {}", args.name));
        return std::move(*bucket);
    });
}

// Sends the name alone. run_storage_add has already refused --size, --quote-file and
// --content-format for this mode, so none of them is silently dropped here.
Status run_usage_billed_purchase(platform::Context& context, const GlobalOptions& globals, const CompanyClient& open,
                                 const cli::object_storage::Add& args) {
    Text description = text::format(
        "Buy object storage named \"{}\" for {} that pays for what it stores. It buys no capacity and confirms no "
        "price: the monthly bill follows what the platform measures, and reconciliation provisions the bucket "
        "after it is recorded.",
        args.name, open.company);
    return run_bucket_write(context, globals, std::move(description), [&]() -> Result<HostingStorageBucketData> {
        api::StoreHostingStorageNativeRequest body;
        body.name = args.name;
        auto bucket = client::call<operations::HostingStorageStoreNative>(open.client, {open.company}, {}, &body);
        if (!bucket) return render_api_error(bucket.error(), "the purchase of usage-billed object storage");
        return std::move(*bucket);
    });
}

// Buys capacity at a quoted price. The quote is obtained with no bucket, so a saved quote that
// names an existing bucket is rejected before anything is described.
Status run_allocated_purchase(platform::Context& context, const GlobalOptions& globals, const CompanyClient& open,
                              const cli::object_storage::Add& args, std::int64_t size,
                              const std::optional<std::string>& quote_file) {
    HARBRIX_TRY(std::optional<ReviewedQuote> reviewed,
                obtain_reviewed_quote(open, globals, size, std::nullopt, quote_file));
    Text description = describe_storage_purchase(open.company, args.name, size, reviewed);
    const auto format = content_format_of(args.content_format);
    if (auto sentence = describe_storage_content_format(format)) description += text::format("\n{}", *sentence);
    return run_bucket_write(context, globals, std::move(description), [&]() -> Result<HostingStorageBucketData> {
        // The quote is turned into its request form only when the write is really made. A run
        // without --quote-file can therefore still be described in full, and fails here, before
        // the API call, with the lines that save a quote and confirm at it.
        HARBRIX_TRY(api::StoreHostingStorageBucketRequestQuote quote,
                    store_request_quote_from_saved_quote(quote_of(reviewed), open.company, size, args.name));
        api::StoreHostingStorageBucketRequest body;
        body.contentFormat = format;
        body.name = args.name;
        body.quote = std::move(quote);
        auto bucket = client::call<operations::HostingStorageStore>(open.client, {open.company}, {}, &body);
        if (!bucket) {
            return render_api_error(bucket.error(), failure_format("the purchase of {} GB of object storage", size));
        }
        return std::move(*bucket);
    });
}

}  // namespace
}  // namespace storage_purchases

// Fetches one price by either of two routes and prints it both ways: as a record tagged "quote"
// and as text. That tag and the member name are what read_saved_storage_quote looks for, so
// changing either one here makes newly saved files unreadable there.
Status run_storage_quote(platform::Context& context, const GlobalOptions& globals, const cli::object_storage::Quote& args) {
    using namespace storage_purchases;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HostingStorageQuoteData quote;
    // The conversion price goes through its own call because price_storage_review leaves that
    // query field unset, and because its failure text names the conversion.
    if (args.conversion) {
        auto priced = client::call<operations::HostingStorageQuoteShow>(
            open.client, {open.company}, {args.size, args.bucket, true, std::nullopt});
        if (!priced) {
            return render_api_error(priced.error(), failure_format("the conversion price of {} GB of storage", args.size));
        }
        quote = std::move(*priced);
    } else {
        HARBRIX_TRY(quote, price_storage_review(open, args.size, args.bucket));
    }
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("quote", "quote", json::to_json_value(quote)),
                             render_storage_quote(quote));
}

// Picks the funding path and refuses flags that do not belong to it, before any purchase request
// is built. The client is opened first, so a failure there is reported ahead of a mistake in the
// flags.
Status run_storage_add(platform::Context& context, const GlobalOptions& globals, const cli::object_storage::Add& args) {
    using namespace storage_purchases;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // A quote file counts only when its name is more than white space.
    const std::optional<std::string> quote_file = args.quote_file ? trim_to_optional_text(*args.quote_file)
                                                                  : std::nullopt;
    using Mode = cli::StorageFundingMode;
    // Handled first and always returned from, so the code below deals only with package and
    // allocated purchases. The presence of --size is what counts, whatever its number.
    if (args.mode == Mode::Native) {
        if (args.content_format) {
            return make_unusable_failure(
                "A purchase that pays for what it stores is read through the native S3 endpoint, which cannot read "
                "encrypted content and names, so --content-format does not apply to it.");
        }
        if (args.size || quote_file) {
            return make_unusable_failure(
                "A purchase that pays for what it stores takes no capacity, so --size and --quote-file do not apply "
                "to it.");
        }
        return run_usage_billed_purchase(context, globals, open, args);
    }
    // With no mode given, the quote file decides: a named file means an allocated purchase, none
    // means the package. A file name of only spaces was trimmed to nothing above, so it also leads
    // to the package. An explicit mode is never overridden by the file.
    const bool allocated = args.mode == Mode::Allocated || (!args.mode && quote_file);
    if (!allocated) {
        // Reached with a quote file only when a mode was given explicitly, since without one the
        // file would have selected the allocated path.
        if (quote_file) {
            return make_unusable_failure(
                "A purchase funded by the package's included storage confirms no price, so --quote-file does not "
                "apply to it.");
        }
        if (!args.size) return make_unusable_failure("--size is required for a package-funded purchase, in whole GiB.");
        return run_package_purchase(context, globals, open, args, *args.size);
    }
    // The size is required even though the quote file states one, because the two are compared: a
    // file pricing 500 GB is refused for --size 400.
    if (!args.size) return make_unusable_failure("--size is required for an allocated purchase.");
    return run_allocated_purchase(context, globals, open, args, *args.size, quote_file);
}

// Raises an existing bucket to args.size, which is the new total and not the amount added: growing
// from 200 to 500 GB is asked for as 500. Both the quote and the request use that total.
Status run_storage_grow(platform::Context& context, const GlobalOptions& globals, const cli::object_storage::Grow& args) {
    using namespace storage_purchases;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const std::optional<std::string> quote_file = args.quote_file ? trim_to_optional_text(*args.quote_file)
                                                                  : std::nullopt;
    // Wrapped as an optional because the shared helpers read a set bucket as growth and an empty
    // one as a new purchase. Passing none would check the quote against a new bucket and print the
    // add command lines.
    const std::optional<std::string> bucket = args.bucket;
    HARBRIX_TRY(std::optional<ReviewedQuote> reviewed,
                obtain_reviewed_quote(open, globals, args.size, bucket, quote_file));
    Text description = describe_storage_capacity_write(
        open.company, args.size, bucket, std::nullopt, reviewed,
        text::format("Grow bucket {} ({}) to {} GB. Capacity is only ever added here, and the objects are unchanged.",
                     args.bucket, open.company, args.size));
    // The bucket goes in the request path, and the body holds nothing but the quote. The size is
    // not sent as a field of its own; here it serves only the hint lines and the failure text.
    return run_bucket_write(context, globals, std::move(description), [&]() -> Result<HostingStorageBucketData> {
        HARBRIX_TRY(api::UpdateHostingStorageCapacityRequestQuote quote,
                    update_request_quote_from_saved_quote(quote_of(reviewed), open.company, args.size, args.bucket));
        const api::UpdateHostingStorageCapacityRequest body{std::move(quote)};
        auto bucket = client::call<operations::HostingStorageUpdate>(open.client, {open.company, args.bucket}, {}, &body);
        if (!bucket) {
            return render_api_error(bucket.error(),
                                    failure_format("the increase of bucket {} to {} GB", args.bucket, args.size));
        }
        return std::move(*bucket);
    });
}

}  // namespace harbrix

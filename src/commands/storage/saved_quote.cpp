/*
 * Turns a quote file kept by the user into the quote a confirming request carries, and words the
 * failures on the way. Reading runs from the cheapest question to the most specific: can the file
 * be read, is it JSON, is it a quote answer, does it convert, and does it match the size and
 * bucket asked for. The request builders at the end take a quote that is already checked, or none,
 * and answer none with the two command lines that would produce one. Those same line builders
 * supply every hint given here.
 */
#include "commands/storage/saved_quote.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "commands/storage/price_text.hpp"
#include "core/failure.hpp"
#include "json/read_record.hpp"
#include "output/json.hpp"
#include "platform/files.hpp"

namespace harbrix {
namespace storage_saved_quote {
namespace {

// Covers both a failed open and a failed read; the message names the path but not which of the two
// happened.
CommandFailure unreadable(std::string_view path) {
    return make_unusable_failure(failure_format("Could not read the storage quote file [{}].", path));
}

// Shared by the wrong kind of file and one that is too large, so the message states both
// conditions and takes the limit from the constant the reader is given.
CommandFailure not_a_regular_file(std::string_view path) {
    return make_unusable_failure(failure_format(
        "The storage quote file [{}] must be a regular file of at most {} bytes.", path, kSavedQuoteLimit));
}

// Read by our own reader, so the nesting budget and the UTF-8 check hold for a file the user
// hands in. A byte-order mark is no part of a JSON text and fails the read, as does anything
// but white space after the document.
std::optional<Json> parse_document(const std::string& bytes) {
    // The parser's own reason is dropped here; the caller reports invalid JSON together with the
    // path, which this function does not know.
    auto document = json::parse_json_body<Json>(bytes);
    if (!document) return std::nullopt;
    return std::move(*document);
}

// Tells some other JSON file from a quote answer before conversion is tried, so the user gets a
// clearer message. The string test has to precede get_ref, which needs a value that really holds a
// string.
bool is_saved_quote(const Json& document) {
    if (!document.is_object()) return false;
    const auto kind = document.find("kind");
    return kind != document.end() && kind->is_string() && kind->get_ref<const std::string&>() == "quote";
}

// The GB the quote prices: its bytes in whole decimal gigabytes, truncated toward zero. A
// product beyond 64 bits is worked out wide, so it can only ever mismatch.
struct PricedGb {
    // When this is false, gb keeps its 0 and means nothing, so callers must test it before
    // comparing gb. The text is filled in either way, for the failure message.
    bool fits = true;
    std::int64_t gb = 0;
    std::string text;
};

// Five blocks of 100,000,000,000 bytes make 500,000,000,000 bytes, so gb is 500. Blocks of
// 5,000,000,000 bytes times 4,000,000,000 blocks make 20,000,000,000,000,000,000, which overflows
// 64 bits: fits is false and the text reads 20000000000.
PricedGb priced_gb(const api::HostingStorageQuoteData& quote) {
    PricedGb priced;
    std::int64_t bytes = 0;
    if (__builtin_mul_overflow(quote.blockBytes, quote.targetBlocks, &bytes)) {
        priced.fits = false;
        // One factor is widened before multiplying; casting the product afterwards would be too
        // late. Two 64-bit factors always fit in 128 bits.
        const __int128 wide = static_cast<__int128>(quote.blockBytes) * quote.targetBlocks;
        priced.text = format_wide_decimal(wide / kBytesPerGb);
        return priced;
    }
    priced.gb = bytes / kBytesPerGb;
    priced.text = fmt::format("{}", priced.gb);
    return priced;
}

// An absent bucket is a meaningful answer in a mismatch message, so it is put in words instead of
// being left blank.
std::string bucket_side(const std::optional<std::string>& bucket) {
    return bucket ? *bucket : std::string("a new bucket");
}

CommandFailure missing_quote(std::string_view company, std::int64_t size_gb,
                             const std::optional<std::string>& bucket,
                             const std::optional<std::string>& name) {
    return make_missing_quote_failure(storage_quote_hint_line(company, size_gb, bucket),
                                      storage_confirm_hint_line(company, size_gb, bucket, name));
}

}  // namespace
}  // namespace storage_saved_quote

// Returns a quote only after every check below has passed, so callers can describe it and send it
// without looking at the file again. It makes no API call, and the checks end at the first
// failure.
Result<api::HostingStorageQuoteData> read_saved_storage_quote(std::string_view path,
                                                              std::int64_t asked_gb,
                                                              const std::optional<std::string>& asked_bucket) {
    using namespace storage_saved_quote;
    // A link the user names is followed: the file it reaches is checked on the open descriptor.
    platform::FileRead read =
        platform::read_regular_file(std::string(path), kSavedQuoteLimit, platform::Links::Follow);
    // Only a complete read goes on to parsing; each other status returns, so read.bytes is not
    // used after a failure.
    switch (read.status) {
        case platform::FileReadStatus::Read:
            break;
        case platform::FileReadStatus::NotRegular:
        case platform::FileReadStatus::TooLarge:
            return not_a_regular_file(path);
        case platform::FileReadStatus::OpenFailed:
        case platform::FileReadStatus::ReadFailed:
            return unreadable(path);
    }

    std::optional<Json> document = parse_document(read.bytes);
    if (!document) {
        return make_unusable_failure(failure_format("The storage quote file [{}] is not valid JSON.", path));
    }
    if (!is_saved_quote(*document)) {
        return make_unusable_failure(failure_format(
            "The storage quote file [{}] is not a saved quote: it must be the answer `storage quote --json` "
            "printed.",
            path));
    }
    const auto member = document->find("quote");
    // A missing member is passed on as JSON null instead of dereferencing the end iterator, which
    // leaves the converter to judge it like any other value.
    auto quote = api::convert_value_to_hosting_storage_quote_data(member == document->end() ? Json() : *member);
    if (!quote) {
        return make_unusable_failure(failure_format(
            "The storage quote file [{}] is not a quote this CLI saved ({}). Ask for a fresh one.", path,
            quote.failure().typed_message()));
    }

    const PricedGb priced = priced_gb(*quote);
    // The overflow test comes first because gb is 0 in that case and would equal an asked size of
    // 0.
    if (!priced.fits || priced.gb != asked_gb) {
        return make_unusable_failure(failure_format(
            "The quote in [{}] prices {} GB, not the {} GB this command asks for. Ask for a quote at this size.",
            path, priced.text, asked_gb));
    }
    // Two absent buckets compare equal, and an absent one differs from any named one. A quote for
    // a new bucket therefore cannot confirm a grow, nor a quote for an existing bucket an add.
    if (quote->bucketUuid != asked_bucket) {
        return make_unusable_failure(failure_format("The quote in [{}] prices {}, not the {} this command asks for.",
                                                 path, bucket_side(quote->bucketUuid), bucket_side(asked_bucket)));
    }
    if (quote->reviewToken.empty()) {
        return make_unusable_failure(failure_format(
            "The quote in [{}] carries no confirmation token, so nothing can be confirmed with it. Ask for a "
            "fresh one.",
            path));
    }
    return quote;
}

CommandFailure make_missing_quote_failure(std::string_view quote_hint, std::string_view confirm_hint) {
    return make_unusable_failure(failure_format(
        "Confirming a storage write needs the quote it is confirmed at: pass --quote-file <path>.\n\n{}\n{}",
        quote_hint, confirm_hint));
}

// Redirects to quote.json, the same name storage_confirm_hint_line reads, so the two lines work
// when run in order from one directory. Change the name in both.
std::string storage_quote_hint_line(std::string_view company, std::int64_t size_gb,
                                    const std::optional<std::string>& bucket) {
    if (bucket) {
        return fmt::format("harbrix storage quote --company {} --size {} {} --json > quote.json", company, size_gb,
                           *bucket);
    }
    return fmt::format("harbrix storage quote --company {} --size {} --json > quote.json", company, size_gb);
}

std::string storage_confirm_hint_line(std::string_view company, std::int64_t size_gb,
                                      const std::optional<std::string>& bucket,
                                      const std::optional<std::string>& name) {
    // The bucket alone chooses between grow and add; a name passed along with a bucket is ignored.
    if (bucket) {
        return fmt::format("harbrix storage grow --company {} {} --size {} --quote-file quote.json --confirm",
                           company, *bucket, size_gb);
    }
    return fmt::format("harbrix storage add --company {} --name {} --size {} --quote-file quote.json --confirm",
                       company, name ? *name : std::string("<name>"), size_gb);
}

// The company, size and name are used only for the hints when the quote is absent. With a quote
// present, the request part is built from the quote alone, so these arguments are not compared
// with it here.
Result<api::StoreHostingStorageBucketRequestQuote> store_request_quote_from_saved_quote(
    const std::optional<api::HostingStorageQuoteData>& quote, std::string_view company,
    std::int64_t size_gb, std::string_view name) {
    using namespace storage_saved_quote;
    if (!quote) return missing_quote(company, size_gb, std::nullopt, std::string(name));
    return api::make_store_bucket_request_quote(*quote);
}

Result<api::UpdateHostingStorageCapacityRequestQuote> update_request_quote_from_saved_quote(
    const std::optional<api::HostingStorageQuoteData>& quote, std::string_view company,
    std::int64_t size_gb, std::string_view bucket) {
    using namespace storage_saved_quote;
    // Passing the bucket selects the grow line in the hints, where the function above passes none
    // and gets the add line.
    if (!quote) return missing_quote(company, size_gb, std::string(bucket), std::nullopt);
    return api::make_update_capacity_request_quote(*quote);
}

}  // namespace harbrix

/*
 * Reads a saved price quote from JSON and rebuilds it as the quote of a confirming request. Both
 * request kinds share one template, which converts by way of JSON and then checks the whole
 * numbers, so a quote is either passed on whole or refused with a reason.
 */
#include "model/storage/quotes.hpp"

#include <fmt/format.h>

#include <array>
#include <utility>

#include "core/failure.hpp"
#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

namespace storage_quotes {
namespace {

// Gives both kinds of refusal the same wording; `detail` is the converter's message or the number
// that does not fit.
CommandFailure not_the_quote_sent(std::string_view detail) {
    return make_unusable_failure(
        failure_format("The saved quote is not the quote this CLI sends ({}). Ask for a fresh one.", detail));
}

// A floating-point value holds every whole number up to 2^53 and only some beyond: a quote
// number that would reach the platform rounded is refused rather than confirmed at a price the
// platform never stated.
bool carried_exactly(std::int64_t value) {
    // 9007199254740993 (2^53 + 1) becomes 9007199254740992 here and fails the comparison below,
    // while 9007199254740994 survives the round trip.
    const double carried = static_cast<double>(value);
    // The range test must come before the cast back: the largest int64 rounds up to 2^63, and
    // converting that to int64 is undefined behaviour.
    return carried >= -9223372036854775808.0 && carried < 9223372036854775808.0 &&
           static_cast<std::int64_t>(carried) == value;
}

// Describes the first number that would be rounded, plain numbers before amounts, or returns none.
// A whole-number member added to the quote must be listed here too, or it escapes the check.
std::optional<std::string> first_inexact_number(const HostingStorageQuoteData& quote) {
    const std::array<std::pair<std::string_view, std::int64_t>, 10> numbers{{
        {"addedBlocks", quote.addedBlocks},
        {"blockBytes", quote.blockBytes},
        {"commercialGeneration", quote.commercialGeneration},
        {"currentBlocks", quote.currentBlocks},
        {"includedDownloadBytes", quote.includedDownloadBytes},
        {"monthlyVatBasisPoints", quote.monthlyVatBasisPoints},
        {"proratedHeldSeconds", quote.proratedHeldSeconds},
        {"proratedMonthSeconds", quote.proratedMonthSeconds},
        {"targetBlocks", quote.targetBlocks},
        {"vatBasisPoints", quote.vatBasisPoints},
    }};
    const std::array<std::pair<std::string_view, const BillingAmountsData*>, 5> amounts{{
        {"addedMonthly", &quote.addedMonthly},
        {"proratedCharge", &quote.proratedCharge},
        {"storageUnit", &quote.storageUnit},
        {"targetMonthly", &quote.targetMonthly},
        {"transferUnit", &quote.transferUnit},
    }};
    auto inexact = [](std::string_view name, std::int64_t value) {
        return fmt::format("`{}` {} cannot be sent exactly", name, value);
    };
    for (const auto& [name, value] : numbers) {
        if (!carried_exactly(value)) return inexact(name, value);
    }
    for (const auto& [name, amount] : amounts) {
        const std::array<std::pair<std::string_view, std::int64_t>, 3> parts{{
            {"grossCents", amount->grossCents},
            {"netCents", amount->netCents},
            {"vatCents", amount->vatCents},
        }};
        for (const auto& [part, value] : parts) {
            // The message names the nested member by its path, such as `storageUnit.netCents`.
            if (!carried_exactly(value)) return inexact(fmt::format("{}.{}", name, part), value);
        }
    }
    return std::nullopt;
}

// Through the quote's own JSON value, as a saved quote is sent back: the same members, read
// with the request quote's kinds.
template <class RequestQuote>
Result<RequestQuote> make_request_quote(const HostingStorageQuoteData& quote) {
    // A content format outside the two known words fails in this conversion.
    auto converted = json::convert_json_value<RequestQuote>(json::to_json_value(quote));
    if (!converted) return not_the_quote_sent(converted.failure().message);
    // Checks the original integers, because the converted quote already holds doubles, where any
    // rounding can no longer be seen.
    if (auto inexact = first_inexact_number(quote)) return not_the_quote_sent(*inexact);
    return converted;
}

}  // namespace
}  // namespace storage_quotes

Result<HostingStorageQuoteData> convert_value_to_hosting_storage_quote_data(const json::Json& value) {
    return json::convert_json_value<HostingStorageQuoteData>(value);
}

Result<StoreHostingStorageBucketRequestQuote> make_store_bucket_request_quote(
    const HostingStorageQuoteData& quote) {
    using namespace storage_quotes;
    return make_request_quote<StoreHostingStorageBucketRequestQuote>(quote);
}

Result<UpdateHostingStorageCapacityRequestQuote> make_update_capacity_request_quote(
    const HostingStorageQuoteData& quote) {
    using namespace storage_quotes;
    return make_request_quote<UpdateHostingStorageCapacityRequestQuote>(quote);
}

}  // namespace harbrix::api

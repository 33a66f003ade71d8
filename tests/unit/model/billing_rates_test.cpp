// Price windows, price changes and the request that schedules one, VAT windows, and the price
// lists: the published one and a company's own.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/billing/public_prices.hpp"
#include "model/billing/rates.hpp"
#include "model/billing/tax_rates.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace billing_rates_test {
namespace {

using namespace api;
using json::Json;
using record_checks::laid_over;
using record_checks::laid_over_text;
using record_checks::left_out;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

constexpr std::string_view kRate = R"({"amountBasis":"per_month","amountCents":30000,"currency":"ZAR",
    "effectiveFrom":"2026-01-01","product":"MHU","uuid":"7c6b"})";
constexpr std::string_view kChange = R"({"amountBasis":"per_month","currentAmountCents":30000,
    "effectiveFrom":"2026-12-17","effectiveOn":"2027-02-01","existingCustomerCount":44,
    "existingCustomers":"grandfathered","isIncrease":true,"keepingPriceCount":44,
    "newAmountCents":32000,"packageKey":"mhu-standard","product":"MHU"})";
constexpr std::string_view kTaxRate = R"({"basisPoints":1500,"effectiveFrom":"2018-04-01T00:00:00+02:00",
    "label":"Standard rate"})";

TEST(BillingRateRecords, RatesWithNoticesReadAndPrintTheGoldenDocument) {
    auto read = golden::expect_golden<record_checks::read_body<api::BillingRateCollectionData>>("billing_rates");
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->items[0].notices);
    EXPECT_EQ(read->items[0].notices->notifiedCount, 41);
    EXPECT_EQ(read->items[2].effectiveFrom, "from launch");
}

TEST(BillingRateRecords, RefuseWhatTheRulesRefuse) {
    const auto rate = read_outcome<api::BillingRateData>;
    const auto change = read_outcome<api::BillingPriceChangeData>;
    const auto tax = read_outcome<api::BillingTaxRateData>;
    const auto taxes = read_outcome<api::BillingTaxRateCollectionData>;
    const struct {
        std::string body;
        std::string (*read)(std::string_view);
        std::string_view expected;
    } cases[] = {
        {std::string(kRate), rate, "ok"},
        {laid_over_text(kRate, R"({"notices":null,"existingCustomers":null,"effectiveUntil":"until further notice"})"), rate, "ok"},
        {laid_over_text(kRate, R"({"product":"mhu"})"), rate, "unknown variant `mhu`, expected one of `MHU`, `MHS`, `STO`, `TRF`, `SUN`"},
        {laid_over_text(kRate, R"({"product":{"SUN":null}})"), rate, "ok"},
        {laid_over_text(kRate, R"({"product":7})"), rate, "expected value"},
        {laid_over_text(kRate, R"({"existingCustomers":"Grandfathered"})"), rate,
         "unknown variant `Grandfathered`, expected `grandfathered` or `applies_to_all`"},
        {laid_over_text(kRate, R"({"notices":{"notifiedCount":1}})"), rate, "missing field `pendingCount`"},
        {R"(["per_month",30000,null,"ZAR","2026-01-01",null,null,null,null,"MHU","7c6b"])", rate, "ok"},
        {R"(["per_month",30000,null,"ZAR","2026-01-01",null,null,null,null,"MHU"])", rate,
         "invalid length 10, expected struct BillingRateData with 11 elements"},
        {std::string(kChange), change, "ok"},
        {laid_over_text(kChange, R"({"existingCustomers":null})"), change, "expected value"},
        {left_out(Json::parse(kChange), "packageKey").dump(), change, "missing field `packageKey`"},
        {laid_over_text(kChange, R"({"rateUuid":"0a1b"})"), change, "ok"},
        {std::string(kTaxRate), tax, "ok"},
        {laid_over_text(kTaxRate, R"({"effectiveUntil":null,"uuid":null})"), tax, "ok"},
        {laid_over_text(kTaxRate, R"({"effectiveFrom":"2018-04-01"})"), tax,
         "invalid RFC 3339 date-time: the time of day and the offset are missing (as in 2025-06-30T00:00:00Z)"},
        {laid_over_text(kTaxRate, R"({"basisPoints":15.5})"), tax, "invalid type: floating point `15.5`, expected i64"},
        {R"([1500,"2018-04-01T00:00:00Z",null,"Standard rate"])", tax,
         "invalid length 4, expected struct BillingTaxRateData with 5 elements"},
        {R"([1500,"2018-04-01T00:00:00Z",null,"Standard rate",null])", tax, "ok"},
        {R"({})", taxes, "missing field `items`"},
        {R"({"items":[]})", taxes, "ok"},
        {R"([])", taxes, "invalid length 0, expected struct BillingTaxRateCollectionData with 1 element"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.body), c.expected) << c.body;

    record_checks::expect_reads_and_writes_back<BillingTaxRateCollectionData>(
        R"({"items":[{"basisPoints":1400,"effectiveFrom":"2000-01-01T00:00:00Z",
        "effectiveUntil":"2018-03-31T23:59:59.999+02:00","label":"Before April 2018","uuid":"1a2b"},
        {"basisPoints":1500,"effectiveFrom":"2018-04-01T00:00:00+02:00","effectiveUntil":null,
        "label":"Standard rate","uuid":null}]})");
}

const auto scheduled = record_checks::parsed_body<parse_schedule_billing_price_change_request>;

TEST(BillingRateRecords, APriceChangeRequestTakesARealDayAndSendsItBack) {
    constexpr std::string_view kFile = R"({"amountCents":32000,"effectiveOn":"%","existingCustomers":
        "applies_to_all","packageKey":"mhu-standard","product":"MHU","note":"dropped"})";
    auto file = [&](std::string_view day) {
        std::string text(kFile);
        text.replace(text.find('%'), 1, day);
        return text;
    };
    const std::pair<std::string, std::string_view> cases[] = {
        {file("2025-02-28"),
         R"(ok {"amountCents":32000,"effectiveOn":"2025-02-28","existingCustomers":"applies_to_all","packageKey":"mhu-standard","product":"MHU"})"},
        {file("2025-02-30"), "invalid date: the day does not exist in that month"},
        {file("2025-1-05"), "invalid date: the month must be two digits"},
        {file("2025-01-5"), "invalid date: the day must be two digits"},
        {file("2025.01.05"), "invalid date: expected `-` after the year"},
        {file("2025-01-05T00:00:00Z"), "invalid date: unexpected text after the day"},
        {R"({"amountCents":1,"effectiveOn":20250105,"existingCustomers":"grandfathered","packageKey":"p","product":"MHU"})",
         "invalid type: integer `20250105`, expected a YYYY-MM-DD date"},
        {R"({"amountCents":1,"effectiveOn":"2025-01-05","existingCustomers":"grandfathered","packageKey":"p"})",
         "missing field `product`"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(scheduled(text), expected) << text;
}

constexpr std::string_view kCompanyPrice = R"({"listPrice":{"grossCents":34500,"netCents":30000,"vatCents":4500},
    "name":"Managed hosting unit, standard","packageKey":"mhu-standard","priceSource":"company_rate",
    "product":"MHU","yourPrice":[28750,25000,3750]})";

std::string company_list(std::string_view price_over) {
    Json list = Json::parse(R"({"currency":"ZAR","items":[],"quotedAt":"2026-12-17T10:00:00+02:00"})");
    list["items"].push_back(laid_over(Json::parse(kCompanyPrice), Json::parse(price_over)));
    return list.dump();
}

TEST(BillingPriceRecords, APublicListWithAScheduledChangeReadsAndPrintsTheGoldenDocument) {
    auto read = golden::expect_golden<record_checks::read_body<api::PublicPriceListData>>("public_price_list");
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->items[0].next);
    EXPECT_EQ(read->items[0].next->grossCents, 36800);
    EXPECT_EQ(read->items[1].product, "Object storage");
}

TEST(BillingPriceRecords, ListsRefuseWhatTheRulesRefuse) {
    const auto published = read_outcome<api::PublicPriceListData>;
    const auto company = read_outcome<api::BillingCompanyPriceListData>;
    constexpr std::string_view kPrice = R"({"amountBasis":"per_month","effectiveFrom":"2026-01-01",
        "grossCents":34500,"netCents":30000,"priceKey":"mhu-standard","product":"MHU","vatCents":4500})";
    auto public_list = [&](std::string_view price_over, std::string_view list_over) {
        Json list = Json::parse(R"({"currency":"ZAR","items":[],"quotedAt":"2026-12-17T10:00:00Z"})");
        list["items"].push_back(laid_over(Json::parse(kPrice), Json::parse(price_over)));
        return laid_over(list, Json::parse(list_over)).dump();
    };
    const struct {
        std::string body;
        std::string (*read)(std::string_view);
        std::string_view expected;
    } cases[] = {
        {public_list(R"({"next":null})", "{}"), published, "ok"},
        {public_list(R"({"next":{"effectiveFrom":"d","grossCents":1,"netCents":1,"vatCents":0}})", "{}"),
         published, "missing field `effectiveOn`"},
        {public_list("{}", R"({"quotedAt":null})"), published, "invalid type: null, expected a string"},
        {left_out(Json::parse(public_list("{}", "{}")), "quotedAt").dump(), published, "missing field `quotedAt`"},
        {public_list(R"({"product":"Bandwidth","amountBasis":"per_gigabyte"})", "{}"), published, "ok"},
        {public_list("{}", R"({"items":[]})"), published, "ok"},
        {company_list("{}"), company, "ok"},
        {company_list(R"({"product":"DNS"})"), company,
         "unknown variant `DNS`, expected one of `MHU`, `MHS`, `STO`, `TRF`, `SUN`"},
        {left_out(Json::parse(company_list("{}")), "quotedAt").dump(), company, "missing field `quotedAt`"},
        {company_list(R"({"yourPrice":{"grossCents":1,"netCents":1}})"), company, "missing field `vatCents`"},
        {company_list(R"({"priceSource":"promotion"})"), company,
         "unknown variant `promotion`, expected one of `company_rate`, `default_rate`, `protected_rate`, `free_allowance`"},
        {R"({"currency":"ZAR","items":[],"quotedAt":"q"})", company, "ok"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.body), c.expected) << c.body;

    auto list = json::parse_json_body<api::BillingCompanyPriceListData>(company_list("{}"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->items[0].yourPrice, (BillingAmountsData{28750, 25000, 3750}));
}

}  // namespace
}  // namespace billing_rates_test
}  // namespace harbrix

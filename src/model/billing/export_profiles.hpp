#pragma once
// Export profiles: the saved mappings from which export packs are built (the bookkeeping
// format, the layout of dates, and how VAT rates, products and companies map to the tax codes,
// accounts, items and customer records of the accountant's books), and the two request files
// that create and replace one.
//
// The create and replace requests are one shape under two names; the names reach the reading
// failures ("struct UpdateBillingExportProfileRequest with 7 elements"), so the shape is a
// template over its name and each item type is named after its request.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/billing/exports.hpp"
#include "model/billing/words.hpp"

namespace harbrix::api {

enum class BillingExportDateFormat : std::uint8_t { year_month_day, day_month_year, month_day_year };
constexpr auto wire_words(BillingExportDateFormat) {
    return json::words("Y-m-d", "d/m/Y", "m/d/Y");
}

struct BillingExportProfileTaxMappingData {
    std::optional<std::string> taxCode;
    std::string taxName;
    std::int64_t vatBasisPoints = 0;
    friend bool operator==(const BillingExportProfileTaxMappingData&,
                           const BillingExportProfileTaxMappingData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingExportProfileTaxMappingData, (), (taxCode, taxName, vatBasisPoints))

struct BillingExportProfileProductMappingData {
    std::optional<std::string> accountCode;
    std::optional<std::string> itemName;
    BillingProductCode productCode{};
    friend bool operator==(const BillingExportProfileProductMappingData&,
                           const BillingExportProfileProductMappingData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingExportProfileProductMappingData, (), (accountCode, itemName, productCode))

struct BillingExportProfileCustomerMappingData {
    std::optional<std::string> companySlug;
    std::optional<std::string> externalName;
    std::optional<std::string> externalReference;
    friend bool operator==(const BillingExportProfileCustomerMappingData&,
                           const BillingExportProfileCustomerMappingData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingExportProfileCustomerMappingData, (),
                      (companySlug, externalName, externalReference))

// The saved profile's date layout is shown as sent, even a layout the requests cannot send.
struct BillingExportProfileData {
    std::vector<BillingExportProfileCustomerMappingData> customerMappings;
    std::string dateFormat;
    BillingExportFormat format{};
    bool isDefault = false;
    std::string name;
    std::vector<BillingExportProfileProductMappingData> productMappings;
    std::int64_t revision = 0;
    std::vector<BillingExportProfileTaxMappingData> taxMappings;
    std::string uuid;
    friend bool operator==(const BillingExportProfileData&, const BillingExportProfileData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingExportProfileData, (),
                      (customerMappings, dateFormat, format, isDefault, name, productMappings,
                       revision, taxMappings, uuid))

struct BillingExportProfileCollectionData {
    std::vector<BillingExportProfileData> items;
    friend bool operator==(const BillingExportProfileCollectionData&,
                           const BillingExportProfileCollectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingExportProfileCollectionData, (), (items))

// The items' texts reach the API left out, as null or with a text, as the file had them.
template <json::FixedName Request>
struct BillingExportProfileRequestTaxMappingsItem {
    static constexpr auto json_name = json::join_names(Request, json::FixedName("TaxMappingsItem"));
    static constexpr std::string_view json_record_name = json_name.view();
    json::Tristate<std::string> taxCode;
    std::string taxName;
    std::int64_t vatBasisPoints = 0;
    friend bool operator==(const BillingExportProfileRequestTaxMappingsItem&,
                           const BillingExportProfileRequestTaxMappingsItem&) = default;
    BOOST_DESCRIBE_CLASS(BillingExportProfileRequestTaxMappingsItem, (),
                         (taxCode, taxName, vatBasisPoints), (), ())
};

template <json::FixedName Request>
struct BillingExportProfileRequestProductMappingsItem {
    static constexpr auto json_name =
        json::join_names(Request, json::FixedName("ProductMappingsItem"));
    static constexpr std::string_view json_record_name = json_name.view();
    json::Tristate<std::string> accountCode;
    json::Tristate<std::string> itemName;
    BillingProductCode productCode{};
    friend bool operator==(const BillingExportProfileRequestProductMappingsItem&,
                           const BillingExportProfileRequestProductMappingsItem&) = default;
    BOOST_DESCRIBE_CLASS(BillingExportProfileRequestProductMappingsItem, (),
                         (accountCode, itemName, productCode), (), ())
};

// The answer calls the company `companySlug`; the request calls it `company`.
template <json::FixedName Request>
struct BillingExportProfileRequestCustomerMappingsItem {
    static constexpr auto json_name =
        json::join_names(Request, json::FixedName("CustomerMappingsItem"));
    static constexpr std::string_view json_record_name = json_name.view();
    std::string company;
    json::Tristate<std::string> externalName;
    json::Tristate<std::string> externalReference;
    friend bool operator==(const BillingExportProfileRequestCustomerMappingsItem&,
                           const BillingExportProfileRequestCustomerMappingsItem&) = default;
    BOOST_DESCRIBE_CLASS(BillingExportProfileRequestCustomerMappingsItem, (),
                         (company, externalName, externalReference), (), ())
};

// A list left out (or null) stays out of the body; an empty one is sent empty.
template <json::FixedName Name>
struct BillingExportProfileRequest {
    static constexpr std::string_view json_record_name = Name.view();
    std::optional<std::vector<BillingExportProfileRequestCustomerMappingsItem<Name>>> customerMappings;
    BillingExportDateFormat dateFormat{};
    BillingExportFormat format{};
    std::optional<bool> isDefault;
    std::string name;
    std::optional<std::vector<BillingExportProfileRequestProductMappingsItem<Name>>> productMappings;
    std::optional<std::vector<BillingExportProfileRequestTaxMappingsItem<Name>>> taxMappings;
    friend bool operator==(const BillingExportProfileRequest&, const BillingExportProfileRequest&) = default;
    BOOST_DESCRIBE_CLASS(BillingExportProfileRequest, (),
                         (customerMappings, dateFormat, format, isDefault, name, productMappings,
                          taxMappings),
                         (), ())
};

using StoreBillingExportProfileRequest = BillingExportProfileRequest<"StoreBillingExportProfileRequest">;
using StoreBillingExportProfileRequestTaxMappingsItem =
    BillingExportProfileRequestTaxMappingsItem<"StoreBillingExportProfileRequest">;
using StoreBillingExportProfileRequestProductMappingsItem =
    BillingExportProfileRequestProductMappingsItem<"StoreBillingExportProfileRequest">;
using StoreBillingExportProfileRequestCustomerMappingsItem =
    BillingExportProfileRequestCustomerMappingsItem<"StoreBillingExportProfileRequest">;

using UpdateBillingExportProfileRequest = BillingExportProfileRequest<"UpdateBillingExportProfileRequest">;
using UpdateBillingExportProfileRequestTaxMappingsItem =
    BillingExportProfileRequestTaxMappingsItem<"UpdateBillingExportProfileRequest">;
using UpdateBillingExportProfileRequestProductMappingsItem =
    BillingExportProfileRequestProductMappingsItem<"UpdateBillingExportProfileRequest">;
using UpdateBillingExportProfileRequestCustomerMappingsItem =
    BillingExportProfileRequestCustomerMappingsItem<"UpdateBillingExportProfileRequest">;

// The request file's bytes.
Result<StoreBillingExportProfileRequest> parse_store_billing_export_profile_request(std::string_view text);
Result<UpdateBillingExportProfileRequest> parse_update_billing_export_profile_request(std::string_view text);

}  // namespace harbrix::api

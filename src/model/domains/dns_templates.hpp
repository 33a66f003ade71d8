#pragma once
// A company's DNS zone templates: the stored templates as the API answers them, the preview of
// applying one to a zone, the template file a user writes, and the three request bodies that
// store, replace and copy a template.
//
// Answers keep the API's record-type words as texts; the template file and the requests hold
// `DnsRecordType`, so a word this program does not send is refused before anything is sent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/domains/dns.hpp"

namespace harbrix::api {

struct DnsZoneTemplateRecordSetData {
    std::string recordType;
    std::string relativeName;
    std::int64_t ttlSeconds = 0;
    std::vector<std::string> values;
    friend bool operator==(const DnsZoneTemplateRecordSetData&,
                           const DnsZoneTemplateRecordSetData&) = default;
};
BOOST_DESCRIBE_STRUCT(DnsZoneTemplateRecordSetData, (), (recordType, relativeName, ttlSeconds, values))

struct DnsZoneTemplateData {
    std::string createdAt;
    std::optional<std::string> description;
    std::string name;
    std::int64_t recordSetCount = 0;
    std::vector<DnsZoneTemplateRecordSetData> recordSets;
    std::optional<std::string> sourceHostname;  // the zone it was copied from, when the API says
    std::string updatedAt;
    std::string uuid;
    friend bool operator==(const DnsZoneTemplateData&, const DnsZoneTemplateData&) = default;
};
BOOST_DESCRIBE_STRUCT(DnsZoneTemplateData, (),
                      (createdAt, description, name, recordSetCount, recordSets, sourceHostname,
                       updatedAt, uuid))

struct DnsZoneTemplateListData {
    std::vector<DnsZoneTemplateData> templates;
    friend bool operator==(const DnsZoneTemplateListData&, const DnsZoneTemplateListData&) = default;
};
BOOST_DESCRIBE_STRUCT(DnsZoneTemplateListData, (), (templates))

struct DnsZoneTemplateReviewData {
    std::string reason;
    std::string recordType;
    std::string relativeName;
    std::string value;
    friend bool operator==(const DnsZoneTemplateReviewData&, const DnsZoneTemplateReviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(DnsZoneTemplateReviewData, (), (reason, recordType, relativeName, value))

struct DnsZoneTemplatePreviewData {
    std::string hostname;
    DnsImportPreviewData preview;  // with the review token the apply carries back
    std::vector<DnsZoneTemplateReviewData> review;
    std::string templateName;
    std::string templateUuid;
    friend bool operator==(const DnsZoneTemplatePreviewData&, const DnsZoneTemplatePreviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(DnsZoneTemplatePreviewData, (),
                      (hostname, preview, review, templateName, templateUuid))

// The template file as read; the command checks the name and the record sets afterwards.
struct TemplateDocument {
    std::optional<std::string> description;
    std::optional<std::string> name;
    std::optional<std::vector<PreviewDnsImportRequestRecordSetsItem>> recordSets;
    friend bool operator==(const TemplateDocument&, const TemplateDocument&) = default;
};
BOOST_DESCRIBE_STRUCT(TemplateDocument, (), (description, name, recordSets))

struct StoreDnsZoneTemplateRequestRecordSetsItem {
    DnsRecordType recordType = DnsRecordType::a;
    std::string relativeName;
    std::int64_t ttlSeconds = 0;
    std::vector<std::string> values;
    friend bool operator==(const StoreDnsZoneTemplateRequestRecordSetsItem&,
                           const StoreDnsZoneTemplateRequestRecordSetsItem&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreDnsZoneTemplateRequestRecordSetsItem, (),
                      (recordType, relativeName, ttlSeconds, values))

struct StoreDnsZoneTemplateRequest {
    json::Tristate<std::string> description;
    std::string name;
    std::vector<StoreDnsZoneTemplateRequestRecordSetsItem> recordSets;
    friend bool operator==(const StoreDnsZoneTemplateRequest&, const StoreDnsZoneTemplateRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreDnsZoneTemplateRequest, (), (description, name, recordSets))

struct UpdateDnsZoneTemplateRequestRecordSetsItem {
    DnsRecordType recordType = DnsRecordType::a;
    std::string relativeName;
    std::int64_t ttlSeconds = 0;
    std::vector<std::string> values;
    friend bool operator==(const UpdateDnsZoneTemplateRequestRecordSetsItem&,
                           const UpdateDnsZoneTemplateRequestRecordSetsItem&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateDnsZoneTemplateRequestRecordSetsItem, (),
                      (recordType, relativeName, ttlSeconds, values))

struct UpdateDnsZoneTemplateRequest {
    json::Tristate<std::string> description;
    std::string name;
    std::vector<UpdateDnsZoneTemplateRequestRecordSetsItem> recordSets;
    friend bool operator==(const UpdateDnsZoneTemplateRequest&, const UpdateDnsZoneTemplateRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateDnsZoneTemplateRequest, (), (description, name, recordSets))

struct SaveDnsZoneTemplateFromZoneRequestRecordSetsItem {
    DnsRecordType recordType = DnsRecordType::a;
    std::string relativeName;
    friend bool operator==(const SaveDnsZoneTemplateFromZoneRequestRecordSetsItem&,
                           const SaveDnsZoneTemplateFromZoneRequestRecordSetsItem&) = default;
};
BOOST_DESCRIBE_STRUCT(SaveDnsZoneTemplateFromZoneRequestRecordSetsItem, (), (recordType, relativeName))

struct SaveDnsZoneTemplateFromZoneRequest {
    json::Tristate<std::string> description;
    std::string name;
    std::vector<SaveDnsZoneTemplateFromZoneRequestRecordSetsItem> recordSets;
    json::Uuid sourceDomainUuid;  // the domain whose zone is copied
    friend bool operator==(const SaveDnsZoneTemplateFromZoneRequest&,
                           const SaveDnsZoneTemplateFromZoneRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(SaveDnsZoneTemplateFromZoneRequest, (),
                      (description, name, recordSets, sourceDomainUuid))

// The template file, read whole.
Result<TemplateDocument> parse_template_document(std::string_view text);

// The request bodies are assembled as JSON values and pass through these before they are sent.
Result<StoreDnsZoneTemplateRequest> convert_value_to_store_dns_zone_template_request(const json::Json& value);
Result<UpdateDnsZoneTemplateRequest> convert_value_to_update_dns_zone_template_request(const json::Json& value);
Result<SaveDnsZoneTemplateFromZoneRequest>
convert_value_to_save_dns_zone_template_from_zone_request(const json::Json& value);

}  // namespace harbrix::api

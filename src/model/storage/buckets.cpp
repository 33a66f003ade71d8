/*
 * Turns bucket, binding, ceiling, credential and object records into JSON values through
 * `json::to_json_value`, naming no members itself.
 */
#include "model/storage/buckets.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_storage_bucket_data_json(const HostingStorageBucketData& bucket) {
    return json::to_json_value(bucket);
}

json::Json write_bucket_binding_json(const HostingStorageBindingData& binding) {
    return json::to_json_value(binding);
}

// No ceiling and a ceiling of 0 mean opposite things, so the optional is handed on as it is, not
// defaulted to a number.
json::Json write_hosting_storage_ceiling_json(const HostingStorageCeilingData& ceiling) {
    return json::to_json_value(ceiling);
}

json::Json write_hosting_storage_credentials_json(const HostingStorageCredentialsData& credentials) {
    return json::to_json_value(credentials);
}

// The record holds the secret access key, so the result belongs only in the issuing command's
// answer.
json::Json write_hosting_storage_issued_credential_json(const HostingStorageIssuedCredentialData& issued) {
    return json::to_json_value(issued);
}

json::Json write_hosting_storage_object_page_json(const HostingStorageObjectPageData& page) {
    return json::to_json_value(page);
}

json::Json write_hosting_storage_object_grant_json(const HostingStorageObjectGrantData& grant) {
    return json::to_json_value(grant);
}

}  // namespace harbrix::api

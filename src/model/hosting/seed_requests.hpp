#pragma once
// The bodies an operator sends to change seed definitions and the generated-hostname
// vocabulary, and the workload types a definition may prepare. The words are fixed here rather
// than read from the catalogue, so a mistyped one is refused before anything is sent.

#include <cstdint>
#include <optional>
#include <string>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/shared/words.hpp"

namespace harbrix::api {

enum class SeedWorkloadType : std::uint8_t {
    wordpress, moodle, redis, mariadb, node, postgres, mysql, laravel, redis_durable, ruby, infisical,
    supabase_auth, supabase_rest, supabase_realtime, go, rust, dotnet, python, client_image, static_site, php
};
constexpr auto wire_words(SeedWorkloadType) {
    return json::words("wordpress", "moodle", "redis", "mariadb", "node", "postgres", "mysql", "laravel",
                       "redis-durable", "ruby", "infisical", "supabase-auth", "supabase-rest", "supabase-realtime",
                       "go", "rust", "dotnet", "python", "client_image", "static", "php");
}

// `companySlug` keeps three states: left out, null, or a slug. A definition created from the
// platform group always sends null, since this group takes no company.
struct StoreHostingSeedRequest {
    json::Tristate<std::string> companySlug;
    SeedPreparationMode preparationMode = SeedPreparationMode::pending;
    SeedScope scope = SeedScope::platform;
    SeedWorkloadType workloadType = SeedWorkloadType::wordpress;
};
BOOST_DESCRIBE_STRUCT(StoreHostingSeedRequest, (), (companySlug, preparationMode, scope, workloadType))

struct UpdateHostingSeedRequest {
    SeedPreparationMode preparationMode = SeedPreparationMode::pending;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingSeedRequest, (), (preparationMode))

struct UpdateHostingSeedConsumptionRequest {
    bool enabled = false;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingSeedConsumptionRequest, (), (enabled))

struct StoreHostingGeneratedHostnameWordRequest {
    std::optional<std::string> description;
    HostnameWordPosition position = HostnameWordPosition::adjective;
    std::string word;
};
BOOST_DESCRIBE_STRUCT(StoreHostingGeneratedHostnameWordRequest, (), (description, position, word))

struct UpdateHostingGeneratedHostnameWordRequest {
    bool enabled = false;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingGeneratedHostnameWordRequest, (), (enabled))

// Reads an option's text taken as a JSON string; the error names the text and the words.
Result<SeedWorkloadType> convert_value_to_seed_workload_type(const json::Json& value);

}  // namespace harbrix::api

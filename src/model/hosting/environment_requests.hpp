/*
 * Describes request bodies as plain structs whose described member lists drive the JSON
 * conversion. The two creation routes share one set of templates, each instantiated with its
 * request's name as a compile-time string, and that string is passed down to the nested shapes so
 * each of them can state its full record name. The update request has its own outer structs but
 * borrows the volume, resource and tuning templates. Data goes one way: a command builds a JSON
 * value, a conversion function at the end turns it into one of these structs or a failure, and the
 * enums' word lists fix which words are accepted.
 */
#pragma once
// The bodies that create an environment, through the company's own route or the platform's,
// and the body that restates an environment's declared shape in an update. Commands assemble
// them as a JSON value and convert it here, so a value the API could not take is refused before
// anything is sent; empty optional members are left out of the body, three-state members are
// left out only when absent and sent as null when null.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/hosting/environment_standing.hpp"
#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// The packages a creation can name; a catalog package outside these cannot be sent.
enum class ResourceProfile : std::uint8_t {
    // The enumerators run from 0 to 5 and carry no explicit values, so inserting one in the middle
    // renumbers those after it and shifts their place against the word list.
    small_sites,
    small_sites_2x,
    small_sites_3x,
    empty_environment,
    low_end,
    database_pool,
};
// The parameter has no name because only its type matters: it selects this overload for the enum,
// and the result is the same for each value. The words are given without their enumerators, so
// position is what ties them together: small_sites_3x is the third enumerator and "small_sites_3x"
// the third word. Add or move both together.
constexpr auto wire_words(ResourceProfile) {
    return json::words("small_sites", "small_sites_2x", "small_sites_3x", "empty_environment",
                       "low_end", "database_pool");
}

// Used by the creation workloads only, where it is optional; the update's workload has no such
// member.
enum class WorkloadServerMode : std::uint8_t { shared, dedicated };
constexpr auto wire_words(WorkloadServerMode) { return json::words("shared", "dedicated"); }

enum class VolumeType : std::uint8_t { application_files, database_data, redis_data };
// The wire words have hyphens, which a C++ enumerator cannot, so the word cannot be had from the
// enumerator's name: database_data is sent as "database-data". The order must match the enum's.
constexpr auto wire_words(VolumeType) {
    return json::words("application-files", "database-data", "redis-data");
}

// The creation body exists under two names, one per route, and the update body shares three of
// its nested shapes. Each shape is written once, as a template named after the request that
// holds it, so that a conversion failure names the record of the request being converted.
namespace environment_request {

// Joins the request's name and a suffix at compile time: "CreateHostingEnvironmentRequest" with
// "VolumesItem" gives the name of the alias declared further down. It is a variable and not a
// plain call because the records keep a string_view of it, and a constexpr view may only point at
// storage that lasts for the whole program.
template <json::FixedName Request, json::FixedName Suffix>
inline constexpr auto nested_name = json::join_names(Request, Suffix);

// Shared by both creations and the update. Each request name makes a separate type, so a volume
// built for one request cannot be put in another's list, even though the fields are identical.
template <json::FixedName Request>
struct VolumesItem {
    static constexpr std::string_view json_record_name = nested_name<Request, "VolumesItem">.view();
    std::string name;
    std::int64_t sizeMib = 0;
    std::string type;  // free text, not a volume-type word
    friend bool operator==(const VolumesItem&, const VolumesItem&) = default;
    // The lists are, in order, the bases, then the public, protected and private members. The
    // macro stands inside the class because the form used at namespace scope names a single
    // finished type and cannot describe a template. A field left off the list stays invisible to
    // reflection, so add new fields in both places.
    BOOST_DESCRIBE_CLASS(VolumesItem, (), (name, sizeMib, type), (), ())
};

// All four figures are plain integers, so a workload has no way to leave one unset, unlike the
// creation budget with the same names. CPU is counted in thousandths of a core, so 1500 is one and
// a half cores; memory is counted in MiB, so 2048 is 2 GiB.
template <json::FixedName Request>
struct WorkloadsItemResources {
    static constexpr std::string_view json_record_name =
        nested_name<Request, "WorkloadsItemResources">.view();
    std::int64_t cpuLimitMillicores = 0;
    std::int64_t cpuRequestMillicores = 0;
    std::int64_t memoryLimitMib = 0;
    std::int64_t memoryRequestMib = 0;
    friend bool operator==(const WorkloadsItemResources&, const WorkloadsItemResources&) = default;
    BOOST_DESCRIBE_CLASS(WorkloadsItemResources, (),
                         (cpuLimitMillicores, cpuRequestMillicores, memoryLimitMib, memoryRequestMib),
                         (), ())
};

// A workload's tuning overrides: a value overrides, null clears the override, absent leaves it.
template <json::FixedName Request>
struct WorkloadsItemTuning {
    // The suffix must stay in step with the aliases below, since this text is what a failure
    // quotes for the record.
    static constexpr std::string_view json_record_name =
        nested_name<Request, "WorkloadsItemTuning">.view();
    // Tristate and not optional, because an optional has only two states and could not tell "clear
    // this override" from "leave it alone". With 30 the member is sent as 30, with null it is sent
    // as null, and when absent it is left out of the body.
    json::Tristate<std::int64_t> apacheKeepAliveTimeoutSeconds;
    json::Tristate<std::int64_t> apacheMaxRequestWorkers;
    json::Tristate<std::int64_t> mariadbBufferPoolMib;
    json::Tristate<std::string> mariadbConfigCustom;
    json::Tristate<std::int64_t> mariadbMaxConnections;
    json::Tristate<std::int64_t> mariadbTmpTableMib;
    json::Tristate<std::int64_t> phpMaxChildren;
    json::Tristate<std::int64_t> phpMaxExecutionSeconds;
    json::Tristate<std::int64_t> phpMemoryLimitMib;
    json::Tristate<std::int64_t> phpOpcacheMaxAcceleratedFiles;
    json::Tristate<std::int64_t> phpOpcacheMemoryMib;
    json::Tristate<std::int64_t> phpOpcacheRevalidateSeconds;
    json::Tristate<std::int64_t> phpPostMaxMib;
    // Counted in KiB while the memory and size settings around it are in MiB: 4 MiB is written
    // here as 4096, not 4.
    json::Tristate<std::int64_t> phpRealpathCacheKib;
    json::Tristate<std::int64_t> phpRealpathCacheTtlSeconds;
    json::Tristate<std::int64_t> phpUploadMaxMib;
    json::Tristate<std::int64_t> redisMaxmemoryMib;
    json::Tristate<std::string> redisMaxmemoryPolicy;
    // The one member here without a null state. False is still a value and is sent as such; only
    // an empty optional is left out.
    std::optional<bool> reset;
    json::Tristate<std::int64_t> webClientMaxBodyMib;
    friend bool operator==(const WorkloadsItemTuning&, const WorkloadsItemTuning&) = default;
    // Twenty names for the twenty fields above; a tuning field missing from this list would
    // compile and compare normally but never take part in the described members.
    BOOST_DESCRIBE_CLASS(WorkloadsItemTuning, (),
                         (apacheKeepAliveTimeoutSeconds, apacheMaxRequestWorkers,
                          mariadbBufferPoolMib, mariadbConfigCustom, mariadbMaxConnections,
                          mariadbTmpTableMib, phpMaxChildren, phpMaxExecutionSeconds,
                          phpMemoryLimitMib, phpOpcacheMaxAcceleratedFiles, phpOpcacheMemoryMib,
                          phpOpcacheRevalidateSeconds, phpPostMaxMib, phpRealpathCacheKib,
                          phpRealpathCacheTtlSeconds, phpUploadMaxMib, redisMaxmemoryMib,
                          redisMaxmemoryPolicy, reset, webClientMaxBodyMib),
                         (), ())
};

// Its record name ends in "Budget", not in the struct's own name, so that it agrees with the
// aliases, such as CreateHostingEnvironmentRequestBudget. Each figure can be given or left out on
// its own: setting only memoryLimitMib to 4096 gives a budget with that single member.
template <json::FixedName Request>
struct CreationBudget {
    static constexpr std::string_view json_record_name = nested_name<Request, "Budget">.view();
    std::optional<std::int64_t> cpuLimitMillicores;
    std::optional<std::int64_t> cpuRequestMillicores;
    std::optional<std::int64_t> memoryLimitMib;
    std::optional<std::int64_t> memoryRequestMib;
    std::optional<std::int64_t> storageLimitMib;
    // Unlike the five figures above, this one can also be sent as an explicit null, which is a
    // different request from leaving it out. Making it a plain optional would lose that
    // difference.
    json::Tristate<std::int64_t> toolsCpuLimitMillicores;
    friend bool operator==(const CreationBudget&, const CreationBudget&) = default;
    BOOST_DESCRIBE_CLASS(CreationBudget, (),
                         (cpuLimitMillicores, cpuRequestMillicores, memoryLimitMib, memoryRequestMib,
                          storageLimitMib, toolsCpuLimitMillicores),
                         (), ())
};

// Both members are plain strings, so an entry has to name an application and a server together;
// neither can be left out by itself.
template <json::FixedName Request>
struct DatabasesItem {
    static constexpr std::string_view json_record_name = nested_name<Request, "DatabasesItem">.view();
    std::string application;
    std::string server;
    friend bool operator==(const DatabasesItem&, const DatabasesItem&) = default;
    BOOST_DESCRIBE_CLASS(DatabasesItem, (), (application, server), (), ())
};

// An empty source (no environment named) is a request of its own, distinct from null.
template <json::FixedName Request>
struct PostgresRestoreSource {
    // The view refers to the joined name's static storage, so it stays valid after the record
    // itself is gone.
    static constexpr std::string_view json_record_name =
        nested_name<Request, "PostgresRestoreSource">.view();
    // With no uuid the source is still an object, just one without members. Don't fold that case
    // into null when building the value, since the member that holds this record keeps the two
    // apart.
    std::optional<json::Uuid> sourceEnvironmentUuid;
    friend bool operator==(const PostgresRestoreSource&, const PostgresRestoreSource&) = default;
    BOOST_DESCRIBE_CLASS(PostgresRestoreSource, (), (sourceEnvironmentUuid), (), ())
};

// Pairs a kind of volume with a storage class, given by name or by uuid. Both ways of naming the
// class are optional, while the volume type is required.
template <json::FixedName Request>
struct StorageSelectionsItem {
    static constexpr std::string_view json_record_name =
        nested_name<Request, "StorageSelectionsItem">.view();
    std::optional<std::string> storageClass;
    std::optional<json::Uuid> storageClassUuid;
    // One of the three fixed words, unlike the volume item's free-text type. The initialiser only
    // gives a default-constructed item a defined value; it does not make the member optional.
    VolumeType volumeType = VolumeType::application_files;
    friend bool operator==(const StorageSelectionsItem&, const StorageSelectionsItem&) = default;
    BOOST_DESCRIBE_CLASS(StorageSelectionsItem, (), (storageClass, storageClassUuid, volumeType), (), ())
};

// The creation's workload; the update has its own version without the server mode. Like the budget
// it drops "Creation" from its record name, so the quoted name matches the alias.
template <json::FixedName Request>
struct CreationWorkloadsItem {
    static constexpr std::string_view json_record_name = nested_name<Request, "WorkloadsItem">.view();
    std::string name;
    std::int64_t replicas = 0;
    // The request name is passed on here, so a failure inside the resources names the same request
    // as one in the workload. A fixed name would blame the wrong route for one of the two
    // creations.
    WorkloadsItemResources<Request> resources;
    json::Tristate<std::string> runtimeVersion;
    std::optional<WorkloadServerMode> serverMode;
    // Two levels of absence: an empty optional leaves out the whole tuning object, while a present
    // tuning with untouched members is an object in which each setting is left as it is.
    std::optional<WorkloadsItemTuning<Request>> tuning;
    std::string type;  // free text
    json::Tristate<std::string> webServer;
    friend bool operator==(const CreationWorkloadsItem&, const CreationWorkloadsItem&) = default;
    BOOST_DESCRIBE_CLASS(CreationWorkloadsItem, (),
                         (name, replicas, resources, runtimeVersion, serverMode, tuning, type,
                          webServer),
                         (), ())
};

// The one definition behind both creation bodies. A member added here reaches the company's route
// and the platform's at once, so it must be acceptable to both. Only the name and the slug are
// required; the rest can be left out.
template <json::FixedName Request>
struct CreationRequest {
    // The outermost record uses the request name unchanged. The view may point into the template
    // argument itself, because a class-type template argument is an object with static storage.
    static constexpr std::string_view json_record_name = Request.view();
    std::optional<CreationBudget<Request>> budget;
    // This enum and the mode come from the standing header, so reading an environment and creating
    // one share the same words, for example "letsencrypt-staging".
    std::optional<CertificateIssuer> certificateIssuer;
    std::optional<std::string> configuration;
    // An empty optional and an optional holding an empty list are not the same: the first leaves
    // the member out, the second is a list with no entries. The same holds for the storage
    // selections, volumes and workloads.
    std::optional<std::vector<DatabasesItem<Request>>> databases;
    std::optional<EnvironmentMode> mode;
    std::string name;
    // Four different bodies can come from this member: left out, null, an object without a source,
    // and an object that names the source environment.
    json::Tristate<PostgresRestoreSource<Request>> postgresRestoreSource;
    // Limited to the six words of the enum. The separate converter for this member lets the
    // profile be checked before the rest of the body is put together.
    std::optional<ResourceProfile> resourceProfile;
    std::string slug;
    std::optional<std::vector<StorageSelectionsItem<Request>>> storageSelections;
    std::optional<std::vector<VolumesItem<Request>>> volumes;
    std::optional<std::vector<CreationWorkloadsItem<Request>>> workloads;
    // Compares member by member, so lists are equal only with the same entries in the same order.
    // The default needs each nested shape to be comparable too; a new member type without an
    // equality operator would delete this one.
    friend bool operator==(const CreationRequest&, const CreationRequest&) = default;
    BOOST_DESCRIBE_CLASS(CreationRequest, (),
                         (budget, certificateIssuer, configuration, databases, mode, name,
                          postgresRestoreSource, resourceProfile, slug, storageSelections, volumes,
                          workloads),
                         (), ())
};

}  // namespace environment_request

// The company's own route.
using CreateHostingEnvironmentRequest = environment_request::CreationRequest<"CreateHostingEnvironmentRequest">;
using CreateHostingEnvironmentRequestBudget =
    environment_request::CreationBudget<"CreateHostingEnvironmentRequest">;
using CreateHostingEnvironmentRequestDatabasesItem =
    environment_request::DatabasesItem<"CreateHostingEnvironmentRequest">;
using CreateHostingEnvironmentRequestPostgresRestoreSource =
    environment_request::PostgresRestoreSource<"CreateHostingEnvironmentRequest">;
using CreateHostingEnvironmentRequestStorageSelectionsItem =
    environment_request::StorageSelectionsItem<"CreateHostingEnvironmentRequest">;
using CreateHostingEnvironmentRequestVolumesItem =
    environment_request::VolumesItem<"CreateHostingEnvironmentRequest">;
using CreateHostingEnvironmentRequestWorkloadsItem =
    environment_request::CreationWorkloadsItem<"CreateHostingEnvironmentRequest">;
using CreateHostingEnvironmentRequestWorkloadsItemResources =
    environment_request::WorkloadsItemResources<"CreateHostingEnvironmentRequest">;
using CreateHostingEnvironmentRequestWorkloadsItemTuning =
    environment_request::WorkloadsItemTuning<"CreateHostingEnvironmentRequest">;

// The platform route, for a client company this account holds no membership in.
using StorePlatformHostingEnvironmentRequest =
    environment_request::CreationRequest<"StorePlatformHostingEnvironmentRequest">;
using StorePlatformHostingEnvironmentRequestBudget =
    environment_request::CreationBudget<"StorePlatformHostingEnvironmentRequest">;
using StorePlatformHostingEnvironmentRequestDatabasesItem =
    environment_request::DatabasesItem<"StorePlatformHostingEnvironmentRequest">;
using StorePlatformHostingEnvironmentRequestPostgresRestoreSource =
    environment_request::PostgresRestoreSource<"StorePlatformHostingEnvironmentRequest">;
using StorePlatformHostingEnvironmentRequestStorageSelectionsItem =
    environment_request::StorageSelectionsItem<"StorePlatformHostingEnvironmentRequest">;
using StorePlatformHostingEnvironmentRequestVolumesItem =
    environment_request::VolumesItem<"StorePlatformHostingEnvironmentRequest">;
using StorePlatformHostingEnvironmentRequestWorkloadsItem =
    environment_request::CreationWorkloadsItem<"StorePlatformHostingEnvironmentRequest">;
using StorePlatformHostingEnvironmentRequestWorkloadsItemResources =
    environment_request::WorkloadsItemResources<"StorePlatformHostingEnvironmentRequest">;
using StorePlatformHostingEnvironmentRequestWorkloadsItemTuning =
    environment_request::WorkloadsItemTuning<"StorePlatformHostingEnvironmentRequest">;

// An update restates the whole declared shape, so its budget and lists are required, unlike a
// creation's.
struct UpdateHostingEnvironmentRequestBudget {
    // Plain integers, so each must have a figure in an update. The zeros only keep a
    // default-constructed budget from holding indeterminate values; they don't stand for
    // "unchanged".
    std::int64_t cpuLimitMillicores = 0;
    std::int64_t cpuRequestMillicores = 0;
    std::int64_t memoryLimitMib = 0;
    std::int64_t memoryRequestMib = 0;
    std::int64_t storageLimitMib = 0;
    // The only budget figure an update can leave out or send as null.
    json::Tristate<std::int64_t> toolsCpuLimitMillicores;
    friend bool operator==(const UpdateHostingEnvironmentRequestBudget&,
                           const UpdateHostingEnvironmentRequestBudget&) = default;
};
// An ordinary struct is described from outside, after its definition. The macro has to stay in the
// struct's own namespace, because Boost.Describe finds the description by argument-dependent
// lookup.
BOOST_DESCRIBE_STRUCT(UpdateHostingEnvironmentRequestBudget, (),
                      (cpuLimitMillicores, cpuRequestMillicores, memoryLimitMib, memoryRequestMib,
                       storageLimitMib, toolsCpuLimitMillicores))

using UpdateHostingEnvironmentRequestVolumesItem =
    environment_request::VolumesItem<"UpdateHostingEnvironmentRequest">;
using UpdateHostingEnvironmentRequestWorkloadsItemResources =
    environment_request::WorkloadsItemResources<"UpdateHostingEnvironmentRequest">;
using UpdateHostingEnvironmentRequestWorkloadsItemTuning =
    environment_request::WorkloadsItemTuning<"UpdateHostingEnvironmentRequest">;

// Close to the creation's workload but with no server mode, so an update cannot carry one. It is
// an ordinary struct because a single request uses it and no name has to be passed in; its
// resources and tuning still come from the templates, under the update's name.
struct UpdateHostingEnvironmentRequestWorkloadsItem {
    std::string name;
    std::int64_t replicas = 0;
    UpdateHostingEnvironmentRequestWorkloadsItemResources resources;
    json::Tristate<std::string> runtimeVersion;  // set only on a workload being moved
    // Since an update states the declared shape in full, this is one of the few parts where
    // leaving something out has a meaning: absent settings keep their overrides, and null clears
    // them.
    std::optional<UpdateHostingEnvironmentRequestWorkloadsItemTuning> tuning;
    std::string type;
    json::Tristate<std::string> webServer;
    friend bool operator==(const UpdateHostingEnvironmentRequestWorkloadsItem&,
                           const UpdateHostingEnvironmentRequestWorkloadsItem&) = default;
};
// The record is described under its members' exact spelling, so renaming a field here also renames
// it in the JSON.
BOOST_DESCRIBE_STRUCT(UpdateHostingEnvironmentRequestWorkloadsItem, (),
                      (name, replicas, resources, runtimeVersion, tuning, type, webServer))

// Made against `desiredGeneration`, the generation of the declared state it was composed from.
struct UpdateHostingEnvironmentRequest {
    // Held directly and not in an optional, so an update without a budget cannot be expressed.
    UpdateHostingEnvironmentRequestBudget budget;
    std::optional<CertificateIssuer> certificateIssuer;
    // Take it from the same read that supplied the shape being restated. If generation 7 was read
    // and edited, 7 goes here; taking a newer number with the older shape would misstate what the
    // edit was based on.
    std::int64_t desiredGeneration = 0;
    // A vector without an optional around it: an empty list says that no volumes are declared, not
    // that the volumes stay as they are. Copy over the entries that are to remain. The workloads
    // below follow the same rule.
    std::vector<UpdateHostingEnvironmentRequestVolumesItem> volumes;
    std::vector<UpdateHostingEnvironmentRequestWorkloadsItem> workloads;
    friend bool operator==(const UpdateHostingEnvironmentRequest&,
                           const UpdateHostingEnvironmentRequest&) = default;
};
// There is no name, slug, mode or resource profile among these members, so an update cannot carry
// any of them.
BOOST_DESCRIBE_STRUCT(UpdateHostingEnvironmentRequest, (),
                      (budget, certificateIssuer, desiredGeneration, volumes, workloads))

// The tuning recorded for a generation, asked back.
struct RestoreHostingTuningRequest {
    // Here the number picks which generation's tuning is wanted back, whereas in an update the
    // same member name says which state the change was composed from.
    std::int64_t desiredGeneration = 0;
    friend bool operator==(const RestoreHostingTuningRequest&, const RestoreHostingTuningRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(RestoreHostingTuningRequest, (), (desiredGeneration))

// Conversions of an assembled JSON value; the failure's message is the first rule the value
// broke, with no position.
Result<CreateHostingEnvironmentRequest> convert_value_to_create_hosting_environment_request(
    json::Json value);
// Takes the same members as the company route's conversion but returns a different type, so the
// two results cannot be mixed up and a failure names the platform's request.
Result<StorePlatformHostingEnvironmentRequest>
convert_value_to_store_platform_hosting_environment_request(json::Json value);
// Stricter than the creation conversions: a value that holds only the members to be changed lacks
// the required budget and lists.
Result<UpdateHostingEnvironmentRequest> convert_value_to_update_hosting_environment_request(
    json::Json value);
// The `resourceProfile` member alone: null gives none.
Result<std::optional<ResourceProfile>> convert_value_to_optional_resource_profile(json::Json value);

}  // namespace harbrix::api

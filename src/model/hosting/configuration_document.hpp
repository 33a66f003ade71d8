#pragma once
// An environment's declarative configuration document as the API returns it: the applications
// that run in the environment and the environment-wide resources they use. The client reads it
// and prints it back; apart from the declared secrets it interprets none of it, so most texts
// are carried as sent. Members are in alphabetical order, which is also their array-form order.
// Stored revisions and previews hold the document (model/hosting/configuration.hpp).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"
#include "model/applications/words.hpp"
#include "model/hosting/resources.hpp"

namespace harbrix::api {

// One environment variable of an application, a build, a worker, a scheduled command or a
// release. Only `name` is required; the document may combine the others freely.
struct HostingConfigurationEnvironmentData {
    json::Omittable<std::string> application;
    std::optional<std::string> database;
    std::optional<std::string> field;
    std::string name;
    std::optional<std::string> redis;
    std::optional<std::string> secret;
    std::optional<std::string> service;
    std::optional<std::string> storage;
    std::optional<std::string> value;
    friend bool operator==(const HostingConfigurationEnvironmentData&,
                           const HostingConfigurationEnvironmentData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationEnvironmentData, (),
                      (application, database, field, name, redis, secret, service, storage, value))

// A build without `command` only installs.
struct HostingConfigurationBuildData {
    std::optional<std::vector<std::string>> command;
    std::vector<std::string> install;
    std::optional<std::string> lane;
    std::vector<HostingConfigurationEnvironmentData> publicEnv;
    friend bool operator==(const HostingConfigurationBuildData&,
                           const HostingConfigurationBuildData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationBuildData, (), (command, install, lane, publicEnv))

struct HostingConfigurationCacheData {
    std::optional<std::int64_t> backgroundSeconds;
    std::optional<std::int64_t> browserMaxAgeSeconds;
    bool enabled = false;
    std::optional<std::int64_t> freshSeconds;
    friend bool operator==(const HostingConfigurationCacheData&,
                           const HostingConfigurationCacheData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationCacheData, (),
                      (backgroundSeconds, browserMaxAgeSeconds, enabled, freshSeconds))

// One scheduled command, an entry of an application's `cron`.
struct HostingConfigurationScheduleData {
    std::vector<std::string> command;
    std::vector<HostingConfigurationEnvironmentData> env;
    std::optional<std::int64_t> intervalSeconds;
    std::string key;
    std::string mode;
    std::optional<std::string> schedule;
    std::optional<std::int64_t> timeoutSeconds;
    std::optional<std::string> timezone;
    friend bool operator==(const HostingConfigurationScheduleData&,
                           const HostingConfigurationScheduleData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationScheduleData, (),
                      (command, env, intervalSeconds, key, mode, schedule, timeoutSeconds, timezone))

// A ready-made container image the application runs instead of a build.
struct HostingConfigurationImageData {
    std::optional<std::string> connection;  // a registry connection
    std::string reference;
    std::optional<std::string> registryHost;
    std::string repository;
    friend bool operator==(const HostingConfigurationImageData&,
                           const HostingConfigurationImageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationImageData, (), (connection, reference, registryHost, repository))

struct HostingConfigurationReleaseData {
    std::vector<std::string> command;
    std::vector<HostingConfigurationEnvironmentData> env;
    std::int64_t timeoutSeconds = 0;
    friend bool operator==(const HostingConfigurationReleaseData&,
                           const HostingConfigurationReleaseData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationReleaseData, (), (command, env, timeoutSeconds))

struct HostingReverbProcessData {
    std::string publicPath;
    friend bool operator==(const HostingReverbProcessData&, const HostingReverbProcessData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingReverbProcessData, (), (publicPath))

struct HostingConfigurationRoutingData {
    std::optional<std::string> entry;
    std::optional<std::string> fallback;
    std::optional<std::string> index;
    std::string mode;
    std::optional<std::string> notFound;
    friend bool operator==(const HostingConfigurationRoutingData&,
                           const HostingConfigurationRoutingData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationRoutingData, (), (entry, fallback, index, mode, notFound))

// How the application runs. A run without a protocol has no `protocol` in the answers we print.
struct HostingConfigurationRunData {
    std::vector<std::string> command;
    std::string healthPath;
    bool httpProbeContractRecorded = false;
    std::int64_t port = 0;
    json::Omittable<ServiceProtocol> protocol;
    friend bool operator==(const HostingConfigurationRunData&, const HostingConfigurationRunData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationRunData, (),
                      (command, healthPath, httpProbeContractRecorded, port, protocol))

// Where the application lies within its source.
struct HostingConfigurationSourceData {
    std::string root;
    friend bool operator==(const HostingConfigurationSourceData&,
                           const HostingConfigurationSourceData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationSourceData, (), (root))

// One volume mount, an entry of an application's `storage`.
struct HostingConfigurationMountData {
    std::string mountPath;
    std::string volume;
    friend bool operator==(const HostingConfigurationMountData&,
                           const HostingConfigurationMountData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationMountData, (), (mountPath, volume))

struct HostingConfigurationWorkerData {
    std::vector<std::string> command;
    std::vector<HostingConfigurationEnvironmentData> env;
    std::string key;
    friend bool operator==(const HostingConfigurationWorkerData&,
                           const HostingConfigurationWorkerData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationWorkerData, (), (command, env, key))

// One application of the document. `webServer` alone keeps absent and null apart; the two
// resource flags are left out of our answers when the API did not send them.
struct HostingConfigurationApplicationData {
    std::optional<HostingConfigurationBuildData> build;
    std::optional<HostingConfigurationCacheData> cache;
    std::vector<HostingConfigurationScheduleData> cron;
    std::optional<std::string> documentRoot;
    std::vector<HostingConfigurationEnvironmentData> env;
    std::optional<std::int64_t> filesGib;
    std::optional<HostingConfigurationImageData> image;
    std::string key;
    std::optional<HostingConfigurationReleaseData> release;
    std::optional<HostingResourceData> resources;
    json::Omittable<bool> resourcesCapped;
    json::Omittable<bool> resourcesSharePool;
    std::optional<HostingReverbProcessData> reverb;
    std::optional<HostingConfigurationRoutingData> routing;
    std::optional<HostingConfigurationRunData> run;
    std::string runtime;
    std::optional<std::string> runtimeVersion;
    std::optional<HostingConfigurationSourceData> source;
    std::vector<HostingConfigurationMountData> storage;
    json::Tristate<std::string> webServer;
    std::vector<HostingConfigurationWorkerData> workers;
    friend bool operator==(const HostingConfigurationApplicationData&,
                           const HostingConfigurationApplicationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationApplicationData, (),
                      (build, cache, cron, documentRoot, env, filesGib, image, key, release,
                       resources, resourcesCapped, resourcesSharePool, reverb, routing, run,
                       runtime, runtimeVersion, source, storage, webServer, workers))

// The environment-wide resources. `key` is the name the document gives the entry; the API does
// not promise that keys are distinct, and reading does not ask it.

struct HostingConfigurationBucketData {
    std::string key;
    std::int64_t packageGib = 0;  // taken from the package
    friend bool operator==(const HostingConfigurationBucketData&,
                           const HostingConfigurationBucketData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationBucketData, (), (key, packageGib))

struct HostingConfigurationDatabaseData {
    std::optional<std::string> application;
    std::vector<std::string> bindings;
    std::string engine;
    std::optional<std::vector<std::string>> extensions;
    std::string key;
    std::optional<std::string> server;
    std::optional<std::int64_t> storageGib;
    friend bool operator==(const HostingConfigurationDatabaseData&,
                           const HostingConfigurationDatabaseData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationDatabaseData, (),
                      (application, bindings, engine, extensions, key, server, storageGib))

struct HostingConfigurationRouteData {
    bool canonical = false;
    std::string key;
    std::string path;
    RouteRewrite rewrite = RouteRewrite::none;
    std::string source;
    std::string target;
    friend bool operator==(const HostingConfigurationRouteData&,
                           const HostingConfigurationRouteData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationRouteData, (), (canonical, key, path, rewrite, source, target))

enum class SecretGenerationFormat : std::uint8_t { base64url, hex, alphanumeric, laravel_app_key };
constexpr auto wire_words(SecretGenerationFormat) {
    return json::words("base64url", "hex", "alphanumeric", "laravel-app-key");
}

// How a value for a declared secret is generated. Any sizes read; the command that generates
// a value is the one that holds them to the combinations it can make.
struct HostingConfigurationSecretGenerationData {
    std::optional<std::int64_t> bytes;  // base64url and hex
    SecretGenerationFormat format = SecretGenerationFormat::base64url;
    std::optional<std::int64_t> length;  // alphanumeric
    friend bool operator==(const HostingConfigurationSecretGenerationData&,
                           const HostingConfigurationSecretGenerationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationSecretGenerationData, (), (bytes, format, length))

// A declared secret: what it is for and how it may be generated, never its value.
struct HostingConfigurationSecretData {
    std::string description;
    std::optional<HostingConfigurationSecretGenerationData> generate;
    std::string key;
    std::optional<std::string> local;
    bool required = false;
    friend bool operator==(const HostingConfigurationSecretData&,
                           const HostingConfigurationSecretData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationSecretData, (), (description, generate, key, local, required))

struct HostingConfigurationServiceData {
    std::vector<std::string> bindings;
    std::string engine;
    std::string key;
    friend bool operator==(const HostingConfigurationServiceData&,
                           const HostingConfigurationServiceData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationServiceData, (), (bindings, engine, key))

struct HostingConfigurationStorageData {
    std::string key;
    std::int64_t sizeMib = 0;
    friend bool operator==(const HostingConfigurationStorageData&,
                           const HostingConfigurationStorageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationStorageData, (), (key, sizeMib))

// The document. `version` is its format version, a text the client compares with nothing.
struct HostingConfigurationData {
    std::vector<HostingConfigurationApplicationData> applications;
    std::vector<HostingConfigurationBucketData> buckets;
    std::vector<HostingConfigurationDatabaseData> databases;
    std::vector<HostingConfigurationRouteData> routes;
    std::vector<HostingConfigurationSecretData> secrets;
    std::vector<HostingConfigurationServiceData> services;
    std::vector<HostingConfigurationStorageData> storage;
    std::string version;
    friend bool operator==(const HostingConfigurationData&, const HostingConfigurationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationData, (),
                      (applications, buckets, databases, routes, secrets, services, storage, version))

}  // namespace harbrix::api

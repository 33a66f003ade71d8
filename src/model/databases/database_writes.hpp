#pragma once
// The bodies of the writes on an environment's database identities: creating one, replacing
// its consumers, recording its retirement, and confirming an import into an application's
// database. Members that no option fills stay empty and are left out of the body.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/databases/databases.hpp"

namespace harbrix::api {

// The PostgreSQL extensions the platform preloads; their names are compared byte for byte.
enum class PostgresExtension : std::uint8_t {
    pg_stat_statements, pg_stat_kcache, pgaudit, vector, citext, uuid_ossp, btree_gist, unaccent,
    pg_trgm, fuzzystrmatch, pg_textsearch, rum, pg_similarity, pgpcre, jsquery, dict_int,
    dict_xsyn, vectorscale, pg_jsonschema, roaringbitmap, btree_gin, ltree, hstore, intarray,
    intagg, cube, seg, ip4r, semver, numeral, pg_rational, pgmp, unit, isn, pg_uuidv7, lo, bloom,
    pg_ivm, extra_window_functions, first_last_agg, hll, tablefunc, tsm_system_rows,
    tsm_system_time, postgis, postgis_raster, postgis_sfcgal, address_standardizer, pgrouting, h3,
    h3_postgis, earthdistance, tcn, pg_qualstats, pg_wait_sampling, pg_show_plans, pg_hint_plan,
    pg_prewarm, pgstattuple, pg_visibility, pg_freespacemap, pgrowlocks, sslinfo, pg_permissions,
    table_log, hypopg, index_advisor, plpgsql_check, pgtap, autoinc, insert_username, moddatetime,
    refint, pgfaceting, pg_partman, zson, pgmq, postgis_topology, address_standardizer_data_us,
    pointcloud, pointcloud_postgis, amcheck, pg_background,
};
constexpr auto wire_words(PostgresExtension) {
    return json::words(
        "pg_stat_statements", "pg_stat_kcache", "pgaudit", "vector", "citext", "uuid-ossp",
        "btree_gist", "unaccent", "pg_trgm", "fuzzystrmatch", "pg_textsearch", "rum",
        "pg_similarity", "pgpcre", "jsquery", "dict_int", "dict_xsyn", "vectorscale",
        "pg_jsonschema", "roaringbitmap", "btree_gin", "ltree", "hstore", "intarray", "intagg",
        "cube", "seg", "ip4r", "semver", "numeral", "pg_rational", "pgmp", "unit", "isn",
        "pg_uuidv7", "lo", "bloom", "pg_ivm", "extra_window_functions", "first_last_agg", "hll",
        "tablefunc", "tsm_system_rows", "tsm_system_time", "postgis", "postgis_raster",
        "postgis_sfcgal", "address_standardizer", "pgrouting", "h3", "h3_postgis", "earthdistance",
        "tcn", "pg_qualstats", "pg_wait_sampling", "pg_show_plans", "pg_hint_plan", "pg_prewarm",
        "pgstattuple", "pg_visibility", "pg_freespacemap", "pgrowlocks", "sslinfo",
        "pg_permissions", "table_log", "hypopg", "index_advisor", "plpgsql_check", "pgtap",
        "autoinc", "insert_username", "moddatetime", "refint", "pgfaceting", "pg_partman", "zson",
        "pgmq", "postgis_topology", "address_standardizer_data_us", "pointcloud",
        "pointcloud_postgis", "amcheck", "pg_background");
}

// The extension whose name is exactly `name` (same bytes, same case), if any.
std::optional<PostgresExtension> postgres_extension_from_name(std::string_view name);

struct StoreHostingDatabaseRequest {
    std::optional<std::string> applicationUuid;
    std::optional<std::vector<std::string>> bindings;  // left out when nobody is named
    std::int64_t desiredGeneration = 0;
    DatabaseEngine engine = DatabaseEngine::mariadb;
    std::optional<std::vector<PostgresExtension>> extensions;  // left out when none is asked for
    std::string key;
    friend bool operator==(const StoreHostingDatabaseRequest&,
                           const StoreHostingDatabaseRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingDatabaseRequest, (),
                      (applicationUuid, bindings, desiredGeneration, engine, extensions, key))

// `bindings` replaces the whole list; an empty one detaches every application.
struct BindHostingDatabaseRequest {
    std::optional<std::string> applicationUuid;
    std::vector<std::string> bindings;
    std::int64_t desiredGeneration = 0;
    std::optional<std::string> engine;
    std::optional<std::string> key;
    friend bool operator==(const BindHostingDatabaseRequest&,
                           const BindHostingDatabaseRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(BindHostingDatabaseRequest, (),
                      (applicationUuid, bindings, desiredGeneration, engine, key))

// `confirmation` carries the review's inventory digest, `desiredGeneration` the review's generation.
struct StoreHostingDatabaseRetirementRequest {
    std::string confirmation;
    std::optional<std::string> databaseName;
    std::int64_t desiredGeneration = 0;
    std::optional<std::string> status;
    std::optional<std::string> userName;
    friend bool operator==(const StoreHostingDatabaseRetirementRequest&,
                           const StoreHostingDatabaseRetirementRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingDatabaseRetirementRequest, (),
                      (confirmation, databaseName, desiredGeneration, status, userName))

// Made against the generation of the import review's recovery.
struct ConfirmHostingDatabaseImportRequest {
    std::string confirmation;
    std::int64_t desiredGeneration = 0;
    friend bool operator==(const ConfirmHostingDatabaseImportRequest&,
                           const ConfirmHostingDatabaseImportRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(ConfirmHostingDatabaseImportRequest, (), (confirmation, desiredGeneration))

}  // namespace harbrix::api

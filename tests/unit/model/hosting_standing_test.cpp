#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/applications/tuning.hpp"
#include "model/hosting/environment_standing.hpp"
#include "model/hosting/packages.hpp"
#include "model/hosting/resources.hpp"
#include "json/write_record.hpp"
#include "record_checks.hpp"

namespace harbrix {
namespace hosting_standing_test {
namespace {

using namespace api;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;
using record_checks::read_outcome;

TEST(EnvironmentStandingRecords, ReadAndWriteBack) {
    expect_reads_and_writes_back<HostingEnvironmentProtectionData>(R"({
        "limitations": ["Outgoing mail is held", "Scheduled tasks are paused"],
        "mailToolUrl": "https://mail.shop-test.example.net",
        "mode": "test",
        "modeGeneration": 12,
        "previewSignInRequired": true,
        "state": "protected"
    })");
    expect_reads_and_writes_back<HostingAllocationSummaryData>(R"({
        "applicationCount": 3, "cpuCommittedRatio": 0.5, "cpuLimitCeilingMillicores": 4000,
        "cpuLimitMillicores": 2000, "cpuRequestMillicores": 1000, "memoryCommittedRatio": 0.25,
        "memoryLimitCeilingMib": 8192, "memoryLimitMib": 2048, "memoryRequestMib": 1024
    })");
    expect_reads_and_writes_back<HostingLastReconcileData>(
        R"({"generation":7,"observedAt":"yesterday","status":"applied"})");

    auto answer = json::parse_json_body<api::HostingEnvironmentProtectionData>(
        R"({"limitations":[],"mailToolUrl":null,"mode":{"test":null},"modeGeneration":-3,)"
        R"("previewSignInRequired":false,"state":"applying"})");
    ASSERT_TRUE(answer) << answer.failure().message;
    EXPECT_FALSE(answer->mailToolUrl);
    EXPECT_EQ(answer->mode, EnvironmentMode::test);
    EXPECT_EQ(answer->state, EnvironmentProtectionState::applying);
    EXPECT_EQ(json::to_json_value(*answer).dump(),
              R"({"limitations":[],"mailToolUrl":null,"mode":"test","modeGeneration":-3,)"
              R"("previewSignInRequired":false,"state":"applying"})");

    auto cluster = json::parse_json_body<HostingClusterData>(R"(["apps.example.net","fra-1","c-1"])");
    ASSERT_TRUE(cluster);
    EXPECT_EQ(cluster->baseDomain, "apps.example.net");
    EXPECT_EQ(cluster->uuid, "c-1");

    // A whole-number ratio is the same ratio, and it goes back out as a floating-point number.
    auto whole = json::parse_json_body<HostingAllocationSummaryData>(
        "[1,1,4000,4000,1000,0,8192,2048,1024]");
    ASSERT_TRUE(whole) << whole.failure().message;
    EXPECT_EQ(whole->cpuCommittedRatio, 1.0);
    EXPECT_EQ(json::to_json_value(*whole)["cpuCommittedRatio"].dump(), "1.0");
}

TEST(PackageCatalogue, ReadsTheListsAndWritesThemBack) {
    expect_reads_and_writes_back<std::vector<HostingEnvironmentPackageData>>(R"([{
        "billedFromCreation": true,
        "budget": {"cpuLimitMillicores": 2000, "cpuRequestMillicores": 500, "memoryLimitMib": 4096,
                   "memoryRequestMib": 1024, "storageLimitMib": 20480, "toolsCpuLimitMillicores": null},
        "databases": [{"application": "shop", "bindings": ["DATABASE_URL"], "configurationKey": null,
                       "extensions": ["pgcrypto"], "server": "postgres"}],
        "key": "starter",
        "volumes": [{"name": "files", "sizeMib": 10240, "type": "application-files"}],
        "workloads": [{"name": "web", "replicas": 2,
                       "resources": {"cpuLimitMillicores": 500, "cpuRequestMillicores": 250,
                                     "memoryLimitMib": 512, "memoryRequestMib": 256},
                       "type": "php"}]
    }])");
    expect_reads_and_writes_back<std::vector<HostingEnvironmentStorageChoiceData>>(R"([{
        "classes": [{"backendName": "ceph-east", "backendType": "ceph", "clusterName": "fra-1",
                     "clusterUuid": "c-1", "description": "Replicated block storage",
                     "enabled": true, "kubernetesName": "ceph-rbd", "name": "Replicated",
                     "reportsUsedBytes": true, "restricted": false, "uuid": "s-1",
                     "volumeTypes": ["application-files", "database-data"]}],
        "effectiveName": "Replicated", "effectiveUuid": "s-1", "selectedUuid": null,
        "volumeType": "application-files"
    }])");

    auto empty = json::parse_json_body<std::vector<api::HostingEnvironmentPackageData>>(" [ ] ");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    auto bare = parse_hosting_environment_storage_choice_data_list(
        R"([{"classes":[],"volumeType":"redis-data"}])");
    ASSERT_TRUE(bare) << bare.failure().message;
    EXPECT_FALSE((*bare)[0].effectiveName || (*bare)[0].effectiveUuid || (*bare)[0].selectedUuid);
}


constexpr auto package_list = record_checks::read_outcome<std::vector<api::HostingEnvironmentPackageData>>;

const FailureCase failures[] = {
    {R"({"limitations":[],"mode":"live","previewSignInRequired":true,"state":"live"})", read_outcome<HostingEnvironmentProtectionData>, "missing field `modeGeneration`"},
    {R"({"mode":"live","modeGeneration":1,"previewSignInRequired":true,"state":"live"})", read_outcome<HostingEnvironmentProtectionData>, "missing field `limitations`"},
    {R"({"limitations":[],"mode":"Test","modeGeneration":1,"previewSignInRequired":true,"state":"live"})", read_outcome<HostingEnvironmentProtectionData>, "unknown variant `Test`, expected `live` or `test`"},
    {R"({"limitations":[],"mode":"live","modeGeneration":1,"previewSignInRequired":true,"state":"paused"})", read_outcome<HostingEnvironmentProtectionData>, "unknown variant `paused`, expected one of `live`, `applying`, `protected`"},
    {R"({"limitations":[],"mode":null,"modeGeneration":1,"previewSignInRequired":true,"state":"live"})", read_outcome<HostingEnvironmentProtectionData>, "expected value"},
    {R"(["apps.example.net","fra-1"])", read_outcome<HostingClusterData>, "invalid length 2, expected struct HostingClusterData with 3 elements"},
    {R"([1,"0.5",4000,4000,1000,0,8192,2048,1024])", read_outcome<HostingAllocationSummaryData>, "invalid type: string \"0.5\", expected f64"},
    {R"({"cpuLimitMillicores":1,"cpuRequestMillicores":1,"memoryLimitMib":1,"memoryRequestMib":1,"storageMib":1024.0})", read_outcome<HostingAllocationData>, "invalid type: floating point `1024.0`, expected i64"},
    {R"({"cpuLimitMillicores":1,"cpuRequestMillicores":1,"memoryLimitMib":1,"memoryRequestMib":1,"storageMib":-1})", read_outcome<HostingAllocationData>, "ok"},
    {R"([1,1,1,1,1,null])", read_outcome<HostingBudgetData>, "ok"},
    {R"([1,1,1,1,1])", read_outcome<HostingBudgetData>, "invalid length 5, expected struct HostingBudgetData with 6 elements"},
    {R"({"cpuLimitMillicores":1,"cpuRequestMillicores":1,"memoryLimitMib":1,"memoryRequestMib":1})", read_outcome<HostingBudgetData>, "missing field `storageLimitMib`"},
    {R"({"cpuLimitMillicores":500.0,"cpuRequestMillicores":250,"memoryLimitMib":512,"memoryRequestMib":256})", read_outcome<HostingResourceData>, "invalid type: floating point `500.0`, expected i64"},
    {"{}", package_list, "invalid type: map, expected a sequence"},
    {"[] x", package_list, "trailing characters"},
    {R"([{"budget":[1,1,1,1,1,null],"databases":[],"key":"k","volumes":[],"workloads":[]}])", package_list, "missing field `billedFromCreation`"},
    {R"([{"billedFromCreation":false,"budget":[1,1,1,1,1,null],"databases":null,"key":"k","volumes":[],"workloads":[]}])", package_list, "invalid type: null, expected a sequence"},
    {R"([{"billedFromCreation":false,"budget":[1,1,1,1,1,null],"databases":[],"key":"k","volumes":[],"workloads":[{"name":"w","replicas":1,"type":"php"}]}])", package_list, "missing field `resources`"},
    {R"([{"billedFromCreation":false,"budget":[1,1,1,1,1,null],"databases":[],"key":"k","volumes":[],"workloads":[{"name":"w","replicas":1,"resources":null,"type":"php"}]}])", package_list, "invalid type: null, expected struct HostingResourceData"},
    {R"({"application":null,"extensions":[],"server":"mariadb"})", read_outcome<HostingDatabaseInputData>, "missing field `bindings`"},
    {R"({"classes":null,"volumeType":"redis-data"})", read_outcome<HostingEnvironmentStorageChoiceData>, "invalid type: null, expected a sequence"},
    {R"({"effective":{},"latestRevision":2,"modeLabel":"Balanced","overrides":{},"revision":2})", read_outcome<HostingWorkloadTuningData>, "missing field `mode`"},
    {R"({"effective":{"reset":true,"mariadbConfigCustom":"x"},"latestRevision":2,"mode":"m","modeLabel":"M","overrides":{"reset":null},"revision":2})", read_outcome<HostingWorkloadTuningData>, "ok"},
    {R"({"effective":null,"latestRevision":2,"mode":"m","modeLabel":"M","overrides":{},"revision":2})", read_outcome<HostingWorkloadTuningData>, "invalid type: null, expected struct HostingTuningValuesData"},
    {R"({"phpMemoryLimitMib":256.5})", read_outcome<HostingTuningValuesData>, "invalid type: floating point `256.5`, expected i64"},
    {R"([null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null])", read_outcome<HostingTuningOverridesData>, "invalid length 19, expected struct HostingTuningOverridesData with 20 elements"},
    {R"(["b","t","c","cu","d",true,"k","n",true,false,"u"])", read_outcome<HostingStorageClassData>, "invalid length 11, expected struct HostingStorageClassData with 12 elements"},
};

TEST(EnvironmentStandingRecords, RefusesWhatTheRulesRefuse) {
    record_checks::expect_outcomes(failures);
}

}  // namespace
}  // namespace hosting_standing_test
}  // namespace harbrix

/*
 * Checks how outbound rules and tuning previews are read from JSON and written again. Stored rules
 * and previews go through a full round trip, while rules given by a user are parsed as a list and
 * written one by one as request items. The two paths differ in strictness: a stored protocol may
 * be lower case, a request protocol may not. A table of bodies with their expected outcomes then
 * fixes the error texts for both.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "json/write_record.hpp"
#include "model/hosting/outbound_rules.hpp"
#include "record_checks.hpp"

namespace harbrix {
namespace {
namespace hosting_outbound_rules_test {

using namespace api;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;
using record_checks::read_outcome;

// The lower-case "udp" in the second rule comes back as it was sent, so this record keeps the
// protocol as given. Request items are stricter and refuse "tcp" in the failure table below.
TEST(OutboundRuleRecords, ReadAndWriteBack) {
    expect_reads_and_writes_back<HostingOutboundRulesData>(R"({
        "appliedGeneration": 17,
        "appliedRules": [{"endPort": null, "port": 443, "protocol": "TCP"}],
        "desiredGeneration": 18,
        "rules": [{"endPort": null, "port": 443, "protocol": "TCP"},
                  {"endPort": 10100, "port": 10000, "protocol": "udp"}],
        "rulesAppliedGeneration": 17
    })");

    // No requested list (unrestricted) and an empty applied list (everything blocked) differ.
    auto rules = json::parse_json_body<api::HostingOutboundRulesData>(
        R"({"appliedGeneration":3,"appliedRules":[],"desiredGeneration":3})");
    // Stops the test on a failed parse, since the lines below dereference the result; the streamed
    // text shows why the parse failed.
    ASSERT_TRUE(rules) << rules.failure().message;
    EXPECT_FALSE(rules->rules);
    // The optional must hold a value before empty() can be called on the list inside it. A present
    // but empty list is what tells "nothing allowed" from "no list".
    ASSERT_TRUE(rules->appliedRules);
    EXPECT_TRUE(rules->appliedRules->empty());
    EXPECT_FALSE(rules->rulesAppliedGeneration);
    // Members absent from the input are written as explicit nulls, so this record's output names
    // all five members even though the input had three.
    EXPECT_EQ(json::to_json_value(*rules).dump(),
              R"({"appliedGeneration":3,"appliedRules":[],"desiredGeneration":3,"rules":null,)"
              R"("rulesAppliedGeneration":null})");
}

// For endPort, absent, null and a number are three separate states, and the writer has to keep
// them apart: the first item omits it, the second writes 10100 and the third writes null. The
// second item also gives its protocol as a map, {"UDP":null}, which reads as the same variant as
// the plain string and is written back as "UDP".
TEST(OutboundRuleRecords, ReadsTheUsersRulesAndWritesEachAsARequestItem) {
    auto items = parse_update_hosting_outbound_rules_request_rules_item_list(
        R"([{"port":443,"protocol":"TCP"},{"endPort":10100,"port":10000,"protocol":{"UDP":null}},)"
        R"({"endPort":null,"port":53,"protocol":"UDP"}])");
    ASSERT_TRUE(items) << items.failure().message;
    // Guards the three index accesses that follow.
    ASSERT_EQ(items->size(), 3U);
    EXPECT_EQ(json::write_request_json((*items)[0]),
              R"({"port":443,"protocol":"TCP"})");
    EXPECT_EQ(json::write_request_json((*items)[1]),
              R"({"endPort":10100,"port":10000,"protocol":"UDP"})");
    EXPECT_EQ(json::write_request_json((*items)[2]),
              R"({"endPort":null,"port":53,"protocol":"UDP"})");
}

// The document spells out its empty members as null so that it can match what the writer prints.
// In overrides, phpMemoryLimitMib is the one tuning value set, and effective shows the same 256
// beside values for the members left null.
TEST(TuningPreviewRecords, ReadAndWriteBack) {
    expect_reads_and_writes_back<HostingTuningPreviewData>(R"({
        "allocation": {"cpuLimitMillicores": 2000, "cpuRequestMillicores": 1000,
                       "memoryLimitMib": 4096, "memoryRequestMib": 2048, "storageMib": 20480},
        "latestRevision": 5,
        "revision": 4,
        "workloads": [{
            "effective": {"apacheKeepAliveTimeoutSeconds": 5, "apacheMaxRequestWorkers": 40,
                          "mariadbBufferPoolMib": 512, "mariadbMaxConnections": 100,
                          "mariadbTmpTableMib": 32, "phpMaxChildren": 8, "phpMaxExecutionSeconds": 60,
                          "phpMemoryLimitMib": 256, "phpOpcacheMaxAcceleratedFiles": 10000,
                          "phpOpcacheMemoryMib": 128, "phpOpcacheRevalidateSeconds": 2,
                          "phpPostMaxMib": 64, "phpRealpathCacheKib": 4096,
                          "phpRealpathCacheTtlSeconds": 120, "phpUploadMaxMib": 64,
                          "redisMaxmemoryMib": null, "redisMaxmemoryPolicy": null,
                          "webClientMaxBodyMib": 64},
            "mariadbConfig": "[mysqld]\ninnodb_buffer_pool_size=512M\n",
            "mode": "balanced",
            "name": "shop",
            "overrides": {"apacheKeepAliveTimeoutSeconds": null, "apacheMaxRequestWorkers": null,
                          "mariadbBufferPoolMib": null, "mariadbConfigCustom": null,
                          "mariadbMaxConnections": null, "mariadbTmpTableMib": null,
                          "phpMaxChildren": null, "phpMaxExecutionSeconds": null,
                          "phpMemoryLimitMib": 256, "phpOpcacheMaxAcceleratedFiles": null,
                          "phpOpcacheMemoryMib": null, "phpOpcacheRevalidateSeconds": null,
                          "phpPostMaxMib": null, "phpRealpathCacheKib": null,
                          "phpRealpathCacheTtlSeconds": null, "phpUploadMaxMib": null,
                          "redisMaxmemoryMib": null, "redisMaxmemoryPolicy": null,
                          "reset": false, "webClientMaxBodyMib": null},
            "type": "wordpress"
        }]
    })");

    // The allocation is given here as an array, its five numbers filling the members by position,
    // inside a body that is itself an object. An empty workload list is valid; a null one is
    // refused in the table below.
    auto empty = json::parse_json_body<api::HostingTuningPreviewData>(
        R"({"allocation":[1,1,1,1,1],"latestRevision":1,"revision":1,"workloads":[]})");
    ASSERT_TRUE(empty) << empty.failure().message;
    EXPECT_TRUE(empty->workloads.empty());
}


// Wraps the list parser so that it fits the same reader slot in the table as read_outcome does for
// whole records.
constexpr auto rule_items = record_checks::parsed_outcome<parse_update_hosting_outbound_rules_request_rules_item_list>;

// When several members are missing, the first one is named: [{}] reports port, and protocol is
// reported once port is there. Objects may leave out optional members, so a workload with empty
// effective and overrides and no mariadbConfig is "ok". Arrays have to be complete:
// [{},null,"m","n",{}] fills effective, mariadbConfig, mode, name and overrides, then fails with
// length 5 because type, the sixth, is not there.
const FailureCase failures[] = {
    {R"({"appliedGeneration":1,"appliedRules":null})", read_outcome<HostingOutboundRulesData>, "missing field `desiredGeneration`"},
    {R"({"appliedGeneration":1,"desiredGeneration":1,"rules":[{"port":22}]})", read_outcome<HostingOutboundRulesData>, "missing field `protocol`"},
    {R"({"appliedGeneration":1,"desiredGeneration":1,"rules":{}})", read_outcome<HostingOutboundRulesData>, "invalid type: map, expected a sequence"},
    {R"([{"protocol":"TCP"}])", rule_items, "missing field `port`"},
    {R"([{}])", rule_items, "missing field `port`"},
    {R"([{"port":22}])", rule_items, "missing field `protocol`"},
    {R"([{"port":22,"protocol":"tcp"}])", rule_items, "unknown variant `tcp`, expected `TCP` or `UDP`"},
    {R"([{"port":22,"protocol":"ICMP"}])", rule_items, "unknown variant `ICMP`, expected `TCP` or `UDP`"},
    {R"([{"port":"22","protocol":"TCP"}])", rule_items, "invalid type: string \"22\", expected i64"},
    {R"({"port":22,"protocol":"TCP"})", rule_items, "invalid type: map, expected a sequence"},
    {R"({"allocation":[1,1,1,1,1],"latestRevision":1,"revision":1,"workloads":null})", read_outcome<HostingTuningPreviewData>, "invalid type: null, expected a sequence"},
    {R"({"allocation":null,"latestRevision":1,"revision":1,"workloads":[]})", read_outcome<HostingTuningPreviewData>, "invalid type: null, expected struct HostingAllocationData"},
    {R"({"effective":{},"mode":"m","name":"n","type":"php"})", read_outcome<HostingTuningPreviewWorkloadData>, "missing field `overrides`"},
    {R"({"effective":{},"mode":"m","name":"n","overrides":{},"type":"php"})", read_outcome<HostingTuningPreviewWorkloadData>, "ok"},
    {R"({"effective":null,"mode":"m","name":"n","overrides":{},"type":"php"})", read_outcome<HostingTuningPreviewWorkloadData>, "invalid type: null, expected struct HostingTuningValuesData"},
    {R"([{},null,"m","n",{}])", read_outcome<HostingTuningPreviewWorkloadData>, "invalid length 5, expected struct HostingTuningPreviewWorkloadData with 6 elements"},
};

// Rows for three different readers run through one loop here, so a new failing body needs a new
// row and no new test.
TEST(OutboundRuleRecords, RefusesWhatTheRulesRefuse) {
    record_checks::expect_outcomes(failures);
}

}  // namespace hosting_outbound_rules_test
}  // namespace
}  // namespace harbrix

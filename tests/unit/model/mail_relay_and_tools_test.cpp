#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/hosting/environment_tools.hpp"
#include "model/hosting/mail_relay.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace mail_relay_and_tools_test {
namespace {

using namespace api;
using record_checks::FailureCase;

// A finished diagnosis as the API may send it: its own member order, a step and a line in array
// form, words in their object form, a member the client does not know.
TEST(HostingMailRelayRecords, ReadsADiagnosisAndPrintsTheGoldenDocument) {
    auto read = golden::expect_golden<record_checks::read_body<api::HostingMailRelayDiagnosisData>>(
        "mail_relay_diagnosis_answer.json", "mail_relay_diagnosis_pretty.json");
    ASSERT_TRUE(read) << read.failure().message;
    const auto& diagnosis = *read;
    EXPECT_EQ(diagnosis.state, MailRelayDiagnosisState::failed);
    ASSERT_EQ(diagnosis.steps.size(), 9u);
    EXPECT_EQ(diagnosis.steps[1].step, MailRelayStep::dns);
    EXPECT_EQ(diagnosis.steps[2].step, MailRelayStep::connect);
    EXPECT_EQ(diagnosis.steps[5].status, MailRelayStepStatus::failed);
    EXPECT_EQ(diagnosis.transcript[2].direction, MailRelayLineDirection::server);
}

constexpr auto diagnosis = record_checks::read_outcome<api::HostingMailRelayDiagnosisData>;
constexpr auto verify = record_checks::read_outcome<api::HostingToolsVerifyResponse>;
constexpr auto selection = record_checks::read_outcome<std::vector<json::Json>>;

std::string running(std::string_view members) {
    return std::string(R"({"environmentUuid":"e","state":"running","uuid":"d")") + std::string(members) + "}";
}

const std::string running_bare = running(R"(,"startedAt":"t","steps":[],"transcript":[])");
const std::string running_null_finish = running(R"(,"finishedAt":null,"startedAt":"t","steps":[],"transcript":[])");
const std::string running_unstarted = running(R"(,"steps":[],"transcript":[])");
const std::string running_without_steps = running(R"(,"startedAt":"t","transcript":[])");
const std::string short_step = running(R"(,"startedAt":"t","steps":[["d","passed"]],"transcript":[])");
const std::string unknown_step = running(R"(,"startedAt":"t","steps":[{"detail":"d","status":"passed","step":"quit"}],"transcript":[])");
const std::string unknown_direction = running(R"(,"startedAt":"t","steps":[],"transcript":[{"direction":"relay","text":"x"}])");
const std::string capital_state = R"({"environmentUuid":"e","startedAt":"t","state":"Running","steps":[],"transcript":[],"uuid":"d"})";

constexpr std::string_view an_identity = R"({"email":"ada@shop.example","email_verified":true,
    "environment":"shop","preferred_username":"ada","sub":"u-1","tool":"adminer"})";

const FailureCase cases[] = {
    {running_bare, diagnosis, "ok"},
    {running_null_finish, diagnosis, "ok"},
    {running_unstarted, diagnosis, "missing field `startedAt`"},
    {running_without_steps, diagnosis, "missing field `steps`"},
    {short_step, diagnosis, "invalid length 2, expected struct HostingMailRelayDiagnosisStepData with 3 elements"},
    {unknown_step, diagnosis, "unknown variant `quit`, expected one of `configuration`, `dns`, `connect`, `tls`, `greeting`, `auth`, `sender`, `recipient`, `message`"},
    {unknown_direction, diagnosis, "unknown variant `relay`, expected `client` or `server`"},
    {capital_state, diagnosis, "unknown variant `Running`, expected one of `running`, `passed`, `failed`, `unavailable`"},
    {an_identity, verify, "ok"},
    {R"({"email":"a","email_verified":"yes","environment":"e","preferred_username":"p","sub":"s","tool":"t"})", verify, "invalid type: string \"yes\", expected a boolean"},
    {R"({"email":"a","emailVerified":true,"environment":"e","preferred_username":"p","sub":"s","tool":"t"})", verify, "missing field `email_verified`"},
    {R"([{"tool":"adminer","enabled":true},"mailpit",3])", selection, "ok"},
    {R"({"tool":"adminer"})", selection, "invalid type: map, expected a sequence"},
};

TEST(HostingMailRelayRecords, AnswersFailAsAWhole) {
    record_checks::expect_outcomes(cases);
    record_checks::expect_reads_and_writes_back<HostingToolsVerifyResponse>(an_identity);
    auto chosen = json::parse_json_body<std::vector<json::Json>>(R"([{"tool":"adminer","enabled":true},"mailpit",3])");
    ASSERT_TRUE(chosen) << chosen.failure().message;
    EXPECT_EQ(json::Json(*chosen).dump(), R"([{"tool":"adminer","enabled":true},"mailpit",3])");
}

}  // namespace
}  // namespace mail_relay_and_tools_test
}  // namespace harbrix

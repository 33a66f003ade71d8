#pragma once
// A diagnosis of an environment's mail relay: one test message sent through it, with the
// outcome of each step of the conversation and the conversation itself, line by line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// Passed means the relay accepted the test message, which is not its delivery; unavailable
// means the test never reported, so nothing is known about the relay.
enum class MailRelayDiagnosisState : std::uint8_t { running, passed, failed, unavailable };
constexpr auto wire_words(MailRelayDiagnosisState) {
    return json::words("running", "passed", "failed", "unavailable");
}

// Not reached: an earlier step failed.
enum class MailRelayStepStatus : std::uint8_t { passed, failed, not_reached };
constexpr auto wire_words(MailRelayStepStatus) {
    return json::words("passed", "failed", "not_reached");
}

// The stages of one relay conversation, in the order they happen.
enum class MailRelayStep : std::uint8_t {
    configuration,
    dns,
    connect,
    tls,
    greeting,
    auth,
    sender,
    recipient,
    message,
};
constexpr auto wire_words(MailRelayStep) {
    return json::words("configuration", "dns", "connect", "tls", "greeting", "auth", "sender",
                       "recipient", "message");
}

// Client: the line the test sent; server: the relay's.
enum class MailRelayLineDirection : std::uint8_t { client, server };
constexpr auto wire_words(MailRelayLineDirection) { return json::words("client", "server"); }

struct HostingMailRelayDiagnosisStepData {
    std::string detail;
    MailRelayStepStatus status = MailRelayStepStatus::not_reached;
    MailRelayStep step = MailRelayStep::configuration;
    friend bool operator==(const HostingMailRelayDiagnosisStepData&,
                           const HostingMailRelayDiagnosisStepData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingMailRelayDiagnosisStepData, (), (detail, status, step))

struct HostingMailRelayDiagnosisLineData {
    MailRelayLineDirection direction = MailRelayLineDirection::client;
    std::string text;
    friend bool operator==(const HostingMailRelayDiagnosisLineData&,
                           const HostingMailRelayDiagnosisLineData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingMailRelayDiagnosisLineData, (), (direction, text))

struct HostingMailRelayDiagnosisData {
    std::string environmentUuid;
    std::optional<std::string> finishedAt;  // none while it runs
    std::string startedAt;
    MailRelayDiagnosisState state = MailRelayDiagnosisState::running;
    std::vector<HostingMailRelayDiagnosisStepData> steps;
    std::vector<HostingMailRelayDiagnosisLineData> transcript;
    std::string uuid;  // what the diagnosis is asked for again by
    friend bool operator==(const HostingMailRelayDiagnosisData&,
                           const HostingMailRelayDiagnosisData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingMailRelayDiagnosisData, (),
                      (environmentUuid, finishedAt, startedAt, state, steps, transcript, uuid))

// The one test message's recipient, used for this test only.
struct StoreHostingMailRelayDiagnosisRequest {
    std::string recipient;
    friend bool operator==(const StoreHostingMailRelayDiagnosisRequest&,
                           const StoreHostingMailRelayDiagnosisRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingMailRelayDiagnosisRequest, (), (recipient))

}  // namespace harbrix::api

#pragma once
// The platform's long operations on environments as the operation monitor reports them: one
// summary per operation, and the view of current, late and recent operations. Every member is
// held as the platform sent it; kinds, statuses and instants are free text.

#include <cstdint>
#include <string>
#include <vector>

#include "json/record.hpp"

namespace harbrix::api {

struct HostingOperationSummaryData {
    std::int64_t attempt = 0;
    std::string cluster;
    std::string companyName;
    std::string currentStep;
    std::int64_t currentStepElapsedSeconds = 0;
    std::string currentStepStartedAt;
    std::int64_t elapsedSeconds = 0;
    std::string environment;
    std::string environmentName;
    std::string errorClass;
    std::string failedStep;
    std::string finishedAt;
    std::int64_t generation = 0;
    std::string kind;
    std::string sourceRef;
    std::string startedAt;
    std::string status;
    friend bool operator==(const HostingOperationSummaryData&,
                           const HostingOperationSummaryData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingOperationSummaryData, (),
                      (attempt, cluster, companyName, currentStep, currentStepElapsedSeconds,
                       currentStepStartedAt, elapsedSeconds, environment, environmentName,
                       errorClass, failedStep, finishedAt, generation, kind, sourceRef,
                       startedAt, status))

// The lists are kept as given: an operation may stand in two of them.
struct HostingOperationsData {
    std::vector<HostingOperationSummaryData> current;
    std::vector<HostingOperationSummaryData> late;
    std::int64_t lateAfterSeconds = 0;  // the platform's threshold; never compared here
    std::vector<HostingOperationSummaryData> recent;
    friend bool operator==(const HostingOperationsData&, const HostingOperationsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingOperationsData, (), (current, late, lateAfterSeconds, recent))

}  // namespace harbrix::api

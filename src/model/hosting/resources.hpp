#pragma once
// How much CPU, memory and storage something may use: the figures of one workload, the budget
// of an environment, and what an environment holds and commits. CPU is in millicores, memory
// and storage in MiB throughout.

#include <cstdint>
#include <optional>

#include "json/record.hpp"

namespace harbrix::api {

// One workload's CPU and memory: a limit and a request for each.
struct HostingResourceData {
    std::int64_t cpuLimitMillicores = 0;
    std::int64_t cpuRequestMillicores = 0;
    std::int64_t memoryLimitMib = 0;
    std::int64_t memoryRequestMib = 0;
    friend bool operator==(const HostingResourceData&, const HostingResourceData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingResourceData, (),
                      (cpuLimitMillicores, cpuRequestMillicores, memoryLimitMib, memoryRequestMib))

struct HostingBudgetData {
    std::int64_t cpuLimitMillicores = 0;
    std::int64_t cpuRequestMillicores = 0;
    std::int64_t memoryLimitMib = 0;
    std::int64_t memoryRequestMib = 0;
    std::int64_t storageLimitMib = 0;
    std::optional<std::int64_t> toolsCpuLimitMillicores;
    friend bool operator==(const HostingBudgetData&, const HostingBudgetData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingBudgetData, (), (cpuLimitMillicores, cpuRequestMillicores, memoryLimitMib,
                                              memoryRequestMib, storageLimitMib, toolsCpuLimitMillicores))

struct HostingAllocationData {
    std::int64_t cpuLimitMillicores = 0;
    std::int64_t cpuRequestMillicores = 0;
    std::int64_t memoryLimitMib = 0;
    std::int64_t memoryRequestMib = 0;
    std::int64_t storageMib = 0;
    friend bool operator==(const HostingAllocationData&, const HostingAllocationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAllocationData, (), (cpuLimitMillicores, cpuRequestMillicores,
                                                  memoryLimitMib, memoryRequestMib, storageMib))

// What an environment's applications commit against the ceilings they share. The ratios are
// fractions of the ceiling (1 is all of it); a whole number in the body reads as the same value.
struct HostingAllocationSummaryData {
    std::int64_t applicationCount = 0;
    double cpuCommittedRatio = 0;
    std::int64_t cpuLimitCeilingMillicores = 0;
    std::int64_t cpuLimitMillicores = 0;
    std::int64_t cpuRequestMillicores = 0;
    double memoryCommittedRatio = 0;
    std::int64_t memoryLimitCeilingMib = 0;
    std::int64_t memoryLimitMib = 0;
    std::int64_t memoryRequestMib = 0;
    friend bool operator==(const HostingAllocationSummaryData&,
                           const HostingAllocationSummaryData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAllocationSummaryData, (),
                      (applicationCount, cpuCommittedRatio, cpuLimitCeilingMillicores,
                       cpuLimitMillicores, cpuRequestMillicores, memoryCommittedRatio,
                       memoryLimitCeilingMib, memoryLimitMib, memoryRequestMib))

}  // namespace harbrix::api

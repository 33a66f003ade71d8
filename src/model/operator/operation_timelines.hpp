/*
 * Two answers are built here from smaller value records. A timeline joins a forecast, the
 * operation summary from operations.hpp and a list of steps; the statistics join a calibration, a
 * forecast, the phases and the comparisons. The forecast record serves both, so a change to it
 * reaches both answers. Nothing is computed here: rates, medians and totals are held beside the
 * counts they might seem to follow from.
 */
#pragma once
// One operation's timeline and what one operation kind has cost over its evidence window:
// steps, duration forecasts with their evidence, per-phase figures, comparisons and the
// forecast's calibration. Figures are whole units; words and instants are free text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/operator/operations.hpp"

namespace harbrix::api {

struct HostingOperationForecastData {
    std::int64_t evidenceCount = 0;
    // Both bounds and the typical total may be missing, which isn't the same as 0: a forecast with
    // none and one with 0 compare unequal.
    std::optional<std::int64_t> likelyMaxSeconds;
    std::optional<std::int64_t> likelyMinSeconds;
    std::string note;
    std::string observedAt;
    std::string provenance;
    std::string status;
    std::optional<std::int64_t> typicalTotalSeconds;
    friend bool operator==(const HostingOperationForecastData&,
                           const HostingOperationForecastData&) = default;
};
// Boost.Describe lists members in the order written here, which follows the struct's own; they
// stand in name order in both.
BOOST_DESCRIBE_STRUCT(HostingOperationForecastData, (),
                      (evidenceCount, likelyMaxSeconds, likelyMinSeconds, note, observedAt,
                       provenance, status, typicalTotalSeconds))

struct HostingOperationTimelineStepData {
    std::int64_t attempt = 0;
    std::string dependency;
    // Counted in milliseconds, whereas the operation summary counts in seconds: 90000 here is the
    // same span as 90 in elapsedSeconds.
    std::optional<std::int64_t> durationMs;  // none while the step runs
    std::string errorClass;                  // empty when the step has no error
    std::string finishedAt;
    std::string startedAt;
    std::string status;
    std::string stepKey;
    friend bool operator==(const HostingOperationTimelineStepData&,
                           const HostingOperationTimelineStepData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingOperationTimelineStepData, (),
                      (attempt, dependency, durationMs, errorClass, finishedAt, startedAt,
                       status, stepKey))

struct HostingOperationTimelineData {
    HostingOperationForecastData forecast;
    // Has its own attempt, status, startedAt and finishedAt, which belong to the operation and not
    // to a single step.
    HostingOperationSummaryData operation;
    std::vector<HostingOperationTimelineStepData> steps;
    friend bool operator==(const HostingOperationTimelineData&,
                           const HostingOperationTimelineData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingOperationTimelineData, (), (forecast, operation, steps))

struct HostingOperationPhaseStatisticData {
    std::int64_t contributionPercent = 0;
    std::int64_t failures = 0;
    std::int64_t medianSeconds = 0;
    std::int64_t p90Seconds = 0;
    std::int64_t samples = 0;
    std::string stepKey;
    std::int64_t waits = 0;
    friend bool operator==(const HostingOperationPhaseStatisticData&,
                           const HostingOperationPhaseStatisticData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingOperationPhaseStatisticData, (),
                      (contributionPercent, failures, medianSeconds, p90Seconds, samples, stepKey,
                       waits))

struct HostingOperationComparisonData {
    // Paired with value as two free strings, so a new dimension needs no new type.
    std::string dimension;
    std::int64_t medianSeconds = 0;
    std::int64_t p90Seconds = 0;
    std::int64_t samples = 0;
    std::string value;
    friend bool operator==(const HostingOperationComparisonData&,
                           const HostingOperationComparisonData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingOperationComparisonData, (),
                      (dimension, medianSeconds, p90Seconds, samples, value))

struct HostingOperationCalibrationData {
    // Test this before reading it: dereferencing an empty optional is undefined behaviour, and a
    // fallback of 0 would look like a real figure.
    std::optional<std::int64_t> baselineSeconds;
    std::int64_t evaluatedFolds = 0;
    std::int64_t evaluatedRuns = 0;
    std::optional<std::int64_t> intervalCoveragePercent;
    std::optional<std::int64_t> meanAbsoluteErrorSeconds;
    std::string note;
    std::string observedAt;
    std::string provenance;
    std::string status;
    std::string workflowKey;
    friend bool operator==(const HostingOperationCalibrationData&,
                           const HostingOperationCalibrationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingOperationCalibrationData, (),
                      (baselineSeconds, evaluatedFolds, evaluatedRuns, intervalCoveragePercent,
                       meanAbsoluteErrorSeconds, note, observedAt, provenance, status,
                       workflowKey))

struct HostingOperationStatisticsData {
    // The record is an aggregate, so a member inserted in name order shifts the positional
    // initializers after it; designated ones keep their meaning.
    HostingOperationCalibrationData calibration;
    // Held as its own figure instead of being derived from the counts, and whole numbers can't
    // carry an exact share: 1 in 8 is 12.5 percent.
    std::int64_t cancellationRatePercent = 0;
    std::int64_t cancellations = 0;
    std::vector<HostingOperationComparisonData> comparisons;
    std::string dominantPhase;
    std::int64_t failureRatePercent = 0;
    std::int64_t failures = 0;
    // Present as a record even when there is no estimate; its optionals are then what is empty.
    HostingOperationForecastData forecast;
    std::string generatedAt;
    std::string kind;
    std::int64_t medianQueueSeconds = 0;
    std::int64_t medianTotalSeconds = 0;
    std::int64_t minimumSamples = 0;
    std::int64_t p90TotalSeconds = 0;
    std::vector<HostingOperationPhaseStatisticData> phases;
    std::int64_t retries = 0;
    std::int64_t retryRatePercent = 0;
    std::int64_t samples = 0;
    std::string status;
    std::int64_t successRatePercent = 0;
    std::int64_t window = 0;  // in the platform's own unit
    std::int64_t withheldCohorts = 0;
    friend bool operator==(const HostingOperationStatisticsData&,
                           const HostingOperationStatisticsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingOperationStatisticsData, (),
                      (calibration, cancellationRatePercent, cancellations, comparisons,
                       dominantPhase, failureRatePercent, failures, forecast, generatedAt, kind,
                       medianQueueSeconds, medianTotalSeconds, minimumSamples, p90TotalSeconds,
                       phases, retries, retryRatePercent, samples, status, successRatePercent,
                       window, withheldCohorts))

}  // namespace harbrix::api

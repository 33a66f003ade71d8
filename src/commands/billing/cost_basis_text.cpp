/*
 * Lays out cost basis windows, assessments and below-floor decisions as text for the terminal, and
 * a write's outcome as text or JSON. The larger renderers gather finished lines or blocks in a
 * vector and join them at the end, while the write renderers hand a sentence about the covered
 * window to shared outcome code. Small helpers turn instants, window ends and dates into text, so
 * a value reads the same wherever it is shown. Assessment figures are printed as received; the
 * sellable count of a listed window is worked out here.
 */
#include "commands/billing/cost_basis_text.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <optional>

#include "clock/date_time_json.hpp"
#include "clock/timestamp.hpp"
#include "commands/billing/text_blocks.hpp"
#include "commands/environment/site_report_text.hpp"
#include "json/write_record.hpp"
#include "output/money.hpp"
#include "output/text.hpp"

namespace harbrix::billing {
namespace billing_cost_basis_text {
namespace {

// Both separators carry their own spaces, which is why the format strings below write {}{} with no
// gap around them.
constexpr Layout kDot = " \u00b7 ";
constexpr Layout kArrow = " \u2192 ";

std::string instant_text(const json::DateTime& at) {
    return format_instant_text(offset_date_time(at));
}

// A window without an end prints "open" in place of the second instant, so the text after the
// arrow is not left blank.
std::string window_end_text(const std::optional<json::DateTime>& until) {
    return until ? instant_text(*until) : std::string("open");
}

// The calendar date of an instant in its own offset.
std::string date_text(const json::DateTime& at) {
    // The fields are taken as they stand, with no shift to UTC: 00:30 on 1 March at +02:00 gives 1
    // March, although it is still the last day of February in UTC.
    return json::CalendarDate{at.year, at.month, at.day}.text();
}

// Capacity minus reserved units can leave the signed 64-bit range when the API sends extreme
// counts, so the difference is taken in 128 bits; its magnitude stays below 2^64.
std::string format_sellable_units(std::int64_t capacity, std::int64_t reserved) {
    // Casting one operand is enough, as the other is then widened too. The extreme case, the
    // largest capacity minus the smallest reserved count, is 2^64 - 1 and just fits the unsigned
    // magnitude.
    const __int128 sellable = static_cast<__int128>(capacity) - reserved;
    const auto magnitude = static_cast<std::uint64_t>(sellable < 0 ? -sellable : sellable);
    // The magnitude has no sign, so the minus is printed apart: capacity 10 with 12 reserved gives
    // -2.
    return fmt::format("{}{}", sellable < 0 ? "-" : "", magnitude);
}

// The supplier amount is shown in the supplier's currency and the other amounts in the basis
// currency. Passing the wrong code would relabel a figure without converting it.
Text cost_basis_block(const api::BillingProductCostBasisData& basis) {
    std::vector<Text> lines;
    // Product and package key are padded to 4 and 16 columns so that the currency and the window
    // line up from block to block.
    lines.push_back(text::format("  {:<4} {:<16} {}  {}{}{}", get_billing_product_code_text(basis.product),
                                 basis.packageKey, basis.currency, instant_text(basis.effectiveFrom), kArrow,
                                 window_end_text(basis.effectiveUntil.value)));
    Text supplier =
        text::format("    supplier {}", format_currency_amount(basis.supplierAmountCents, basis.supplierCurrency));
    if (basis.supplierFxRate) {
        supplier += text::format(" at {} {} per {}", *basis.supplierFxRate, basis.currency, basis.supplierCurrency);
    }
    lines.push_back(std::move(supplier));
    // A zero setup hides its months, if there are any. A setup with an amount but no months is
    // marked "not amortised" so that the missing period is plain to see.
    if (basis.setupAmountCents == 0) {
        lines.push_back("    no setup");
    } else {
        lines.push_back(text::format("    setup {}{}", format_currency_amount(basis.setupAmountCents, basis.currency),
                                     basis.setupAmortisationMonths
                                         ? text::format(" over {} month(s)", *basis.setupAmortisationMonths)
                                         : Text(" not amortised")));
    }
    // The sellable count is derived from the two counts of this window, whereas an assessment
    // prints the count it was given.
    lines.push_back(text::format("    lot {} unit(s){}reserved {}{}paying {}{}sellable {}", basis.capacityUnits, kDot,
                                 basis.reservedUnits, kDot, basis.payingUnits, kDot,
                                 format_sellable_units(basis.capacityUnits, basis.reservedUnits)));
    lines.push_back(text::format("    traffic {}{}support {}{}payment fee {}{}fx {}",
                                 format_currency_amount(basis.trafficCents, basis.currency), kDot,
                                 format_currency_amount(basis.supportCents, basis.currency), kDot,
                                 format_currency_amount(basis.paymentFeeCents, basis.currency), kDot,
                                 format_currency_amount(basis.fxCents, basis.currency)));
    lines.push_back(text::format("    observed {} from {}{}basis {}", date_text(basis.observedOn),
                                 basis.sourceReference, kDot, basis.uuid));
    return text::join(lines, "\n");
}

// Line 3 of an assessment: the supplier's figure and, when a rate is recorded, its conversion.
Text assessment_supplier_line(const api::BillingProductCostAssessmentData& assessment, std::string_view currency) {
    // With no supplier currency recorded, the amount is labelled with the basis currency. The view
    // points into the assessment or the caller's text, and both outlive this call.
    const std::string_view supplier_currency =
        assessment.supplierCurrency ? std::string_view(*assessment.supplierCurrency) : currency;
    Text line = text::format("    supplier {}",
                             format_optional_currency_amount(assessment.supplierAmountCents, supplier_currency));
    // The converted figure is taken from the assessment and not recomputed from the rate, so a
    // rate without a figure ends in "= not converted".
    if (assessment.supplierFxRate) {
        line += text::format(
            " at {} {} per {} = {}", *assessment.supplierFxRate, currency, supplier_currency,
            assessment.convertedSupplierCents ? format_currency_amount(*assessment.convertedSupplierCents, currency)
                                              : std::string("not converted"));
    }
    return line;
}

// Both text renderers of a write use this sentence, so a change here alters the two of them
// together.
Text covered_line(const api::BillingProductCostBasisData& basis) {
    return text::format("Cost basis {} now covers {}{}{}.", basis.uuid, instant_text(basis.effectiveFrom), kArrow,
                        window_end_text(basis.effectiveUntil.value));
}

}  // namespace
}  // namespace billing_cost_basis_text

// The text is the word used for the product in the JSON, so terminal and JSON output name a
// product alike.
std::string_view get_billing_product_code_text(api::BillingProductCode product) {
    return json::wire_word(product);
}

json::Json cost_basis_write_outcome_json(const CostBasisWriteOutcome& outcome) {
    // The callback supplies only the record's JSON; the kind tag and the outcome around it come
    // from the shared helper.
    return kind_tagged_write_json("costBasisWrite", outcome,
                                  [](const api::BillingProductCostBasisData& basis) {
                                      return json::to_json_value(basis);
                                  });
}

Text render_cost_basis_write_text(const CostBasisWriteOutcome& outcome) {
    using namespace billing_cost_basis_text;
    return write_outcome_text(outcome, covered_line);
}

Text render_cost_basis_write_text(const CostBasisWriteOutcome& outcome, const Text& description) {
    using namespace billing_cost_basis_text;
    // An outcome that was not sent has no record to describe, so this return must stay ahead of
    // the call to result(). The null pointer means there is no covered sentence to add.
    if (!outcome.is_sent()) return detail::write_text(description, nullptr);
    const Text covered = covered_line(outcome.result());
    return detail::write_text(description, &covered);
}

// Windows are printed in the order given, without sorting. An empty list gets a sentence of its
// own, as joining no blocks would print nothing.
Text render_cost_bases(const std::vector<api::BillingProductCostBasisData>& bases) {
    using namespace billing_cost_basis_text;
    if (bases.empty()) {
        return "No cost basis is recorded. Nothing has a measured cost, so nothing can be priced "
               "against one.";
    }
    std::vector<Text> blocks;
    blocks.reserve(bases.size());
    for (const auto& basis : bases) blocks.push_back(cost_basis_block(basis));
    return text::join(blocks, "\n\n");
}

Text render_cost_assessment(const api::BillingProductCostAssessmentData& assessment) {
    using namespace billing_cost_basis_text;
    std::vector<Text> lines;
    Text head = text::format("  {} {}  assessed {}", get_billing_product_code_text(assessment.product),
                             assessment.packageKey, instant_text(assessment.assessedAt));
    if (assessment.costBasisUuid) head += text::format("  basis {}", *assessment.costBasisUuid);
    lines.push_back(std::move(head));
    // A missing currency is taken as the sign that no window covers the instant. The figures are
    // then left out, since there is no currency to print them in, and the head and the problem
    // lines remain.
    if (!assessment.currency) {
        lines.push_back("  no cost basis covers this instant, so nothing here has a measured cost.");
    } else {
        const std::string& currency = *assessment.currency;
        // Each figure may be missing on its own, so it goes through the optional formatter instead
        // of being read as 0, which would look like a measured cost.
        const auto money = [&](const std::optional<std::int64_t>& cents) {
            return format_optional_currency_amount(cents, currency);
        };
        lines.push_back(assessment_supplier_line(assessment, currency));
        lines.push_back(text::format(
            "    recurring {} per lot{}traffic {}{}support {}{}payment fee {}{}fx {}{}amortised setup {}",
            money(assessment.recurringCents), kDot, money(assessment.trafficCents), kDot,
            money(assessment.supportCents), kDot, money(assessment.paymentFeeCents), kDot,
            money(assessment.fxCents), kDot, money(assessment.amortisedSetupCents)));
        // Coverage arrives in basis points, hundredths of a percent, so 8000 means 80 percent; the
        // formatter takes the raw value.
        lines.push_back(text::format(
            "    lot {} unit(s){}reserved {}{}paying {}{}sellable {}{}coverage {}",
            format_optional_count_or_unknown(assessment.capacityUnits), kDot,
            format_optional_count_or_unknown(assessment.reservedUnits), kDot,
            format_optional_count_or_unknown(assessment.payingUnits), kDot,
            format_optional_count_or_unknown(assessment.sellableUnits), kDot,
            format_optional_percent(assessment.coverageBasisPoints)));
        // The target margin is already a percentage and is printed as it is, unlike coverage and
        // the margin below, which are in basis points.
        lines.push_back(text::format("    unit cost {}{}break even {}{}floor at {}% margin {}",
                                     money(assessment.unitCostCents), kDot, money(assessment.breakEvenCents), kDot,
                                     assessment.targetMarginPercent, money(assessment.floorCents)));
        const auto& observed = assessment.observedOn.value;
        // The date and the stale flag are read independently: a missing date prints "never", and
        // the words after it follow the flag alone.
        lines.push_back(text::format("    observed {}{}", observed ? date_text(*observed) : std::string("never"),
                                     assessment.stale ? Text(" \u2014 out of date, re-observe the supplier figure")
                                                      : Text(" \u2014 current")));
        // This line appears only when the assessment carries a sale price; the margin may still be
        // missing and has its own optional formatting.
        if (assessment.saleAmountCents) {
            lines.push_back(text::format("    a price of {} leaves {} margin", money(assessment.saleAmountCents),
                                         format_optional_percent(assessment.marginBasisPoints)));
        }
    }
    // Problems are added outside the branch above, so they are shown with or without a covering
    // window.
    for (auto& line : render_cost_basis_problems(assessment.problems)) lines.push_back(std::move(line));
    return text::join(lines, "\n");
}

Text render_cost_floor_exceptions(const std::vector<api::BillingCostFloorExceptionData>& exceptions) {
    using namespace billing_cost_basis_text;
    if (exceptions.empty()) return "No below-floor price has been approved.";
    std::vector<Text> lines;
    for (const auto& exception : exceptions) {
        // The amount is right-aligned in 14 columns so that figures end at the same column, while
        // the product and key start at fixed ones.
        lines.push_back(text::format("  {:<4} {:<16} {:>14}  {} by {}",
                                     get_billing_product_code_text(exception.product), exception.packageKey,
                                     format_currency_amount(exception.amountCents, exception.currency),
                                     date_text(exception.recordedAt), exception.recordedByName));
        // The reason is free text of unknown length, so it has a line to itself where it cannot
        // push other columns aside.
        lines.push_back(text::format("    {}", exception.reason));
        lines.push_back(
            text::format("    basis {}{}exception {}", exception.costBasisUuid, kDot, exception.uuid));
    }
    return text::join(lines, "\n");
}

Text render_cost_floor_exception_recorded(const api::BillingCostFloorExceptionData& exception) {
    // The uuid in brackets is the one the list prints after "exception", so a recorded decision
    // can be found there again.
    return text::format("Recorded the below-floor decision: {} for {} {} ({}).",
                        format_currency_amount(exception.amountCents, exception.currency),
                        get_billing_product_code_text(exception.product), exception.packageKey, exception.uuid);
}

}  // namespace harbrix::billing

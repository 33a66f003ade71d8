#include "commands/purchases/purchase_page.hpp"

#include <fmt/format.h>

#include "model/hosting/purchase_period.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {

std::string render_purchase_period_page(const api::HostingPurchasePeriodPageData& page) {
    if (page.periods.empty())
        return fmt::format("No purchase periods in this window (schema {}).", inline_value(page.schemaVersion));
    std::string text =
        fmt::format("Purchase periods ({}), schema {}:", page.periods.size(), inline_value(page.schemaVersion));
    for (const auto& period : page.periods) {
        text +=
            fmt::format("\n  {}  cpu {}m/{}m  ended: {}", inline_value(period.companySlug), period.cpuRequestMillicores,
                        period.cpuLimitMillicores, inline_value(period.endReason.value_or("still running")));
    }
    text += page.nextCursor ? fmt::format("\nNext page: --cursor {}", inline_value(*page.nextCursor))
                            : "\nNo further pages.";
    return text;
}

}  // namespace harbrix

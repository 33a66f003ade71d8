#pragma once
// The text of one page of purchase periods, shared by the company's own purchases and the
// operator's view of them.

#include <string>

#include "output/text.hpp"

namespace harbrix::api {
struct HostingPurchasePeriodPageData;
}  // namespace harbrix::api

namespace harbrix {

// Lines joined by a line feed, none after the last. An empty page says only that, even when a
// further cursor is present.
Text render_purchase_period_page(const api::HostingPurchasePeriodPageData& page);

}  // namespace harbrix

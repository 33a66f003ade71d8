#pragma once
// The text of one page of purchase periods, shared by the company's own purchases and the
// operator's view of them.

#include <string>

namespace harbrix::api {
struct HostingPurchasePeriodPageData;
}  // namespace harbrix::api

namespace harbrix {

// Lines joined by a line feed, none after the last. An empty page says only that, even when a
// further cursor is present.
std::string render_purchase_period_page(const api::HostingPurchasePeriodPageData& page);

}  // namespace harbrix

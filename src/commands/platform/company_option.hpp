#pragma once
// The company an operator command acts on when that company is not the operator's own: the
// global --company option alone. HARBRIX_COMPANY and a profile's company are the operator's
// working scope, and acting on another company by accident of the environment would be a
// mistake nobody sees, so neither is consulted.

#include <string_view>

#include "core/global_options.hpp"
#include "core/result.hpp"

namespace harbrix {

// The option exactly as typed (a view into `globals`), or "--company <slug> is required."
// (unusable).
Result<std::string_view> require_company_option(const GlobalOptions& globals);

}  // namespace harbrix

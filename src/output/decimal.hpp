#pragma once
// Numbers for people: the shortest decimal that reads back to the same double, never in
// exponent form (a share of 0.0000001 percent stays readable, where "{}" would print 1e-07).

#include <string>

namespace harbrix {

// "100" for 100.0, "99.95", "0.0000001"; no fractional part on a whole number, no grouping.
// A value that is not finite gives "inf", "-inf" or "nan".
std::string format_shortest_decimal(double value);

}  // namespace harbrix

#pragma once
// The operation headers as the operation table test sees them: each header under api/operations/
// and the operations its list declares. Each group of areas is read in a unit of its own, so that
// no one unit parses every operation header.

#include <string_view>
#include <vector>

#include "api/client/frame_operation.hpp"
#include "json/record.hpp"

namespace harbrix::operation_table {

struct Declared {
    std::string_view id;
    client::Method method;
    std::string_view path;
    bool carries_credentials;
    bool secret_body;  // its request record says it holds a secret
};

template <class List>
std::vector<Declared> declared() {
    std::vector<Declared> operations;
    List::each([&]<class Op>() {
        operations.push_back({Op::id, Op::method, Op::path, Op::carries_credentials,
                              json::QuietRecord<typename Op::BodyType>});
    });
    return operations;
}

// Each header under api/operations/ and the list it ends with.
struct Area {
    std::string_view header;
    std::vector<Declared> (*operations)();
};

// Each group of areas, from the operation_areas_<group>.cpp that includes its headers.
std::vector<Area> account_areas();
std::vector<Area> application_areas();
std::vector<Area> billing_areas();
std::vector<Area> hosting_areas();

// Every header's area, in no particular order.
inline std::vector<Area> every_area() {
    std::vector<Area> areas;
    for (Area& area : account_areas()) areas.push_back(area);
    for (Area& area : application_areas()) areas.push_back(area);
    for (Area& area : billing_areas()) areas.push_back(area);
    for (Area& area : hosting_areas()) areas.push_back(area);
    return areas;
}

}  // namespace harbrix::operation_table

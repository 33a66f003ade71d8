// The one home of the JSON library's instances that nlohmann_instances.hpp declares.

#include "json/nlohmann_instances.hpp"

HARBRIX_NLOHMANN_INSTANCES();

#pragma once
// ThreadEvent: one unit of work for the thread manager's worker, chosen by its key.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

namespace M_Core {

class ThreadEvent {
public:
    std::string Key;
    std::vector<std::any> Params;
};

// The text form of a parameter: texts as they are, numbers in decimal, flags as true/false;
// the empty string for anything else.
std::string ThreadParamText(const std::any& mParam);

}  // namespace M_Core

#pragma once
// EventData: a notification of the thread manager's worker (a progress text, a finished file).
#include <any>
#include <string>

namespace M_Core {

class EventData {
public:
    EventData(std::string name, std::any param) : EvtName(std::move(name)), EvtParam(std::move(param)) {}

    std::string EvtName;
    std::any EvtParam;  // may be empty
};

}  // namespace M_Core

#pragma once
// CommandCtrl: maps command classes to their single instance and runs, for a message, every
// command that answers its name, in the order the classes were first registered.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/CommandType.h"
#include "framework/core/Interfaces.h"

namespace M_Core {

class CommandCtrl : public IController {
public:
    void Init() override;
    // Throws std::invalid_argument when mCommandType is not a command class; nothing changes then.
    void RegisterCommand(const std::string& msgName, const CommandType& mCommandType,
                         std::function<void(const MessagePtr&)> mAction = {});
    void ExecuteCommand(const MessagePtr& msg);
    bool HasCommand(const CommandType& mCommandType) const;
    void RemoveCommand(const CommandType& mCommandType, const std::string& mCommandName);
    void RemoveMultiCommand(const std::string& mCommandName);
    // The instance of a class, or null (tests and drivers).
    ICommand* GetCommand(const CommandType& mCommandType) const;

private:
    // Insertion order is execution order.
    std::vector<std::pair<CommandType, std::unique_ptr<ICommand>>> _commandMap;
    std::map<IView*, std::vector<std::string>> _viewMap;
    mutable std::recursive_mutex _syncRoot;
};

}  // namespace M_Core

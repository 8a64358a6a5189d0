#pragma once
// BaseCommand: a command answers a set of message names; for each it may have its own routine
// (installed by the command) and a completion handle (given by whoever registered it).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/core/Interfaces.h"

namespace M_Core {

class BaseCommand : public ICommand {
public:
    using Callback = std::function<void(const MessagePtr&)>;

    void __Execute(const MessagePtr& msg) final;
    void __Init() final;
    void PushCommand(const std::string& mCommandName) final;
    bool CheckCommand(const std::string& mCommandName) const final;
    void DeleteCommand(const std::string& mCommandName) final;
    void AddHandle(const std::string& mCommandName, Callback mAction) final;
    void RemoveHandle(const std::string& mCommandName) final;

    bool InvokeExecute(const MessagePtr& msg);
    bool InvokeHandle(const MessagePtr& msg);
    void AddExecute(const std::string& mCommandName, MessageDelegate mDelegate);
    void RemoveExecute(const std::string& mCommandName);

protected:
    virtual void OnInit() {}
    virtual void DefaultExecute(const MessagePtr&) {}

private:
    std::unique_ptr<std::map<std::string, Callback>> _handleMap;
    std::unique_ptr<std::map<std::string, Callback>> _executeMap;
    std::unique_ptr<std::map<std::string, int>> _commandMap;
};

}  // namespace M_Core

/*
 * Puts one front on two controllers: commands go to the command controller, the root object and
 * start-up to the manager controller. The constructor creates and initialises both, so each
 * forwarding method can use them unchecked. Managers are initialised later, by DoInit.
 */
#include "framework/app/CoreDriver.h"

namespace M_Core {

CoreDriver::CoreDriver() {
    if (!_commandCtrl) {
        _commandCtrl = std::make_unique<CommandCtrl>();
        _commandCtrl->Init();
    }
    if (!_managerCtrl) {
        _managerCtrl = std::make_unique<ManagerCtrl>();
        _managerCtrl->Init();
    }
}

void CoreDriver::RegisterCommand(const std::string& mCommandName, const CommandType& mCommandType,
                                 MessageDelegate mDelegate) {
    std::function<void(const MessagePtr&)> callback;
    // An empty delegate is passed on as an empty callback; wrapping it would make a callback that
    // looks set.
    if (mDelegate) callback = [mDelegate](const MessagePtr& msg) { mDelegate(msg); };
    _commandCtrl->RegisterCommand(mCommandName, mCommandType, std::move(callback));
}

void CoreDriver::RemoveCommand(const CommandType& mCommandType, const std::string& mCommandName) {
    _commandCtrl->RemoveCommand(mCommandType, mCommandName);
}

bool CoreDriver::HasCommand(const CommandType& mCommandType) const { return _commandCtrl->HasCommand(mCommandType); }

void CoreDriver::RemoveMultiCommand(const std::string& mCommandName) { _commandCtrl->RemoveMultiCommand(mCommandName); }

// Registers each name separately under the same type, with no delegate given.
void CoreDriver::RegisterMultiCommand(const CommandType& mCommandType, const std::vector<std::string>& mCommandNames) {
    for (auto& name : mCommandNames) RegisterCommand(name, mCommandType);
}

void CoreDriver::SendMessageCommand(const std::string& msg, std::any mBody) {
    _commandCtrl->ExecuteCommand(std::make_shared<Message>(msg, std::move(mBody)));
}

void CoreDriver::SetMgrRoot(tw::SceneObject* mRoot) { _managerCtrl->SetMgrRoot(mRoot); }

// The order matters: both hooks finish before the managers are initialised.
void CoreDriver::DoInit() {
    OnInit();
    OnInitFramework();
    _managerCtrl->DoInitManagers();
}

}  // namespace M_Core

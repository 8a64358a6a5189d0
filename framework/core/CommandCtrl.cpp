/*
 * Creates one command per class on first registration, adds message names to it, and offers each
 * message to the commands in turn. The lock is recursive, so a command may send another message
 * from inside its own run, while other threads wait in ExecuteCommand until the whole message is
 * done.
 */
#include "framework/core/CommandCtrl.h"

#include <stdexcept>

namespace M_Core {

void CommandCtrl::Init() {
    std::lock_guard lock(_syncRoot);
    _commandMap.clear();
}

// Takes no lock itself. The controller keeps ownership, and the pointer is good until Init clears
// the list or the controller is destroyed.
ICommand* CommandCtrl::GetCommand(const CommandType& mCommandType) const {
    for (auto& [type, cmd] : _commandMap)
        if (type == mCommandType) return cmd.get();
    return nullptr;
}

void CommandCtrl::RegisterCommand(const std::string& msgName, const CommandType& mCommandType,
                                  std::function<void(const MessagePtr&)> mAction) {
    std::lock_guard lock(_syncRoot);
    ICommand* command = GetCommand(mCommandType);
    if (!command) {
        if (!mCommandType.IsCommand())
            throw std::invalid_argument(std::string("RegisterCommand: ") + mCommandType.Name() +
                                        " is not a command class");
        auto made = mCommandType.Create();
        // Must come before PushCommand and AddHandle, which ignore their input until the command's
        // maps exist.
        made->__Init();
        command = made.get();
        _commandMap.emplace_back(mCommandType, std::move(made));
    }
    command->PushCommand(msgName);
    // Registering the same name again without an action keeps the earlier handle.
    command->AddHandle(msgName, std::move(mAction));
}

void CommandCtrl::ExecuteCommand(const MessagePtr& msg) {
    std::lock_guard lock(_syncRoot);
    if (!msg) return;
    const std::string name = msg->Name();
    if (_commandMap.empty()) return;
    // Registering a new class while a message runs is not allowed; index-based iteration keeps
    // even that from invalidating the loop.
    for (size_t i = 0; i < _commandMap.size(); ++i) {
        // Points at the command, not at the vector slot, so it stays valid if the vector grows
        // during the run.
        ICommand* command = _commandMap[i].second.get();
        if (command->CheckCommand(name)) command->__Execute(msg);
    }
}

bool CommandCtrl::HasCommand(const CommandType& mCommandType) const { return GetCommand(mCommandType) != nullptr; }

void CommandCtrl::RemoveCommand(const CommandType& mCommandType, const std::string& mCommandName) {
    if (!HasCommand(mCommandType)) return;
    std::lock_guard lock(_syncRoot);
    ICommand* command = GetCommand(mCommandType);
    // Only the name and its handle go. The instance keeps its place in the order, and HasCommand
    // stays true even with no names left.
    command->DeleteCommand(mCommandName);
    command->RemoveHandle(mCommandName);
}

void CommandCtrl::RemoveMultiCommand(const std::string& mCommandName) {
    if (_commandMap.empty()) return;
    std::lock_guard lock(_syncRoot);
    for (auto& [type, command] : _commandMap) {
        command->DeleteCommand(mCommandName);
        command->RemoveHandle(mCommandName);
    }
}

}  // namespace M_Core

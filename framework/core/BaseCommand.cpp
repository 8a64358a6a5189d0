/*
 * Stores, per message name, whether the command answers it, the routine that runs it and the
 * handle to call on completion. The three maps are independent, so removing a name from one leaves
 * the others as they are. __Execute runs the routine or the default; it does not call the handle,
 * which is left to InvokeHandle.
 */
#include "framework/core/BaseCommand.h"

namespace M_Core {

// The maps are made here and not in the constructor; until then additions are ignored and lookups
// return false. They must exist before OnInit, where a command can install its routines with
// AddExecute.
void BaseCommand::__Init() {
    _handleMap = std::make_unique<std::map<std::string, Callback>>();
    _executeMap = std::make_unique<std::map<std::string, Callback>>();
    _commandMap = std::make_unique<std::map<std::string, int>>();
    OnInit();
}

void BaseCommand::__Execute(const MessagePtr& msg) {
    if (!InvokeExecute(msg)) DefaultExecute(msg);
}

bool BaseCommand::InvokeExecute(const MessagePtr& msg) {
    if (!msg || !_executeMap) return false;
    auto it = _executeMap->find(msg->Name());
    if (it == _executeMap->end()) return false;
    Callback routine = it->second;  // the routine may replace itself while it runs
    if (routine) routine(msg);
    return true;
}

bool BaseCommand::InvokeHandle(const MessagePtr& msg) {
    if (!msg || !_handleMap) return false;
    auto it = _handleMap->find(msg->Name());
    if (it == _handleMap->end()) return false;
    // Copied so that a handle which removes or replaces itself does not destroy the function being
    // run.
    Callback handle = it->second;
    if (handle) handle(msg);
    return true;
}

void BaseCommand::PushCommand(const std::string& mCommandName) {
    // The value 1 only marks presence. Pushing a name twice is not counted, so one DeleteCommand
    // removes it.
    if (mCommandName.empty() || !_commandMap) return;
    (*_commandMap)[mCommandName] = 1;
}

bool BaseCommand::CheckCommand(const std::string& mCommandName) const {
    if (!_commandMap || _commandMap->empty()) return false;
    return _commandMap->count(mCommandName) != 0;
}

void BaseCommand::DeleteCommand(const std::string& mCommandName) {
    if (mCommandName.empty() || !_commandMap) return;
    _commandMap->erase(mCommandName);
}

void BaseCommand::AddHandle(const std::string& mCommandName, Callback mAction) {
    // An empty action is ignored and does not clear a handle already stored; use RemoveHandle for
    // that.
    if (!mAction || mCommandName.empty() || !_handleMap) return;
    (*_handleMap)[mCommandName] = std::move(mAction);
}

void BaseCommand::RemoveHandle(const std::string& mCommandName) {
    if (mCommandName.empty() || !_handleMap) return;
    _handleMap->erase(mCommandName);
}

void BaseCommand::AddExecute(const std::string& mCommandName, MessageDelegate mDelegate) {
    if (mCommandName.empty() || !mDelegate || !_executeMap) return;
    (*_executeMap)[mCommandName] = [mDelegate](const MessagePtr& msg) { mDelegate(msg); };
}

void BaseCommand::RemoveExecute(const std::string& mCommandName) {
    if (mCommandName.empty() || !_executeMap) return;
    _executeMap->erase(mCommandName);
}

}  // namespace M_Core

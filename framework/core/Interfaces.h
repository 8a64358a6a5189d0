/*
 * Pure virtual contracts with virtual destructors, so an implementation can be deleted through a
 * pointer to its interface. Messages pass through them as a shared MessagePtr, so a receiver may
 * keep one after the call returns.
 */
#pragma once
// The small interfaces that tie drivers, controllers, commands, managers and views together.
#include <functional>
#include <string>

#include "framework/core/Message.h"

namespace M_Core {

class IController {
public:
    virtual ~IController() = default;
    virtual void Init() = 0;
};

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void __Execute(const MessagePtr& msg) = 0;
    virtual void __Init() = 0;
    virtual void PushCommand(const std::string& mCommandName) = 0;
    virtual bool CheckCommand(const std::string& mCommandName) const = 0;
    virtual void DeleteCommand(const std::string& mCommandName) = 0;
    virtual void AddHandle(const std::string& mCommandName, std::function<void(const MessagePtr&)> mAction) = 0;
    virtual void RemoveHandle(const std::string& mCommandName) = 0;
};

// Marks managers.
class IManager {
public:
    // The virtual destructor makes the type polymorphic, so dynamic_cast works from an IManager
    // pointer.
    virtual ~IManager() = default;
};

class IView {
public:
    virtual ~IView() = default;
    virtual void OnMessage(const MessagePtr& msg) = 0;
    virtual void OnShow() = 0;
};

}  // namespace M_Core

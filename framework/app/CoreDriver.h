/*
 * Gives a derived driver two empty hooks, OnInit and OnInitFramework, and the calls it needs
 * inside them: SetMgrRoot for the object managers live under, then RegisterCommand and
 * RegisteManager. Later traffic goes through SendMessageCommand and GetManager.
 */
#pragma once
// CoreDriver: owns the command controller and the manager controller and forwards to them.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/CommandCtrl.h"
#include "framework/core/ManagerCtrl.h"

namespace M_Core {

class CoreDriver {
public:
    CoreDriver();
    virtual ~CoreDriver() = default;

    virtual void OnInit() {}
    virtual void OnInitFramework() {}

    void RegisterCommand(const std::string& mCommandName, const CommandType& mCommandType,
                         MessageDelegate mDelegate = {});
    void RemoveCommand(const CommandType& mCommandType, const std::string& mCommandName);
    bool HasCommand(const CommandType& mCommandType) const;
    void RemoveMultiCommand(const std::string& mCommandName);
    void RegisterMultiCommand(const CommandType& mCommandType, const std::vector<std::string>& mCommandNames);
    void SendMessageCommand(const std::string& msg, std::any mBody = {});
    void SetMgrRoot(tw::SceneObject* mRoot);

    template <class T>
    T* RegisteManager(tw::SceneObject* mParent = nullptr) {
        return _managerCtrl->RegisteManager<T>(mParent);
    }
    template <class T>
    T* GetManager() {
        return _managerCtrl->GetManager<T>();
    }
    template <class T>
    void RemoveManager() {
        _managerCtrl->RemoveManager<T>();
    }

    void DoInit();

    // The pointer is dereferenced unchecked, and the reference is good only as long as this driver
    // lives.
    CommandCtrl& Commands() { return *_commandCtrl; }
    ManagerCtrl& Managers() { return *_managerCtrl; }

protected:
    // Members are destroyed in reverse order, so the manager controller goes first and the command
    // controller still exists while it does.
    std::unique_ptr<CommandCtrl> _commandCtrl;
    std::unique_ptr<ManagerCtrl> _managerCtrl;
};

}  // namespace M_Core

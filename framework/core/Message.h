#pragma once
// Messages sent by name through the command controller, and the fixed message names.
#include <any>
#include <functional>
#include <memory>
#include <string>

namespace M_Core {

class IMessage {
public:
    virtual ~IMessage() = default;
    virtual const std::string& Name() const = 0;
    virtual const std::string& Type() const = 0;
    virtual void SetType(std::string mType) = 0;
    // The body passes unchanged from sender to routine and handle; empty when not given.
    virtual const std::any& Body() const = 0;
    virtual void SetBody(std::any mBody) = 0;
};

using MessagePtr = std::shared_ptr<IMessage>;
// A message routine: takes one message, returns nothing.
using MessageDelegate = std::function<void(const MessagePtr&)>;

class Message : public IMessage {
public:
    explicit Message(std::string mName) : _name(std::move(mName)) {}
    Message(std::string mName, std::any mBody) : _name(std::move(mName)), _body(std::move(mBody)) {}
    Message(std::string mName, std::any mBody, std::string mType)
        : _name(std::move(mName)), _type(std::move(mType)), _body(std::move(mBody)) {}

    const std::string& Name() const override { return _name; }
    const std::string& Type() const override { return _type; }
    void SetType(std::string mType) override { _type = std::move(mType); }
    const std::any& Body() const override { return _body; }
    void SetBody(std::any mBody) override { _body = std::move(mBody); }

private:
    std::string _name;
    std::string _type;
    std::any _body;
};

class MessageName {
public:
    static inline const std::string SOCKET_MESSAGE = "SocketMessage";
    static inline const std::string CHECK_VERSION = "CheckVersion";
    static inline const std::string UPDATE_MESSAGE = "UpdateMessage";
    static inline const std::string UPDATE_EXTRACT = "UpdateExtract";
    static inline const std::string UPDATE_DOWNLOAD = "UpdateDownload";
    static inline const std::string UPDATE_PROGRESS = "UpdateProgress";
    // The thread manager's notice of a download that failed; its parameter is the target path.
    static inline const std::string UPDATE_DOWNLOAD_FAILED = "UpdateDownloadFailed";
    static inline const std::string UPDATE_FINISH = "UPDATE_FINISH";
};

}  // namespace M_Core

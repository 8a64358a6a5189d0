#pragma once
// IAsyncObject: what an asynchronous result tells about itself.
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace M_Delete {

class IAsyncObject {
public:
    virtual ~IAsyncObject() = default;
    virtual std::shared_ptr<tw::Object> AsyncResult() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual bool IsError() const = 0;
    // Null text: the empty string.
    virtual std::string AsyncMessage() const = 0;
    virtual bool IsSuccess() const = 0;
};

}  // namespace M_Delete

#pragma once
// The engine's result vocabulary. Each engine module names its failures in one `enum class` whose
// first value is `Ok` (for example `PlatformCode`, `AssetCode`), and reports through
//   Status<Code>        success, or a code with a message naming what failed and where;
//   Result<T, Code>     a value, or the same failure.
// Callers test the outcome with `if (!r)` and read `r.Code()` / `r.Message()`; a value is reached
// with `*r`, `r->` or `r.Take()`. Both are [[nodiscard]]: an outcome nobody looked at is a
// compile-time warning, not a silent loss.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace tw {

template <class CodeT>
class [[nodiscard]] Status {
public:

    Status() = default;
    Status(CodeT code, std::string message) : _code(code), _message(std::move(message)) {}

    static Status Ok() { return {}; }

    bool IsOk() const { return _code == CodeT::Ok; }
    explicit operator bool() const { return IsOk(); }
    CodeT Code() const { return _code; }
    const std::string& Message() const { return _message; }

private:
    CodeT _code = CodeT::Ok;
    std::string _message;
};

template <class T, class CodeT>
class [[nodiscard]] Result {
public:

    Result(T value) : _value(std::move(value)) {}
    Result(Status<CodeT> failure) : _status(std::move(failure)) {
        if (_status.IsOk()) throw std::logic_error("Result: a failure needs a code other than Ok");
    }
    Result(CodeT code, std::string message) : Result(Status<CodeT>(code, std::move(message))) {}

    bool IsOk() const { return _value.has_value(); }
    explicit operator bool() const { return IsOk(); }
    CodeT Code() const { return _status.Code(); }
    const std::string& Message() const { return _status.Message(); }
    // The failure as a status (Ok when there is a value), to pass on to a caller.
    const Status<CodeT>& AsStatus() const { return _status; }

    T& operator*() { return Checked(); }
    const T& operator*() const { return const_cast<Result*>(this)->Checked(); }
    T* operator->() { return &Checked(); }
    const T* operator->() const { return &const_cast<Result*>(this)->Checked(); }
    // Moves the value out.
    T Take() { return std::move(Checked()); }

private:
    T& Checked() {
        if (!_value) throw std::logic_error("Result: no value (" + _status.Message() + ")");
        return *_value;
    }

    std::optional<T> _value;
    Status<CodeT> _status;
};

}  // namespace tw

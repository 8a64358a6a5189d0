#pragma once
// CommandType: a command class as a value, so controllers can be told which class to create.
// Of<T>() for a class that is not a command gives a type without a factory; registering it
// fails with an error raised to the caller.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "framework/core/Interfaces.h"

namespace M_Core {

class CommandType {
public:
    template <class T>
    static CommandType Of() {
        CommandType t(typeid(T));
        if constexpr (std::is_base_of_v<ICommand, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t._factory = [] { return std::unique_ptr<ICommand>(std::make_unique<T>()); };
        return t;
    }
    std::type_index Index() const { return _index; }
    const char* Name() const { return _name; }
    bool IsCommand() const { return static_cast<bool>(_factory); }
    std::unique_ptr<ICommand> Create() const { return _factory ? _factory() : nullptr; }
    bool operator==(const CommandType& o) const { return _index == o._index; }

private:
    explicit CommandType(const std::type_info& info) : _index(info), _name(info.name()) {}
    std::type_index _index;
    const char* _name;
    std::function<std::unique_ptr<ICommand>()> _factory;
};

}  // namespace M_Core

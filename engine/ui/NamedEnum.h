#pragma once
// Enumerations of the UI components are written by name in scene and template files
// ("alignment": "MiddleCenter"); whole numbers are accepted too. An enum opts in with a name
// table found by argument lookup and one line declaring its codec:
//
//   inline constexpr const char* kFooNames[] = {"A", "B"};
//   constexpr std::span<const char* const> EnumNames(Foo) { return kFooNames; }
//   template <> struct FieldCodec<Foo> : NamedEnumCodec<Foo> {};
#include <span>
#include <string>

#include "engine/core/FieldCodec.h"

namespace tw {

template <class E>
struct NamedEnumCodec {
    static Json Save(E v, RefContext&) {
        auto names = EnumNames(E{});
        auto i = static_cast<size_t>(v);
        return i < names.size() ? Json(names[i]) : Json(static_cast<int>(v));
    }
    static void Load(E& v, const Json& j, RefContext&, const std::string& path) {
        auto names = EnumNames(E{});
        if (j.is_string()) {
            const auto& s = j.get_ref<const std::string&>();
            for (size_t i = 0; i < names.size(); ++i)
                if (s == names[i]) {
                    v = static_cast<E>(i);
                    return;
                }
            std::string known;
            for (auto* n : names) known += (known.empty() ? "" : ", ") + std::string(n);
            throw ContentError(path + ": unknown value '" + s + "' (expected one of " + known + ")");
        }
        if (j.is_number_integer()) {
            auto i = j.get<int64_t>();
            if (i < 0 || i >= static_cast<int64_t>(names.size()))
                throw ContentError(path + ": value " + std::to_string(i) + " is out of range 0.." +
                                   std::to_string(names.size() - 1));
            v = static_cast<E>(i);
            return;
        }
        FieldTypeError(path, "a name or a whole number", j);
    }
};

}  // namespace tw

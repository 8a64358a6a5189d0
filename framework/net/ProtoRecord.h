#pragma once
// The field list the record codec walks. A record names its fields, in declaration order, in a
// static Reflect templated over the visitor that walks them:
//
//   struct LoginReply {
//       int32_t code = 0;
//       std::string name;
//       std::vector<int16_t> items;
//       template <class V>
//       static void Reflect(V& v) {
//           v.Field("code", &LoginReply::code).Field("name", &LoginReply::name).Field("items",
//           &LoginReply::items);
//       }
//   };
//
// It is the shape of the engine's field reflection (Field(name, member) on a builder), so a record
// whose Reflect is written as a template serves both the engine's tables and this codec.
//
// Field types: bool, int16_t, int32_t, int64_t, float, std::string, std::vector of a field type,
// another record, std::optional of a record (a missing record), and ProtoValueMap as the last
// field of a sparse record (CProto::DecodeProtoSP).
#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace M_Core {

// Field name -> decoded value; the last field of a sparse record.
using ProtoValueMap = std::map<std::string, std::any>;

// Accepts any field; used to test whether a type lists its fields.
template <class R>
struct ProtoFieldSink {
    template <class V>
    ProtoFieldSink& Field(std::string_view, V R::*) {
        return *this;
    }
};

template <class R>
concept ProtoRecord = std::is_class_v<R> && requires(ProtoFieldSink<R>& s) {
    R::Reflect(s);
};

namespace proto_detail {

template <class R>
struct FieldCounter {
    int count = 0;
    template <class V>
    FieldCounter& Field(std::string_view, V R::*) {
        ++count;
        return *this;
    }
};

template <class R>
int FieldCount() {
    FieldCounter<R> counter;
    R::Reflect(counter);
    return counter.count;
}

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};

template <class T>
inline constexpr bool kUnsupported = false;

}  // namespace proto_detail
}  // namespace M_Core

#pragma once
// JSON text parsed into a value through nlohmann's SAX interface, without exceptions: a fault
// ends the parse with the library's own message, and bounds on the nesting depth and on the keys
// of one object stop a hostile text before it costs more than its size. Either flavour of
// nlohmann's value (ordered or not) can be built.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace tw {

struct JsonBounds {
    size_t maxDepth = SIZE_MAX;       // arrays and objects nested in one another
    size_t maxObjectKeys = SIZE_MAX;  // keys of one object
};

enum class JsonFault { None, Syntax, TooDeep, TooManyKeys };

struct JsonParseResult {
    JsonFault fault = JsonFault::None;
    size_t byte = 0;      // where the syntax fault was found
    std::string message;  // the library's message for a syntax fault
    explicit operator bool() const { return fault == JsonFault::None; }
};

namespace detail {

// Builds the value as nlohmann's own DOM parser does: a stack of the open containers, the last
// key read of the innermost object. Containers are only added to at their end while open, so
// the pointers stay valid.
template <class J>
class JsonBuilder {
public:
    JsonBuilder(J& root, JsonBounds bounds, JsonParseResult& result)
        : _root(root), _bounds(bounds), _result(result) {}

    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool v) { return Put(v) != nullptr; }
    bool number_integer(typename J::number_integer_t v) { return Put(v) != nullptr; }
    bool number_unsigned(typename J::number_unsigned_t v) { return Put(v) != nullptr; }
    bool number_float(typename J::number_float_t v, const typename J::string_t&) { return Put(v) != nullptr; }
    bool string(typename J::string_t& v) { return Put(std::move(v)) != nullptr; }
    bool binary(typename J::binary_t& v) { return Put(J::binary(std::move(v))) != nullptr; }
    bool start_object(std::size_t) { return Open(J::object()); }
    bool start_array(std::size_t) { return Open(J::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(typename J::string_t& k) {
        Frame& f = _open.back();
        if (++f.keys > _bounds.maxObjectKeys) return Stop(JsonFault::TooManyKeys);
        f.slot = &(*f.value)[k];
        return true;
    }
    template <class E>
    bool parse_error(std::size_t position, const std::string&, const E& e) {
        _result.byte = position;
        _result.message = e.what();
        return Stop(JsonFault::Syntax);
    }

private:
    struct Frame {
        J* value;
        size_t keys = 0;
        J* slot = nullptr;  // the value of the key just read (objects)
    };

    template <class V>
    J* Put(V&& v) {
        if (_open.empty()) {
            _root = J(std::forward<V>(v));
            return &_root;
        }
        Frame& f = _open.back();
        if (f.value->is_array()) {
            f.value->push_back(J(std::forward<V>(v)));
            return &f.value->back();
        }
        *f.slot = J(std::forward<V>(v));
        return f.slot;
    }
    bool Open(J container) {
        if (_open.size() >= _bounds.maxDepth) return Stop(JsonFault::TooDeep);
        J* placed = Put(std::move(container));
        _open.push_back({placed});
        return true;
    }
    bool Close() {
        _open.pop_back();
        return true;
    }
    bool Stop(JsonFault fault) {
        _result.fault = fault;
        return false;
    }

    J& _root;
    JsonBounds _bounds;
    JsonParseResult& _result;
    std::vector<Frame> _open;
};

}  // namespace detail

// Parses text into out (left unspecified on a fault).
template <class J>
JsonParseResult ParseJson(const std::string& text, J& out, JsonBounds bounds = {}) {
    JsonParseResult result;
    detail::JsonBuilder<J> builder(out, bounds, result);
    J::sax_parse(text, &builder);
    return result;
}

}  // namespace tw

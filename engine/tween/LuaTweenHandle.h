#pragma once
// TweenHandle: what scripts hold of a tween or sequence. It keeps a weak handle, so every
// operation on a killed tween does nothing (getters read false or 0) and IsNull(h) / h:IsNull()
// are true. One tween has one handle (so two reads of it compare equal); a sequence's handle is a
// SequenceHandle, which adds the timeline operations.
#include <memory>

#include "engine/lua/LuaNative.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace tw {

class TweenHandle : public std::enable_shared_from_this<TweenHandle> {
public:
    explicit TweenHandle(Ref<Tween> tween) : _tween(std::move(tween)) {}
    virtual ~TweenHandle() = default;

    // The handle of a tween (made on first use); null for none.
    static std::shared_ptr<TweenHandle> Of(Tween* tween);

    Tween* Get() const { return _tween.Get(); }
    bool IsNull() const { return _tween.Get() == nullptr; }
    virtual bool IsSequence() const { return false; }

private:
    Ref<Tween> _tween;
};

class SequenceHandle : public TweenHandle {
public:
    using TweenHandle::TweenHandle;
    bool IsSequence() const override { return true; }
    Sequence* GetSequence() const { return static_cast<Sequence*>(Get()); }
};

// Handles cross as the class of what they hold: "Tween.Sequence" for sequences, "Tween.Tween" else.
template <>
struct LuaConvert<std::shared_ptr<TweenHandle>> {
    static void Push(lua_State* L, const std::shared_ptr<TweenHandle>& h) {
        if (h && h->IsSequence()) {
            LuaPushShared<SequenceHandle>(L, std::static_pointer_cast<SequenceHandle>(h));
        } else {
            LuaPushShared<TweenHandle>(L, h);
        }
    }
    static LuaRead Read(lua_State* L, int i, std::shared_ptr<TweenHandle>& out) {
        TweenHandle* ptr = nullptr;
        const LuaBox* box = nullptr;
        out.reset();
        LuaRead r = LuaReadNative<TweenHandle>(L, i, ptr, &box);
        if (r != LuaRead::Ok || !ptr) return r;
        if (!box->owner) return LuaRead::WrongType;
        out = std::shared_ptr<TweenHandle>(box->owner, ptr);
        return LuaRead::Ok;
    }
    static int MatchCost(lua_State* L, int i) { return LuaNativeMatchCost(L, i, typeid(TweenHandle), true); }
    static std::string Expected(lua_State* L) { return LuaClassName(L, typeid(TweenHandle)); }
};

}  // namespace tw

#pragma once
// LuaBehaviour: an empty class kept in the older namespace; it declares nothing.
namespace M_Delete {
class LuaBehaviour {};
}  // namespace M_Delete

#pragma once
// Script registration of the counted loaders and the older bundle loader: M_Delete.AbstractResLoader
// (a loader's state, Release, ForceDispose and the collection), M_Delete.AssetBundleLoader (a
// bundle by URL, shared by URL) and M_Delete.ResourceManager (bundles over the engine's bundle
// manifest). Called by the Lua client's bind step once M_Core.BaseManager is registered.
namespace tw {
class LuaState;
}  // namespace tw

namespace M_Logic {

void BindLoaders(tw::LuaState& state);

}  // namespace M_Logic

#include "framework/scene/SceneTypes.h"

#include "engine/core/Reflection.h"
#include "framework/scene/ClearOnLoad.h"
#include "framework/scene/DontClearOnLoad.h"
#include "framework/scene/EditorParams.h"
#include "framework/scene/FightManager.h"
#include "framework/scene/SkyAutoChange.h"

namespace M_Component {

namespace {
template <class T>
void Reg() {
    tw::TypeRegistry::Instance().Register<T>(T::kTypeName, "Behaviour");
}
}  // namespace

void RegisterSceneComponentTypes() {
    Reg<SkyAutoChange>();
    Reg<ClearOnLoad>();
    Reg<DontClearOnLoad>();
    Reg<EditorParams>();
    Reg<FightManager>();
}

}  // namespace M_Component

/*
 * Enters the scene's behaviours in the type registry, each under the name its class declares and
 * with the name of its base type. RegisterKinds in the scene module calls it after registering the
 * scene managers. Settings a component exposes are described in its own Reflect, not here.
 */
#include "framework/scene/SceneTypes.h"

#include "engine/core/Reflection.h"
#include "framework/scene/ClearOnLoad.h"
#include "framework/scene/DontClearOnLoad.h"
#include "framework/scene/EditorParams.h"
#include "framework/scene/FightManager.h"
#include "framework/scene/SkyAutoChange.h"
#include "framework/scene/camera/CameraFollow.h"
#include "framework/scene/camera/CameraMove.h"
#include "framework/scene/camera/CameraTour.h"
#include "framework/scene/fish/FishAICom.h"
#include "framework/scene/joystick/JoystickLauncher.h"
#include "framework/scene/joystick/JoystickReceiver.h"
#include "framework/scene/joystick/RotateGameObject.h"
#include "framework/scene/nav/NpcNavigation.h"

// A new scene component needs its header included above and one line here, with the base name
// matching its C++ parent.
void RegisterSceneTypes() {
    auto& registry = tw::TypeRegistry::Instance();
    registry.Register<M_Logic::FishAICom>(M_Logic::FishAICom::kTypeName, "Behaviour");
    // The class's Reflect also publishes the operation "ChangeSkyBox", the name its repeating
    // timer calls.
    registry.Register<M_Component::SkyAutoChange>(M_Component::SkyAutoChange::kTypeName, "Behaviour");
    registry.Register<M_Component::ClearOnLoad>(M_Component::ClearOnLoad::kTypeName, "Behaviour");
    registry.Register<M_Component::DontClearOnLoad>(M_Component::DontClearOnLoad::kTypeName, "Behaviour");
    registry.Register<M_Component::EditorParams>(M_Component::EditorParams::kTypeName, "Behaviour");
    // Has no Reflect of its own, but is registered by name like the rest.
    registry.Register<M_Component::FightManager>(M_Component::FightManager::kTypeName, "Behaviour");
    registry.Register<M_Component::CameraFollow>(M_Component::CameraFollow::kTypeName, "Behaviour");
    registry.Register<M_Component::CameraMove>(M_Component::CameraMove::kTypeName, "Behaviour");
    registry.Register<M_Component::CameraTour>(M_Component::CameraTour::kTypeName, "Behaviour");
    // The one entry not based directly on "Behaviour": it names the engine's joystick type as its
    // parent.
    registry.Register<M_Component::JoystickLauncher>(M_Component::JoystickLauncher::kTypeName, tw::Joystick::kTypeName);
    registry.Register<M_Component::JoystickReceiver>(M_Component::JoystickReceiver::kTypeName, "Behaviour");
    registry.Register<M_Component::RotateGameObject>(M_Component::RotateGameObject::kTypeName, "Behaviour");
    registry.Register<M_Component::NpcNavigation>(M_Component::NpcNavigation::kTypeName, "Behaviour");
}

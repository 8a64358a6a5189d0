/*
 * Leaves destruction to the current runtime's schedule when one exists, else runs DestroyNow at
 * once; null and dead objects are ignored.
 */
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace tw {

void Destroy(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* rt = Runtime::Current()) {
        rt->ScheduleDestroy(object);
    } else {
        DestroyImmediate(object);
    }
}

void DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    object->DestroyNow();
}

}  // namespace tw

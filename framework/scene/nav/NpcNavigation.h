#pragma once
// NpcNavigation: walks a character round a loop of way points with the navigation agent on its
// object, waiting on arrival as long as `delayTime` says for the point it heads to next.
// Without any way point set it has nowhere to go: it stands still and logs it once (again only
// after way points have come and gone).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/nav/NavMeshAgent.h"

namespace M_Component {

class NpcNavigation : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.NpcNavigation")

    std::vector<tw::Ref<tw::Transform>> passingPoints;  // visited in order, then from the first again
    std::vector<int32_t> delayTime;                     // seconds to wait, by the index of the next point
    tw::Ref<tw::NavMeshAgent> _nav;
    tw::Vector3 _targetPos;
    int32_t _passingPointIdx = -1;
    bool _isLock = false;

    // Resizes delayTime to the number of way points, keeping its values; new entries are 0.
    void RefreshPassingList();

    static void Reflect(tw::TypeBuilder<NpcNavigation>& t) {
        t.Field("passingPoints", &NpcNavigation::passingPoints)
            .Field("delayTime", &NpcNavigation::delayTime)
            .Operation("RefreshPassingList", &NpcNavigation::RefreshPassingList)
            .Operation("ReleaseLock", &NpcNavigation::ReleaseLock);
    }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void GetLock();
    void ReleaseLock();
    void ResetTargetPos();
    int32_t GetPassingPointIdx() const;
    // True when no way point is set; the agent is then made to stand still, and it's logged once.
    bool NoWayPoint();

    bool _noWayPointLogged = false;
};

}  // namespace M_Component

/*
 * Drops the references in the static slots one by one and nulls the two raw pointers without
 * deleting their targets.
 */
#include "framework/core/G.h"

void _G::Reset() {
    setting.Reset();
    appData = nullptr;
    appMain = nullptr;
    resMgr.Reset();
    sceneMgr.Reset();
    webMgr.Reset();
    audioMgr.Reset();
    netMgr.Reset();
    layerMgr.Reset();
    luaMgr.Reset();
    evtMgr.Reset();
    languageMgr.Reset();
    tweenMgr.Reset();
    prefabMgr.Reset();
    gameMgr.Reset();
    wwwMgr.Reset();
    loaderMgr.Reset();
}

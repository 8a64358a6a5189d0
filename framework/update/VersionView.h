#pragma once
// VersionView: the update box, bound to the UI template "View_Version". Its hooks are empty:
// the template carries whatever the game shows while it updates.
#include <string>

#include "framework/ui/BaseView.h"

namespace M_Logic {

class VersionView : public BaseView {
protected:
    std::string prefabName() const override { return "View_Version"; }
    void OnInit() override {}
    void OnShow() override {}
    void OnRefresh(const JsonVoPtr&) override {}
    void OnHide() override {}
    void OnClose() override {}
    void OnInitWidget() override {}
    void OnMsgEvent() override {}
    void OnTouchEvent() override {}
};

}  // namespace M_Logic

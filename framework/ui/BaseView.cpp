/*
 * Passes label texts and click handlers to components found by object name, so calls made before
 * the template copy exists have no effect.
 */
#include "framework/ui/BaseView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace M_Logic {

void BaseView::SetText(const std::string& mTextName, const std::string& mContent) {
    if (auto* label = GetUIComponent<tw::Text>(mTextName)) label->text = mContent;
}

// Nothing here takes a handler off again; OnTouchEvent, run once per template copy, suits this
// call.
void BaseView::AddButtonClickListener(const std::string& mBtnName, std::function<void()> handler) {
    if (auto* button = GetUIComponent<tw::Button>(mBtnName)) button->onClick.AddListener(std::move(handler));
}

void BaseView::SetImage(const std::string&, const std::string&) {}
void BaseView::SetRawImage(const std::string&, const std::string&) {}
void BaseView::AddCommonClickListener() {}

}  // namespace M_Logic

#pragma once
// BaseView: a box with small conveniences for the text labels and buttons of its template.
#include <functional>
#include <string>

#include "framework/ui/BaseBox.h"

namespace M_Logic {

class BaseView : public BaseBox {
protected:
    // Sets the text of the named object's label; nothing when the object or label is missing.
    void SetText(const std::string& mTextName, const std::string& mContent);
    // Adds the handler to the named object's button clicks; nothing when either is missing.
    void AddButtonClickListener(const std::string& mBtnName, std::function<void()> handler);
    // Reserved for icons and shared click handling; they do nothing.
    void SetImage(const std::string& mImgName, const std::string& mIconPath);
    void SetRawImage(const std::string& mImgName, const std::string& mIconPath);
    void AddCommonClickListener();
};

}  // namespace M_Logic

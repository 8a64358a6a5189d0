/*
 * Drives a box through init, show, refresh, hide and close, and checks after each step which hooks
 * ran and which scene objects, listeners and error lines exist. LoginTestView appends a word to
 * hooks in each overridden hook, so one vector comparison proves both the set of calls and their
 * order. The fixture puts a template and five layers in place, and the tests show boxes under the
 * top layer. Removed objects are looked for only after a frame has run, while listener counts are
 * read at once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BasePanel.h"

// Boxes live in the framework's namespace so their key mark reads as a real box's would.
namespace M_Logic {

// A view that records its hooks and counts button clicks and "gold" events. The using-declarations
// make BaseBox members public here, so that tests can call them from outside.
class LoginTestView : public BaseView {
public:
    std::vector<std::string> hooks;
    // Returned by prefabName(), so a test picks another template by changing it before DoShow.
    std::string name = "LoginView";
    int clicks = 0;
    int golds = 0;
    // Must be set before DoRefresh, because OnMsgEvent reads it during that call.
    bool listenTwice = false;

    using BaseBox::AddMsgEventListener;
    using BaseBox::args;
    using BaseBox::GetUIGameObject;
    using BaseBox::RemoveMsgEventListener;
    using BaseBox::SetUIObjectVisible;

    void OnGold(const JsonVoPtr&) { ++golds; }

protected:
    std::string prefabName() const override { return name; }
    void OnInit() override { hooks.push_back("init"); }
    void OnInitWidget() override {
        hooks.push_back("initWidget");
        SetText("title", "Welcome");
    }
    void OnTouchEvent() override {
        hooks.push_back("touchEvent");
        AddButtonClickListener("ok", [this] { ++clicks; });
    }
    void OnShow() override { hooks.push_back("show"); }
    void OnRefresh(const JsonVoPtr& mArgs) override {
        // Null arguments are recorded as "refresh:-1", which keeps them apart from a real amount
        // such as "refresh:5".
        hooks.push_back("refresh:" + std::to_string(mArgs ? mArgs->GetInt("gold") : -1));
    }
    void OnMsgEvent() override {
        hooks.push_back("msgEvent");
        AddMsgEventListener("gold", M_Core::MsgEventHandler(this, &LoginTestView::OnGold));
        // The second handler does nothing, so golds tells which one is in force: 1 after a
        // dispatch if the first stayed, 0 if it was replaced.
        if (listenTwice) AddMsgEventListener("gold", M_Core::MsgEventHandler([](const JsonVoPtr&) {}));
    }
    void OnHide() override { hooks.push_back("hide"); }
    void OnClose() override { hooks.push_back("close"); }
};

class ShopTestPanel : public BasePanel {
public:
    // Opens AddSubView to the tests, with the view type chosen by the caller.
    template <class T>
    T* Open(tw::RectTransform* parent) {
        return AddSubView<T>(parent);
    }
};

}  // namespace M_Logic

namespace {

using M_Logic::LoginTestView;

// The refs 1, 2 and 3 in UIElements point at the children's ids. Two children are named "title",
// and the second has no Text, so writing the label works only if the lookup settles on the first.
const char* kLoginTemplate = R"({
  "name": "LoginView",
  "transform": {"type": "RectTransform"},
  "components": [{"type": "M_Component.UIElements", "elements": [{"ref": 1}, {"ref": 2}, {"ref": 3}]}],
  "children": [
    {"name": "title", "id": 1, "transform": {"type": "RectTransform"}, "components": [{"type": "Text", "text": "?"}]},
    {"name": "ok", "id": 2, "transform": {"type": "RectTransform"}, "components": [{"type": "Button"}]},
    {"name": "title", "id": 3}
  ]
})";

// Fixture with the LoginView template and layers 0 to 4 ready; layer is the top one, under which
// the boxes are shown.
class BoxTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        AddTemplate("LoginView", kLoginTemplate);
        // The root must be set before the pushes, since PushLayer makes nothing without one.
        layerMgr->uiRoot = uiRoot;
        for (int id = 0; id < 5; ++id) layerMgr->PushLayer(id, "");
        layer = layerMgr->GetTopLayer();
    }
    // Builds refresh arguments holding one integer: Gold(5) makes OnRefresh record "refresh:5".
    static JsonVoPtr Gold(int v) {
        auto args = std::make_shared<JsonVo>();
        args->SetInt("gold", v);
        return args;
    }
    tw::SceneObject* layer = nullptr;
    // Turns string literals into the vector type of hooks, so that EXPECT_EQ can compare and print
    // both sides.
    std::vector<std::string> H(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }
};

}  // namespace

// Follows one box through its whole life; hooks is cleared between stages so that each comparison
// covers one stage.
TEST_F(BoxTest, LifeCycleFromInitToClose) {
    LoginTestView box;
    box.DoInit();
    box.DoShow(layer);
    EXPECT_EQ(box.hooks, H({"init", "initWidget", "touchEvent", "show"}));
    ASSERT_NE(box.UIRoot(), nullptr);
    EXPECT_EQ(box.UIRoot()->Name(), "M_Logic.LoginTestView");
    EXPECT_EQ(box.UIRoot()->Parent(), layer);
    ASSERT_NE(box.UIPrefab(), nullptr);
    EXPECT_EQ(box.UIPrefab()->Parent(), box.UIRoot());
    EXPECT_EQ(box.UIPrefab()->Layer(), box.UIRoot()->Layer());
    // Widgets found through UIElements: the first of two entries named "title" is the label.
    EXPECT_EQ(box.UIPrefab()->Find("title")->GetComponent<tw::Text>()->text, "Welcome");
    box.UIPrefab()->Find("ok")->GetComponent<tw::Button>()->Click();
    EXPECT_EQ(box.clicks, 1);

    box.hooks.clear();
    box.DoRefresh(Gold(5));
    // The data hook runs before the listeners are added, and showing alone added none.
    EXPECT_EQ(box.hooks, H({"refresh:5", "msgEvent"}));
    EXPECT_EQ(box.args()->GetInt("gold"), 5);
    // This child of the root exists while the box listens and is gone a frame after DoHide.
    EXPECT_NE(box.UIRoot()->Find("MsgEventTrigger"), nullptr);
    evtMgr->Dispatcher("gold", nullptr);
    EXPECT_EQ(box.golds, 1);

    box.hooks.clear();
    box.DoHide();
    EXPECT_EQ(box.hooks, H({"hide"}));
    // Hiding switches the copy off but keeps it, so the next refresh can switch the same one on
    // again.
    EXPECT_FALSE(box.UIPrefab()->ActiveSelf());
    evtMgr->Dispatcher("gold", nullptr);
    // Still 1: the hidden box no longer hears the event, although it has not been closed.
    EXPECT_EQ(box.golds, 1);
    Frames(1);
    EXPECT_EQ(box.UIRoot()->Find("MsgEventTrigger"), nullptr);

    // Shown again by a refresh: the listener comes back, without a duplicate complaint.
    box.DoRefresh(nullptr);
    EXPECT_TRUE(box.UIPrefab()->ActiveSelf());
    evtMgr->Dispatcher("gold", nullptr);
    EXPECT_EQ(box.golds, 2);
    EXPECT_EQ(ErrorCount("重复添加事件"), 0);

    box.hooks.clear();
    // Both references are taken before DoClose, because UIRoot() returns null afterwards. They
    // turn false once their objects are destroyed, which is what the checks after the frame rely
    // on.
    tw::Ref<tw::SceneObject> root = box.UIRoot();
    tw::Ref<tw::SceneObject> copy = box.UIPrefab();
    box.DoClose();
    // Closing a shown box runs the hide hook first, then the close hook.
    EXPECT_EQ(box.hooks, H({"hide", "close"}));
    EXPECT_EQ(box.args(), nullptr);
    EXPECT_EQ(box.UIRoot(), nullptr);
    EXPECT_EQ(evtMgr->ListenerCount("gold"), 0u);
    Frames(1);
    EXPECT_FALSE(root);
    EXPECT_FALSE(copy);
    EXPECT_EQ(layer->ChildCount(), 0u);

    // A closed box can be shown again.
    box.hooks.clear();
    box.DoShow(layer);
    // There is no "init" here: DoShow builds the widgets anew but leaves OnInit to DoInit.
    EXPECT_EQ(box.hooks, H({"initWidget", "touchEvent", "show"}));
    EXPECT_EQ(layer->ChildCount(), 1u);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Two quiet ways to show nothing. With an empty template name the box still makes its root; with
// no parent it makes neither root nor copy. Neither case logs an error.
TEST_F(BoxTest, ShowWithoutTemplateOrParent) {
    struct Case {
        const char* title;
        std::string prefab;
        bool parent;
        bool rootMade;
    };
    for (const Case& c :
         {Case{"no template name", "", true, true}, Case{"no parent", "LoginView", false, false}}) {
        SCOPED_TRACE(c.title);
        LoginTestView box;
        box.name = c.prefab;
        box.DoInit();
        box.DoShow(c.parent ? layer : nullptr);
        // The widget, touch and show hooks need a copy, so only the "init" from DoInit is there.
        EXPECT_EQ(box.hooks, H({"init"}));
        EXPECT_EQ(box.UIRoot() != nullptr, c.rootMade);
        EXPECT_EQ(box.UIPrefab(), nullptr);
        EXPECT_TRUE(errors.empty());
        // Refreshing a box without a copy still runs its hooks.
        box.DoRefresh(nullptr);
        EXPECT_EQ(box.hooks.back(), "msgEvent");
    }
}

// A missing template and a template without UIElements are different faults: the first leaves a
// root with no copy, the second still makes the copy and runs the hooks.
TEST_F(BoxTest, TemplateFaultsAreLoggedWithTheirTexts) {
    // It has a child named "title" but no UIElements component, so the name exists in the tree and
    // yet cannot be found through the box.
    AddTemplate("BareView", R"({"name": "BareView", "children": [{"name": "title"}]})");
    {
        LoginTestView box;
        box.name = "NoSuchView";
        box.DoShow(layer);
        EXPECT_EQ(ErrorCount("UI界面预设资源缺失：NoSuchView"), 1);
        EXPECT_NE(box.UIRoot(), nullptr);
        EXPECT_EQ(box.UIPrefab(), nullptr);
        // DoInit was not called either, so not even "init" is recorded.
        EXPECT_TRUE(box.hooks.empty());
    }
    {
        LoginTestView box;
        box.name = "BareView";
        box.DoShow(layer);
        EXPECT_EQ(ErrorCount("界面：BareView 缺少组件 UIElements！！！"), 1);
        ASSERT_NE(box.UIPrefab(), nullptr);
        EXPECT_EQ(box.hooks, H({"initWidget", "touchEvent", "show"}));
        EXPECT_EQ(box.GetUIGameObject("title"), nullptr);
        box.SetUIObjectVisible("title", false);
        // By now OnInitWidget, GetUIGameObject and SetUIObjectVisible have all asked for "title",
        // yet this text was logged once.
        EXPECT_EQ(ErrorCount("界面预设：BareView 不存在名为：title 的UI对象"), 1);
    }
}

TEST_F(BoxTest, SetUIObjectVisibleTogglesANamedObject) {
    LoginTestView box;
    box.DoShow(layer);
    box.SetUIObjectVisible("ok", false);
    EXPECT_FALSE(box.GetUIGameObject("ok")->ActiveSelf());
    box.SetUIObjectVisible("ok", true);
    EXPECT_TRUE(box.GetUIGameObject("ok")->ActiveSelf());
    EXPECT_TRUE(errors.empty());
}

// While the box is shown, one event name holds one handler: a second add is logged and dropped,
// and invalid adds are refused.
TEST_F(BoxTest, ListenerRulesWithinOneShownPeriod) {
    LoginTestView box;
    box.listenTwice = true;
    box.DoShow(layer);
    box.DoRefresh(nullptr);
    EXPECT_EQ(ErrorCount("M_Logic.LoginTestView 重复添加事件：gold!!!"), 1);
    evtMgr->Dispatcher("gold", nullptr);
    EXPECT_EQ(box.golds, 1);  // the first handler stayed
    EXPECT_EQ(evtMgr->ListenerCount("gold"), 1u);

    box.AddMsgEventListener("", M_Core::MsgEventHandler([](const JsonVoPtr&) {}));
    box.AddMsgEventListener("coin", nullptr);
    // The empty name and the null handler share one message, hence the count of 2.
    EXPECT_EQ(ErrorCount("M_Logic.LoginTestView 添加事件无效，事件名或者回调函数为空!!!"), 2);

    // Earlier errors are still in the list, so the check compares sizes; removing an unknown name
    // must add no line.
    size_t before = errors.size();
    box.RemoveMsgEventListener("never-added");
    EXPECT_EQ(errors.size(), before);
    box.RemoveMsgEventListener("gold");
    evtMgr->Dispatcher("gold", nullptr);
    EXPECT_EQ(box.golds, 1);
}

// A refresh need not wait for the template: its hooks run at once, and the widget hooks follow
// when the copy arrives.
TEST_F(BoxTest, RefreshWhileTheTemplateIsStillLoadingAcrossFrames) {
    AddTemplate("HiddenView", R"({"name": "HiddenView", "active": false,
        "components": [{"type": "M_Component.UIElements"}]})");
    // Starts the load beforehand, so that DoShow meets one still in progress and the copy comes
    // some frames later.
    resMgr->LoadAsset(M_Core::AssetType::UIPrefab, "HiddenView", {}, true);
    LoginTestView box;
    box.name = "HiddenView";
    box.DoShow(layer);
    box.DoRefresh(Gold(1));
    EXPECT_EQ(box.hooks, H({"refresh:1", "msgEvent"}));
    EXPECT_EQ(box.UIPrefab(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return box.UIPrefab() != nullptr; })) << (errors.empty() ? "" : errors[0]);
    // The late arrival adds the widget, touch and show hooks without repeating the refresh.
    EXPECT_EQ(box.hooks, H({"refresh:1", "msgEvent", "initWidget", "touchEvent", "show"}));
    EXPECT_FALSE(box.UIPrefab()->ActiveSelf());  // as authored
}

// Both boxes go away while their template is loading; its arrival must not build a copy for
// either.
TEST_F(BoxTest, AClosedOrDestroyedBoxIgnoresALateTemplate) {
    resMgr->LoadAsset(M_Core::AssetType::UIPrefab, "LoginView", {}, true);
    auto closed = std::make_unique<LoginTestView>();
    closed->DoShow(layer);
    closed->DoClose();
    auto destroyed = std::make_unique<LoginTestView>();
    destroyed->DoShow(layer);
    destroyed.reset();
    // A third box, shown after the others, sees the load complete.
    LoginTestView witness;
    witness.DoShow(layer);
    ASSERT_TRUE(FramesUntil([&] { return witness.UIPrefab() != nullptr; }));
    // Two more frames give a late copy for the other boxes time to appear before the counts are
    // taken.
    Frames(2);
    EXPECT_EQ(closed->UIPrefab(), nullptr);
    EXPECT_EQ(closed->hooks, H({"hide", "close"}));
    // The one child is the witness's root; the roots of the other two are gone.
    EXPECT_EQ(layer->ChildCount(), 1u);
    size_t copies = 0;
    // Counts copies in the whole scene, not just under the layer, so a stray one without a parent
    // would show too. Each match adds 1, and the witness accounts for the single one expected.
    for (auto* o : tw::SceneObject::AllObjects()) copies += o->Name() == "LoginView(Clone)";
    EXPECT_EQ(copies, 1u);
}

// Destruction without DoHide or DoClose must still remove the listener, at once, and the root, by
// the next frame.
TEST_F(BoxTest, DestroyingAShownBoxFreesWhatItOwns) {
    auto box = std::make_unique<LoginTestView>();
    box->DoShow(layer);
    box->DoRefresh(nullptr);
    tw::Ref<tw::SceneObject> root = box->UIRoot();
    box.reset();
    EXPECT_EQ(evtMgr->ListenerCount("gold"), 0u);
    evtMgr->Dispatcher("gold", nullptr);  // no handler of the gone box runs
    Frames(1);
    EXPECT_FALSE(root);
}

// The second DoShow must not leave the first root behind: after a frame the layer holds one child,
// the current root.
TEST_F(BoxTest, ShowingAShownBoxAgainReplacesItsRoot) {
    LoginTestView box;
    box.DoShow(layer);
    box.DoShow(layer);
    Frames(1);
    EXPECT_EQ(layer->ChildCount(), 1u);
    EXPECT_EQ(layer->Child(0), box.UIRoot());
}

TEST_F(BoxTest, PanelsOpenSubViewsUnderAGivenObject) {
    M_Logic::ShopTestPanel panel;
    EXPECT_EQ(panel.panelId(), -1);
    EXPECT_EQ(panel.layerId(), -1);
    auto* slot = layer->CreateChild("slot");
    auto* rect = slot->AddComponent<tw::RectTransform>();
    auto* view = panel.Open<LoginTestView>(rect);
    ASSERT_NE(view, nullptr);
    // AddSubView runs both the init and the show stage itself; the test calls neither.
    EXPECT_EQ(view->hooks, H({"init", "initWidget", "touchEvent", "show"}));
    EXPECT_EQ(view->UIRoot()->Parent(), slot);

    // BaseBox compiles as the type argument but is refused at run time with null and a logged
    // line, whose text has a tab before the class name.
    EXPECT_EQ(panel.Open<M_Logic::BaseBox>(rect), nullptr);
    EXPECT_EQ(ErrorCount("View类不存在：\tM_Logic.BaseBox"), 1);
}

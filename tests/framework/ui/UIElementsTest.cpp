/*
 * Checks how UIElements finds objects by name in its list, and how MsgEventTrigger keeps its
 * listeners in step with the event manager. The fixture builds one object, Top, whose list holds
 * an empty slot, two children of the same name and a third child. Tests look names up, change or
 * clear the list, copy the whole object, and compare the pointers they get back. Errors are read
 * from the log lines the base fixture captures.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/Text.h"
#include "framework/ui/MsgEventTrigger.h"
#include "framework/ui/UIElements.h"

using M_Component::UIElements;

namespace {
class UIElementsTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        top = rt.ActiveScene().CreateObject("Top");
        first = top->CreateChild("label");
        second = top->CreateChild("label");
        other = top->CreateChild("other");
        first->AddComponent<tw::Text>();
        elements = top->AddComponent<UIElements>();
        // The empty slot comes first so that each search for a name has to get past a null entry,
        // and the shared name makes the order of the list matter.
        elements->elements = {nullptr, first, second, other};
    }
    tw::SceneObject *top = nullptr, *first = nullptr, *second = nullptr, *other = nullptr;
    UIElements* elements = nullptr;
};
}  // namespace

TEST_F(UIElementsTest, LookupTakesTheFirstOfANameAndCachesIt) {
    EXPECT_EQ(elements->GetUIGameObject("label"), first);
    // first has the Text and second has none, so a component found here also shows which of the
    // two was taken.
    EXPECT_NE(elements->GetUIComponent<tw::Text>("label"), nullptr);
    EXPECT_EQ(elements->GetUIGameObject("Label"), nullptr);  // exact, case-sensitive
    EXPECT_EQ(elements->GetUIGameObject("missing"), nullptr);
    // The cache keeps answering after the list changes.
    elements->SetElement(1, other);
    // The list now holds null, other, second, other; a fresh search would return second.
    EXPECT_EQ(elements->GetUIGameObject("label"), first);
    // Cleared, the list has no names any more; ClearElements(0) keeps its length.
    elements->ClearElements(0);
    EXPECT_EQ(elements->elements.size(), 4u);
    EXPECT_EQ(elements->GetUIGameObject("label"), nullptr);
    elements->ClearElements(2);
    EXPECT_EQ(elements->elements.size(), 2u);
    elements->SetElement(0, second);
    // Neither the earlier answer, first, nor the miss after clearing persists once the list has
    // been cleared again and refilled.
    EXPECT_EQ(elements->GetUIGameObject("label"), second);
}

TEST_F(UIElementsTest, SetElementNeedsAListAndAnIndexInIt) {
    auto* bare = rt.ActiveScene().CreateObject("Bare")->AddComponent<UIElements>();
    bare->SetElement(0, first);
    EXPECT_EQ(ErrorCount("请先初始化 Elements!!Bare"), 1);
    elements->SetElement(9, first);
    EXPECT_EQ(ErrorCount("index 9 is outside the 4 elements (0 to 3) of Top"), 1);
    // The count covers both errors logged so far, so exactly one of them carries this mark.
    EXPECT_EQ(ErrorCount("UIElements.SetElement"), 1) << "through the framework log, with its mark";
    EXPECT_EQ(elements->elements.size(), 4u);
}

TEST_F(UIElementsTest, ACopyOfTheTemplateNamesItsOwnObjects) {
    tw::SceneObject* copy = tw::Instantiate(*top, nullptr);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<UIElements>();
    ASSERT_NE(copied, nullptr);
    // The copied children have the same names as the originals, so comparing pointers is what
    // shows that the copied list refers to the copy's own children.
    EXPECT_EQ(copied->GetUIGameObject("label"), copy->Child(0));
    EXPECT_EQ(copied->GetUIGameObject("other"), copy->Child(2));
}

TEST_F(UIElementsTest, ListenerNamesKeepTheirOrder) {
    auto* trigger =
        rt.ActiveScene().CreateObject("MsgEventTrigger")->AddComponent<M_Component::MsgEventTrigger>();
    trigger->DoInit("M_Logic.SomeView");
    M_Core::MsgEventHandler h([](const JsonVoPtr&) {});
    for (const char* name : {"a", "b", "c"}) trigger->AddMsgEventListener(name, h);
    trigger->RemoveMsgEventListener("b");
    EXPECT_EQ(trigger->events, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(evtMgr->ListenerCount("a"), 1u);
    EXPECT_EQ(evtMgr->ListenerCount("b"), 0u);
    // Destroying the component takes its listeners out of the event manager.
    tw::DestroyImmediate(trigger);
    // DestroyImmediate takes effect within the call, so the counts are checked without stepping a
    // frame; trigger must not be used after it.
    EXPECT_EQ(evtMgr->ListenerCount("a"), 0u);
    EXPECT_EQ(evtMgr->ListenerCount("c"), 0u);
}

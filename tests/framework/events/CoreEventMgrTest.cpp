#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "framework/core/EventMgr.h"

using M_Core::MsgEventHandler;

namespace {

struct Recorder {
    std::string name;
    std::vector<std::string>* calls;
    void On(const JsonVoPtr&) { calls->push_back(name); }
};

class CoreEventMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        mgr = rt.ActiveScene().CreateObject("EventMgr")->AddComponent<M_Logic::EventMgr>();
        mgr->DoInit();
    }
    // Bound methods: a fresh delegate of the same recorder and method is the same handler.
    MsgEventHandler H(const std::string& who) { return MsgEventHandler(&recorders.at(who), &Recorder::On); }

    tw::Runtime rt;
    M_Logic::EventMgr* mgr = nullptr;
    std::vector<std::string> calls;
    std::map<std::string, Recorder> recorders{
        {"A", {"A", &calls}}, {"B", {"B", &calls}}, {"C", {"C", &calls}}};
};

struct Step {
    enum Op { Add, Remove, Dispatch, RemoveAll } op;
    std::string evt = {};
    std::string who = {};
};

struct Case {
    const char* title;
    std::vector<Step> steps;
    std::vector<std::string> expected;
};

}  // namespace

TEST_F(CoreEventMgrTest, ListenerRulesTable) {
    const std::vector<Case> cases = {
        {"handlers run in the order added",
         {{Step::Add, "x", "B"}, {Step::Add, "x", "A"}, {Step::Dispatch, "x"}},
         {"B", "A"}},
        {"the same handler twice runs once",
         {{Step::Add, "x", "A"}, {Step::Add, "x", "A"}, {Step::Dispatch, "x"}},
         {"A"}},
        {"after removing the only handler a new one is the only one",
         {{Step::Add, "x", "A"}, {Step::Remove, "x", "A"}, {Step::Add, "x", "B"}, {Step::Dispatch, "x"}},
         {"B"}},
        {"unknown names and handlers are ignored on removal",
         {{Step::Add, "x", "A"}, {Step::Remove, "y", "A"}, {Step::Remove, "x", "B"}, {Step::Dispatch, "x"}},
         {"A"}},
        {"names are separate",
         {{Step::Add, "x", "A"}, {Step::Add, "y", "B"}, {Step::Dispatch, "y"}, {Step::Dispatch, "z"}},
         {"B"}},
        {"remove all empties every name",
         {{Step::Add, "x", "A"},
          {Step::Add, "y", "B"},
          {Step::RemoveAll},
          {Step::Dispatch, "x"},
          {Step::Dispatch, "y"}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        mgr->RemoveAllMsgEventListeners();
        calls.clear();
        for (const auto& s : c.steps) {
            switch (s.op) {
                case Step::Add:
                    mgr->AddMsgEventListener(s.evt, H(s.who));
                    break;
                case Step::Remove:
                    mgr->RemoveMsgEventListener(s.evt, H(s.who));
                    break;
                case Step::Dispatch:
                    mgr->Dispatcher(s.evt, nullptr);
                    break;
                case Step::RemoveAll:
                    mgr->RemoveAllMsgEventListeners();
                    break;
            }
        }
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(CoreEventMgrTest, HandlersGetTheDispatchArguments) {
    std::vector<int32_t> seen;
    MsgEventHandler h([&](const JsonVoPtr& args) { seen.push_back(args ? args->GetInt("gold") : -1); });
    mgr->AddMsgEventListener("gold", h);
    auto args = std::make_shared<JsonVo>();
    args->SetInt("gold", 42);
    mgr->Dispatcher("gold", args);
    mgr->Dispatcher("gold", nullptr);
    EXPECT_EQ(seen, (std::vector<int32_t>{42, -1}));
    // A lambda handler is the same handler only through its copies.
    mgr->AddMsgEventListener("gold", h);
    MsgEventHandler lookalike([&](const JsonVoPtr&) { seen.push_back(0); });
    mgr->RemoveMsgEventListener("gold", lookalike);
    EXPECT_EQ(mgr->ListenerCount("gold"), 1u);
    mgr->RemoveMsgEventListener("gold", h);
    EXPECT_EQ(mgr->ListenerCount("gold"), 0u);
}

TEST_F(CoreEventMgrTest, ChangesDuringADispatch) {
    // A removes B (later in the list) and adds C: B is not called any more, C waits for the
    // next dispatch.
    MsgEventHandler a([&](const JsonVoPtr&) {
        calls.push_back("A");
        mgr->RemoveMsgEventListener("x", H("B"));
        mgr->AddMsgEventListener("x", H("C"));
    });
    mgr->AddMsgEventListener("x", a);
    mgr->AddMsgEventListener("x", H("B"));
    mgr->Dispatcher("x", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    calls.clear();
    mgr->Dispatcher("x", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "C"}));

    // A handler that empties the manager stops the rest of the pass.
    calls.clear();
    mgr->RemoveAllMsgEventListeners();
    MsgEventHandler clear([&](const JsonVoPtr&) {
        calls.push_back("clear");
        mgr->RemoveAllMsgEventListeners();
    });
    mgr->AddMsgEventListener("y", clear);
    mgr->AddMsgEventListener("y", H("A"));
    mgr->Dispatcher("y", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"clear"}));
}

TEST(DelegateTest, IdentityOfTheThreeForms) {
    std::vector<std::string> calls;
    Recorder r1{"1", &calls}, r2{"2", &calls};
    using D = Delegate<const JsonVoPtr&>;
    EXPECT_EQ(D(&r1, &Recorder::On), D(&r1, &Recorder::On));
    EXPECT_NE(D(&r1, &Recorder::On), D(&r2, &Recorder::On));
    auto fn = [](const JsonVoPtr&) {};
    D lambda(fn);
    D copy = lambda;
    EXPECT_EQ(lambda, copy);
    EXPECT_NE(lambda, D(fn));
    int state = 0;
    EXPECT_EQ(D::Keyed(fn, &state, 7), D::Keyed(fn, &state, 7));
    EXPECT_NE(D::Keyed(fn, &state, 7), D::Keyed(fn, &state, 8));
    EXPECT_NE(D::Keyed(fn, &state, 7), lambda);
    EXPECT_EQ(D(), nullptr);
    D().operator()(nullptr);  // an empty delegate does nothing
}

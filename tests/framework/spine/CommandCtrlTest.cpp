/*
 * Checks how CommandCtrl links message names to command objects and how CoreDriver builds on it.
 * Registering creates one instance per command class, ties a name to it and may store a handle;
 * executing a message then reaches the instances that hold its name. The test commands write to a
 * shared journal, from which the tests read who ran and in what order. Initialisation writes there
 * too, so tests that care only about execution clear the journal after registering.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/CoreDriver.h"
#include "framework/core/BaseCommand.h"
#include "framework/core/CommandCtrl.h"

using namespace M_Core;

namespace {
// Shared by all commands here, since the controller creates them from their type. The CoreDriver
// tests have no fixture to clear it for them.
std::vector<std::string> journal;

// Records "<class>:<init|exec>:<message>" so order across classes shows.
template <int N>
class Recorder : public BaseCommand {
public:
    // A static per template instance, so Recorder<1> and Recorder<2> count separately. It survives
    // from test to test, which is why SetUp sets it to zero.
    static inline int initCount = 0;

protected:
    void OnInit() override {
        ++initCount;
        journal.push_back("C" + std::to_string(N) + ":init");
    }
    // Recorder adds no routine of its own, so every message it answers ends up here; class 2
    // receiving "A" writes "C2:exec:A".
    void DefaultExecute(const MessagePtr& msg) override {
        journal.push_back("C" + std::to_string(N) + ":exec:" + msg->Name());
    }
};

// Has a routine for "Go" only; any other name registered for it falls through to DefaultExecute.
class WithRoutine : public BaseCommand {
protected:
    void OnInit() override {
        AddExecute("Go", [this](const MessagePtr& msg) {
            // The cast throws std::bad_any_cast unless the body is exactly a std::string, so tests
            // must send std::string("x") and not a bare literal.
            journal.push_back("routine:" + std::any_cast<std::string>(msg->Body()));
            // The routine decides whether the handle runs: without this call a handle given at
            // registration would not be reached.
            InvokeHandle(msg);
        });
    }
    void DefaultExecute(const MessagePtr& msg) override { journal.push_back("default:" + msg->Name()); }
};

// Lacks the command base, yet CommandType::Of accepts it, so the refusal has to come at run time.
struct NotACommand {};

class CommandCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        Recorder<1>::initCount = Recorder<2>::initCount = 0;
        ctrl.Init();
    }
    CommandCtrl ctrl;
};
}  // namespace

// Class 2 is registered first, under "B", and gets "A" only after class 1 did. It still runs first
// for "A", because order follows the class's first registration and not the order in which the
// name was given.
TEST_F(CommandCtrlTest, CommandsRunInOrderOfFirstRegistrationOfTheirClass) {
    ctrl.RegisterCommand("B", CommandType::Of<Recorder<2>>());
    ctrl.RegisterCommand("A", CommandType::Of<Recorder<1>>());
    ctrl.RegisterCommand("A", CommandType::Of<Recorder<2>>());
    // Drops the two init entries so that the comparison sees executions only.
    journal.clear();
    ctrl.ExecuteCommand(std::make_shared<Message>("A"));
    EXPECT_EQ(journal, (std::vector<std::string>{"C2:exec:A", "C1:exec:A"}));
}

TEST_F(CommandCtrlTest, SecondNameReusesTheInstanceAndInitialisesOnce) {
    ctrl.RegisterCommand("A", CommandType::Of<Recorder<1>>());
    ICommand* first = ctrl.GetCommand(CommandType::Of<Recorder<1>>());
    ctrl.RegisterCommand("B", CommandType::Of<Recorder<1>>());
    EXPECT_EQ(ctrl.GetCommand(CommandType::Of<Recorder<1>>()), first);
    EXPECT_EQ(Recorder<1>::initCount, 1);
}

// Three registrations of one name still run the routine once, and a registration without a handle
// does not erase the stored one.
TEST_F(CommandCtrlTest, HandleReplacedByNewHandleButKeptWhenAbsent) {
    std::vector<std::string> calls;
    auto type = CommandType::Of<WithRoutine>();
    ctrl.RegisterCommand("Go", type, [&](const MessagePtr&) { calls.push_back("first"); });
    ctrl.RegisterCommand("Go", type, [&](const MessagePtr&) { calls.push_back("second"); });
    ctrl.RegisterCommand("Go", type);  // no handle: the second stays
    ctrl.ExecuteCommand(std::make_shared<Message>("Go", std::string("body")));
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    EXPECT_EQ(journal, std::vector<std::string>{"routine:body"});
}

// Taking away one name leaves the instance and its other names alone: "A" is now dropped while "B"
// still reaches the same class.
TEST_F(CommandCtrlTest, RemoveCommandKeepsInstanceAndOtherNames) {
    auto type = CommandType::Of<Recorder<1>>();
    ctrl.RegisterCommand("A", type);
    ctrl.RegisterCommand("B", type);
    ctrl.RemoveCommand(type, "A");
    EXPECT_TRUE(ctrl.HasCommand(type));
    journal.clear();
    ctrl.ExecuteCommand(std::make_shared<Message>("A"));
    ctrl.ExecuteCommand(std::make_shared<Message>("B"));
    EXPECT_EQ(journal, std::vector<std::string>{"C1:exec:B"});
}

TEST_F(CommandCtrlTest, RemoveMultiCommandTakesNameAndHandleFromEveryCommand) {
    int handled = 0;
    ctrl.RegisterCommand("Go", CommandType::Of<WithRoutine>(), [&](const MessagePtr&) { ++handled; });
    ctrl.RegisterCommand("Go", CommandType::Of<Recorder<1>>());
    // Takes the message name alone, so both classes lose "Go", whereas RemoveCommand also needs
    // the class.
    ctrl.RemoveMultiCommand("Go");
    journal.clear();
    ctrl.ExecuteCommand(std::make_shared<Message>("Go", std::string("x")));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(handled, 0);
    // The handle went too: sending again after re-pushing the name reaches no handle.
    ctrl.RegisterCommand("Go", CommandType::Of<WithRoutine>());
    // Only WithRoutine was given the name again, so Recorder<1> stays silent and "routine:y" is
    // the sole entry.
    ctrl.ExecuteCommand(std::make_shared<Message>("Go", std::string("y")));
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(journal, std::vector<std::string>{"routine:y"});
}

// The type check comes before anything is stored, so the failed call leaves no entry behind.
TEST_F(CommandCtrlTest, NonCommandClassIsRefusedAndNothingChanges) {
    EXPECT_THROW(ctrl.RegisterCommand("A", CommandType::Of<NotACommand>()), std::invalid_argument);
    EXPECT_FALSE(ctrl.HasCommand(CommandType::Of<NotACommand>()));
}

// An empty name is skipped but the class is still created and initialised, so a command can exist
// without answering any message.
TEST_F(CommandCtrlTest, EmptyNameStillCreatesTheInstanceButAnswersNothing) {
    auto type = CommandType::Of<Recorder<1>>();
    ctrl.RegisterCommand("", type);
    EXPECT_TRUE(ctrl.HasCommand(type));
    EXPECT_EQ(Recorder<1>::initCount, 1);
    journal.clear();
    ctrl.ExecuteCommand(std::make_shared<Message>(""));
    EXPECT_TRUE(journal.empty());
}

TEST_F(CommandCtrlTest, UnansweredMessageIsDroppedAndDefaultRunsForNamesWithoutRoutine) {
    ctrl.RegisterCommand("Other", CommandType::Of<WithRoutine>());
    journal.clear();
    ctrl.ExecuteCommand(std::make_shared<Message>("Nobody"));
    EXPECT_TRUE(journal.empty());
    ctrl.ExecuteCommand(std::make_shared<Message>("Other"));
    EXPECT_EQ(journal, std::vector<std::string>{"default:Other"});
}

TEST(CoreDriverTest, RegisterMultiCommandSharesOneInstanceWithoutHandles) {
    CoreDriver driver;
    journal.clear();
    driver.RegisterMultiCommand(CommandType::Of<Recorder<1>>(), {"A", "B", "C"});
    // GetCommand returns the ICommand interface, while the checks below are made on BaseCommand. A
    // null result from the cast ends the test at the assertion.
    auto* cmd = dynamic_cast<BaseCommand*>(driver.Commands().GetCommand(CommandType::Of<Recorder<1>>()));
    ASSERT_NE(cmd, nullptr);
    for (const char* name : {"A", "B", "C"}) {
        EXPECT_TRUE(cmd->CheckCommand(name));
        // InvokeHandle reports false when no handle is stored for the message's name.
        EXPECT_FALSE(cmd->InvokeHandle(std::make_shared<Message>(name)));
    }
    // With no names there is nothing to register, so no instance is made, unlike RegisterCommand
    // with an empty name.
    driver.RegisterMultiCommand(CommandType::Of<Recorder<2>>(), {});
    EXPECT_FALSE(driver.HasCommand(CommandType::Of<Recorder<2>>()));
}

TEST(CoreDriverTest, MessageBodyPassesUnchangedToRoutineAndHandle) {
    struct Payload {
        int id;
        std::vector<int> data;
    };
    CoreDriver driver;
    const Payload* seenByHandle = nullptr;
    struct Cmd : BaseCommand {
        void OnInit() override {
            AddExecute("P", [this](const MessagePtr& m) { InvokeHandle(m); });
        }
    };
    // The pointer form of any_cast gives the address of the object inside the message, or null if
    // the type differs; it neither copies nor throws.
    driver.RegisterCommand("P", CommandType::Of<Cmd>(),
                           [&](const MessagePtr& m) { seenByHandle = std::any_cast<Payload>(&m->Body()); });
    // Holding the message here keeps its body alive, so the address saved by the handle can still
    // be compared and read after execution.
    MessagePtr kept = std::make_shared<Message>("P", Payload{7, {1, 2}}, "T");
    driver.Commands().ExecuteCommand(kept);
    ASSERT_NE(seenByHandle, nullptr);
    EXPECT_EQ(seenByHandle, std::any_cast<Payload>(&kept->Body()));  // the same object, not a copy
    EXPECT_EQ(seenByHandle->id, 7);
    EXPECT_EQ(seenByHandle->data, (std::vector<int>{1, 2}));
    EXPECT_EQ(kept->Type(), "T");
}

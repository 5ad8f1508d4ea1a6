/*
 * Checks the client layer that talks to a camera module: loading it, opening and closing its tree
 * of objects, reading capabilities and child ids, and giving up on commands that fail or hang. A
 * test opens the module first, then usually the source below it, then takes a photograph to get an
 * item, since each step needs the node made by the one before. Fields of `sim` make the simulated
 * module misbehave, and its counters show which commands really reached it. A parameterized suite
 * at the end covers modules that cannot be loaded.
 */
#include "camera/nikon_maid_client.h"

#include <gtest/gtest.h>

#include <vector>

#include "nikon_fixture.h"

namespace {

class IgnoredEvents : public MaidEvents {
  public:
    void ModuleEvent(MaidNode&, uint32_t, uint32_t) override {}
    void SourceEvent(MaidNode&, uint32_t, uint32_t) override {}
    void ItemEvent(MaidNode&, uint32_t, uint32_t) override {}
    void DataEvent(MaidNode&, uint32_t, uint32_t) override {}
};

// The client layer on its own over the simulated module, events ignored so that each test
// opens exactly the objects it names.
class MaidClientTest : public NikonFixture {
  protected:
    bool OpenModule() {
        // The fixture has already opened this same path, so both share one loaded module and `sim`
        // steers the very copy the client calls.
        if (client.LoadMaidModule(modulePath) == nullptr) return false;
        moduleNode = client.MakeNode(0x8000, nullptr);
        // The module is the root of the tree, so the open call has no parent object and passes the
        // new one as data. Capabilities are read only once the open has succeeded.
        return client.Call(nullptr, maid::kOpen, 0, maid::kObjectPtr, moduleNode->object.get()) ==
                   maid::kOk &&
               client.ReadCapabilities(*moduleNode);
    }
    // Returns the node held in the module's tree, or null when there is no child or it refuses to
    // open. The pointer is good only until that child is closed.
    MaidNode* OpenSource() {
        uint32_t id = 0;
        if (!client.FirstChildId(*moduleNode, id) || !client.OpenChild(*moduleNode, id)) {
            return nullptr;
        }
        return MaidClient::FindChild(*moduleNode, id);
    }
    // A photograph taken on the camera; its item id.
    uint32_t Shutter(MaidNode& source) {
        // The flag is set before the async command, which gives the module a turn to act on it,
        // and only then is the source asked for its children. The id stays 0 if none is found.
        sim->pressShutter = 1;
        client.Call(moduleNode->object.get(), maid::kAsync, 0, maid::kNull, nullptr);
        uint32_t id = 0;
        client.FirstChildId(source, id);
        return id;
    }
    // Object types in the order the module closed them; only the first closedCount entries of the
    // log count.
    std::vector<uint32_t> Closed() const {
        return {sim->closedTypes, sim->closedTypes + sim->closedCount};
    }

    // Declared before the client, which takes it by reference. Members are destroyed in reverse
    // order, so the nodes go first, then the client, then this.
    IgnoredEvents events;
    MaidClient client{&prompter, &sleeper, events};
    std::unique_ptr<MaidNode> moduleNode;
};

TEST_F(MaidClientTest, CapabilityReadStartsAgainWhileTheModuleAnswersChanged) {
    // Two answers of "changed" and then a good one make three rounds, hence three calls of each
    // command below.
    sim->capabilityRetries = 2;
    ASSERT_TRUE(OpenModule());
    EXPECT_EQ(sim->commandCalls[maid::kCapCount], 3);
    EXPECT_EQ(sim->commandCalls[maid::kCapInfo], 3);
    // Three entries after three rounds: a restart drops what the earlier rounds gathered instead
    // of adding to it.
    ASSERT_EQ(moduleNode->capabilities.size(), 3u);
    EXPECT_TRUE(MaidClient::HasCapOperation(*moduleNode, maid::kCapModuleMode, maid::kOpSet));
    EXPECT_TRUE(MaidClient::HasCapOperation(*moduleNode, maid::kCapChildren, maid::kOpGet));
    EXPECT_FALSE(MaidClient::HasCapOperation(*moduleNode, maid::kCapChildren, maid::kOpSet));
    EXPECT_FALSE(MaidClient::HasCapOperation(*moduleNode, maid::kCapCapture, ~0u));
}

TEST_F(MaidClientTest, ClosingAnItemClosesItsDataObjectFirst) {
    ASSERT_TRUE(OpenModule());
    MaidNode* source = OpenSource();
    ASSERT_NE(source, nullptr);
    const uint32_t item = Shutter(*source);
    ASSERT_NE(item, 0u);
    ASSERT_TRUE(client.OpenChild(*source, item));
    MaidNode* itemNode = MaidClient::FindChild(*source, item);
    ASSERT_TRUE(client.OpenChild(*itemNode, 1));
    // The data object hangs below the item, so the source still has a single child.
    ASSERT_EQ(source->children.size(), 1u);

    EXPECT_TRUE(client.CloseChild(*source, item));
    EXPECT_TRUE(source->children.empty());
    EXPECT_EQ(Closed(), (std::vector<uint32_t>{maid::kDataObject, maid::kItem}));
    // The id has left the tree, so closing it a second time fails.
    EXPECT_FALSE(client.CloseChild(*source, item));
}

TEST_F(MaidClientTest, ChildrenOfTwoBytesEachAreRefused) {
    ASSERT_TRUE(OpenModule());
    MaidNode* source = OpenSource();
    ASSERT_NE(source, nullptr);
    // With a photograph present the list is not empty, so the refusal below can come only from the
    // element size.
    Shutter(*source);
    sim->childElementBytes = 2;
    // Ids are four bytes wide. The 7 is a marker that must survive both refused calls.
    uint32_t id = 7;
    EXPECT_FALSE(client.FirstChildId(*source, id));
    EXPECT_FALSE(client.FirstChildId(*source, id, true));
    EXPECT_EQ(id, 7u);
}

TEST_F(MaidClientTest, NoChildrenIsASuccessOnlyForTheSecondForm) {
    ASSERT_TRUE(OpenModule());
    MaidNode* source = OpenSource();
    ASSERT_NE(source, nullptr);
    // No photograph was taken, so the list is empty. Even the form that succeeds leaves the id
    // alone, so its caller must preset the id to tell "none" from a child.
    uint32_t id = 7;
    EXPECT_FALSE(client.FirstChildId(*source, id));
    EXPECT_TRUE(client.FirstChildId(*source, id, true));
    EXPECT_EQ(id, 7u);
}

TEST_F(MaidClientTest, ARefusedOpenLeavesTheTreeAsItWas) {
    ASSERT_TRUE(OpenModule());
    MaidNode* source = OpenSource();
    ASSERT_NE(source, nullptr);
    const uint32_t item = Shutter(*source);
    sim->refuseOpenType = maid::kItem;
    EXPECT_FALSE(client.OpenChild(*source, item));
    EXPECT_EQ(PlainTexts(), std::vector<std::string>{"Failed in Opening an object."});
    // The node for the refused object must not stay behind, or later lookups and the closing of
    // the tree would meet an object that was never opened.
    EXPECT_TRUE(source->children.empty());
    EXPECT_EQ(MaidClient::FindChild(*source, item), nullptr);
}

TEST_F(MaidClientTest, AnEventCapabilityThatCannotBeSetIsNeverSent) {
    sim->fixedEventProcType = maid::kSource;
    ASSERT_TRUE(OpenModule());
    MaidNode* source = OpenSource();
    ASSERT_NE(source, nullptr);
    // Setting and clearing both report success although nothing is sent, so callers need not treat
    // such an object as a failure. The module node below shows the normal case, with one set sent.
    EXPECT_TRUE(client.SetEventProc(*source));
    EXPECT_TRUE(client.ClearEventProc(*source));
    EXPECT_EQ(sim->eventProcSets[maid::kSource], 0);
    EXPECT_TRUE(client.SetEventProc(*moduleNode));
    EXPECT_EQ(sim->eventProcSets[maid::kModule], 1);
}

TEST_F(MaidClientTest, TheWholeTreeClosesBottomUp) {
    ASSERT_TRUE(OpenModule());
    MaidNode* source = OpenSource();
    const uint32_t item = Shutter(*source);
    ASSERT_TRUE(client.OpenChild(*source, item));
    ASSERT_TRUE(client.OpenChild(*MaidClient::FindChild(*source, item), 1));

    EXPECT_TRUE(client.CloseModuleTree(*moduleNode));
    // Children go before their parents at every level: data object, item, source, module.
    EXPECT_EQ(Closed(), (std::vector<uint32_t>{maid::kDataObject, maid::kItem, maid::kSource,
                                               maid::kModule}));
    EXPECT_EQ(moduleNode->object, nullptr);
    EXPECT_TRUE(moduleNode->children.empty());
}

TEST_F(MaidClientTest, ACommandRefusedAtOnceIsNotWaitedFor) {
    ASSERT_TRUE(OpenModule());
    // This module never completes what it refused: a wait for it would run to its limit.
    sim->noCompletionOnFailure = 1;
    // Taken after the module was opened, so that only polls made for the refused command can
    // change it.
    const int polls = sim->commandCalls[maid::kAsync];
    uint32_t value = 0;
    EXPECT_FALSE(
        client.GetCap(moduleNode->object.get(), maid::kCapDataTypes, maid::kUnsignedPtr, &value));
    EXPECT_EQ(sim->commandCalls[maid::kAsync], polls);
    EXPECT_EQ(sleeper.sleeps, 0);
    EXPECT_FALSE(client.Unresponsive());
}

TEST_F(MaidClientTest, ACommandThatNeverCompletesEndsAtItsLimitAndTheModuleIsAskedNothingMore) {
    ASSERT_TRUE(OpenModule());
    sim->stalledCommand = maid::kEnumChildren;
    EXPECT_EQ(client.CallAndWait(moduleNode->object.get(), maid::kEnumChildren, 0, maid::kNull,
                                 nullptr, 250),
              kMaidNoAnswer);
    // The fake sleeper adds up the requested time, so the whole limit of 250 is used up without a
    // real wait.
    EXPECT_EQ(sleeper.total, 250);
    EXPECT_TRUE(client.Unresponsive());

    // Summed over all commands, so that a call of whatever kind would show up in the second sum.
    int calls = 0;
    for (const int count : sim->commandCalls) calls += count;
    uint32_t id = 0;
    EXPECT_FALSE(client.FirstChildId(*moduleNode, id));
    EXPECT_EQ(client.Call(moduleNode->object.get(), maid::kAsync, 0, maid::kNull, nullptr),
              kMaidNoAnswer);
    int callsAfter = 0;
    for (const int count : sim->commandCalls) callsAfter += count;
    EXPECT_EQ(callsAfter, calls);
    // Later calls fail at once: the total is still 250, with no new wait added.
    EXPECT_EQ(sleeper.total, 250);
}

struct LoadCase {
    const char* name;
    const char* library;  // null: no file at all
    const char* message;  // after the path in quotation marks when it starts with a space
};

class MaidLoadTest : public MaidClientTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(MaidLoadTest, AModuleThatCannotBeUsedIsReported) {
    // Not the file the fixture copied, so the path is empty unless the case puts a library there.
    const std::string path = home.File("nikon/Other.md3");
    if (GetParam().library != nullptr) std::filesystem::copy_file(GetParam().library, path);
    EXPECT_EQ(client.LoadMaidModule(path), nullptr);
    EXPECT_FALSE(client.Loaded());
    const std::string message = GetParam().message;
    // " cannot be opened.\n" becomes the quoted path followed by that text, while "MAIDEntryPoint
    // cannot be found.\n" is expected as it stands.
    const std::string expected = message[0] == ' ' ? "\"" + path + "\"" + message : message;
    EXPECT_EQ(PlainTexts(), std::vector<std::string>{expected});
}

INSTANTIATE_TEST_SUITE_P(Loader, MaidLoadTest,
                         ::testing::Values(LoadCase{"Missing", nullptr, " cannot be opened.\n"},
                                           LoadCase{"NotALibrary", VEXTRONA_NIKON_NOT_A_LIBRARY,
                                                    " cannot be opened.\n"},
                                           LoadCase{"NoEntryPoint", VEXTRONA_NIKON_SIM_NO_ENTRY,
                                                    "MAIDEntryPoint cannot be found.\n"}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace

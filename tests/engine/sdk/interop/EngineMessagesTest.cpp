/*
 * Sends named text messages to a game object and checks when, on which thread and to which
 * components they are delivered. Send queues a message and the next frame hands it to the
 * receivers on the object of that name. Bridge looks the method up in a table while Logger notes
 * what it hears and declines it, so together they show both the handled and the unhandled path.
 * Failures are read back from the Debug log.
 */
#include "engine/sdk/interop/EngineMessages.h"
#include "engine/async/MainThread.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using namespace engine::sdk;

namespace {

class Bridge : public Behaviour, public MessageReceiver {
public:
    bool ReceiveMessage(const std::string& method, const std::string& payload) override {
        // The table is built on the first call and shared by the Bridge instances; it holds member
        // pointers, so Dispatch needs *this to know whom to call. A name outside the table, such
        // as NotifyPaid, counts as not handled.
        static const MessageTable<Bridge> table{{"NotifyLoaded", &Bridge::NotifyLoaded},
                                                {"NotifyFailed", &Bridge::NotifyFailed}};
        return table.Dispatch(*this, method, payload);
    }
    void NotifyLoaded(const std::string& payload) {
        received.push_back("loaded:" + payload);
        // Once false, the flag stays false, so a single delivery on another thread is enough to
        // fail the check at the end.
        onMainThread = onMainThread && MainThread::IsMainThread();
    }
    void NotifyFailed(const std::string&) { throw std::runtime_error("bad payload"); }

    std::vector<std::string> received;
    bool onMainThread = true;
};

// A second receiver on the same object that hears everything and handles nothing.
class Logger : public Behaviour, public MessageReceiver {
public:
    bool ReceiveMessage(const std::string& method, const std::string& payload) override {
        heard.push_back(method + ":" + payload);
        return false;
    }
    std::vector<std::string> heard;
};

} // namespace

class EngineMessagesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = GameObject::Create("AdBridge");
        bridge = go->AddComponent<Bridge>();
        logger = go->AddComponent<Logger>();
    }
    Bridge* bridge = nullptr;
    Logger* logger = nullptr;
};

TEST_F(EngineMessagesTest, MessagesFromAnyThreadArriveOnTheMainThreadInTheNextFrameInOrder) {
    // The thread is joined before the first check, so both sends have returned by then and the
    // empty list shows that sending does not deliver.
    std::thread([] {
        EngineMessages::Send("AdBridge", "NotifyLoaded", "a|0.5");
        EngineMessages::Send("AdBridge", "NotifyLoaded", "b");
    }).join();
    EXPECT_TRUE(bridge->received.empty());
    Frames(1);
    EXPECT_EQ(bridge->received, (std::vector<std::string>{"loaded:a|0.5", "loaded:b"}));
    EXPECT_TRUE(bridge->onMainThread);
    EXPECT_EQ(logger->heard, (std::vector<std::string>{"NotifyLoaded:a|0.5", "NotifyLoaded:b"}));
    // Logger returned false for both messages, yet nothing is logged: one receiver that handles a
    // message is enough.
    EXPECT_TRUE(Debug::Entries().empty());
}

TEST_F(EngineMessagesTest, AThrowingReceiverIsLoggedAndTheOthersStillHearTheMessage) {
    EngineMessages::Send("AdBridge", "NotifyFailed", "x");
    Frames(1);
    EXPECT_EQ(logger->heard, std::vector<std::string>{"NotifyFailed:x"});
    EXPECT_EQ(Debug::Count(LogLevel::Error,
                           "Exception in message NotifyFailed to 'AdBridge' (Bridge): bad payload"),
              1);
    EXPECT_EQ(Debug::Entries().size(), 1u); // the thrower had the method: no "no receiver" warning
}

TEST_F(EngineMessagesTest, UndeliverableMessagesAreDroppedWithAWarning) {
    // Logger hears this one but returns false and Bridge has no such method, so the object is
    // found and the message still ends as having no receiver.
    EngineMessages::Send("AdBridge", "NotifyPaid", "1");
    EngineMessages::Send("Nobody", "NotifyLoaded", "2");
    Frames(1);
    bridge->GetGameObject()->SetActive(false);
    EngineMessages::Send("AdBridge", "NotifyLoaded", "3");
    Frames(1);
    EXPECT_TRUE(bridge->received.empty());
    EXPECT_EQ(Debug::Count(LogLevel::Warning, "Message NotifyPaid for 'AdBridge' has no receiver."), 1);
    EXPECT_EQ(Debug::Count(LogLevel::Warning,
                           "Message NotifyLoaded for 'Nobody' dropped: no active object of that name."),
              1);
    EXPECT_EQ(Debug::Count(LogLevel::Warning,
                           "Message NotifyLoaded for 'AdBridge' dropped: no active object of that name."),
              1);
}

// The logger: report lines, the pending queue and its batching, the upload through the HTTP
// client (off while no report address is configured), and entries from other threads.

#include <thread>

#include "RuntimeFixture.h"
#include "framework/log/LogCapture.h"
#include "framework/setting/SettingComponent.h"
#include "game/runtime/DeviceInfo.h"
#include "game/runtime/LoggerHelper.h"
#include "packages/http/FakeHttpClient.h"

using Korvane::Logger;

namespace {

// Checks the logger's report queue from the text of a line up to its upload. A logged error
// becomes a pending line, and every fifth CheckReportError may move the waiting lines into one
// POST through the fake client. The client's answer arrives only when the world steps, so a test
// decides how long a batch stays in flight. Upload needs both a client and an address, which
// TurnUploadOn sets. Queue and upload state go with the current world, so a test that makes a
// second world sees them change.
class LoggerTest : public KorvaneTest::RuntimeTest {
protected:
    void TurnUploadOn() {
        http = std::make_shared<pkg::FakeHttpClient>(world->MainThread());
        Logger::SetWebClient(http);
        Logger::SetReportErrorUrl("https://reports.example.test/error");
    }
    // Does not step the world, so checks can pile up while the answer to a batch is still
    // outstanding.
    static void Checks(int n) {
        for (int i = 0; i < n; ++i) Logger::CheckReportError();
    }
    // Shared with the logger, so a test can still read the requests and change the result after
    // handing the client over.
    std::shared_ptr<pkg::FakeHttpClient> http;
};

TEST_F(LoggerTest, AReportLineCarriesTheLabelsAndTheMessage) {
    Logger::clientVerstion = "1.2.3";
    Logger::loginUid = "u7";
    Logger::platName = "Linux";
    Logger::LogError("money {0} of {1}", 5, "ten");
    // Without arguments the text is not formatted, and its braces stay as they are.
    Logger::LogError("kept {0} as is");
    // An empty error is dropped: three calls, but only two pending lines.
    Logger::AddError("");
    ASSERT_EQ(Logger::PendingErrors().size(), 2u);
    const std::string device = Korvane::DeviceInfo::Model() + "/" + Korvane::DeviceInfo::UniqueId();
    EXPECT_EQ(Logger::PendingErrors()[0],
              "clientversion:1.2.3 uid: u7 device:" + device +
                  " ip: platname:Linux platChannel:outnet scenename:Launch debug_build_ver:korvane-dev \n money 5 of ten ");
    EXPECT_NE(Logger::PendingErrors()[1].find("\n kept {0} as is "), std::string::npos);
    // The labels are emptied by hand so that the values set here do not show up in later lines.
    Logger::clientVerstion.clear();
    Logger::loginUid.clear();
    Logger::platName.clear();

    Logger::Assert(true, "fine");
    // Only the false condition leaves a report. Its message is formatted like any other error and
    // put behind the assert heading.
    Logger::Assert(false, "bad {0}", 3);
    EXPECT_EQ(Reports("Assert failed! Message:\nbad 3"), 1u);
    Logger::LogStackTrace("where");
    EXPECT_EQ(Reports("where\r\n"), 1u);
    EXPECT_TRUE(Logger::useMemory().ends_with(" mb"));
}

TEST_F(LoggerTest, ErrorsAndMisuseAreErrorLinesOfTheFrameworkLog) {
    fw::LogCapture capture;
    Logger::LogError("money {0} of {1}", 5, "ten");
    Korvane::DataCenter::Instance().Broadcast("Nobody");  // no listeners: not a misuse
    // With a listener that takes one int, the broadcast without arguments below becomes a misuse.
    ASSERT_TRUE(Korvane::DataCenter::Instance().AddListener("Count", eng::Delegate<void(int32_t)>([](int32_t) {})));
    Korvane::DataCenter::Instance().Broadcast("Count");
    EXPECT_TRUE(capture.Contains(fw::LogLevel::Error, "money 5 of ten"));
    EXPECT_TRUE(capture.Contains(fw::LogLevel::Error, "DataCenter.Broadcast \"Count\": args error! 0 argument(s) given"));
    // One line from LogError and one from the wrong argument count; the broadcast to Nobody adds
    // none.
    EXPECT_EQ(capture.Count(fw::LogLevel::Error), 2u);
    EXPECT_EQ(Logger::PendingErrors().size(), 2u);
}

TEST_F(LoggerTest, EachWorldKeepsItsOwnReportQueue) {
    TurnUploadOn();
    Logger::LogError("first run");
    {
        eng::World second;  // the newest world is current
        // The new world starts with an empty queue and no upload, although the first world has a
        // waiting line and a client.
        EXPECT_TRUE(Logger::PendingErrors().empty());
        EXPECT_FALSE(Logger::IsUploadOn());
        Logger::LogError("second run");
        EXPECT_EQ(Reports("second run"), 1u);
    }
    // No world: the line is still written, no run keeps it.
    fw::LogCapture capture;
    Logger::LogError("between runs");
    EXPECT_TRUE(capture.Contains(fw::LogLevel::Error, "between runs"));
    EXPECT_TRUE(Logger::PendingErrors().empty());
    Logger::CheckReportError();

    // The first world does not become current again by itself when the second one ends. After this
    // call its queue and its upload settings are back as they were.
    world->MakeCurrent();
    EXPECT_TRUE(Logger::IsUploadOn());
    ASSERT_EQ(Logger::PendingErrors().size(), 1u);
    EXPECT_EQ(Reports("first run"), 1u);
}

TEST_F(LoggerTest, EveryFifthCheckTakesOneBatchAndOnlyOneIsInFlight) {
    TurnUploadOn();
    Logger::LogError("first");
    Logger::LogError("second");
    Checks(4);
    EXPECT_TRUE(http->Requests().empty());
    Checks(1);
    ASSERT_EQ(http->Requests().size(), 1u);
    const auto& sent = http->Requests()[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.url, "https://reports.example.test/error");
    const std::string& a = sent.body;
    // Both lines travel in one body in the order they were logged, each closed by a bar and a line
    // break.
    EXPECT_NE(a.find("\n first  | \n"), std::string::npos) << a;
    EXPECT_TRUE(a.ends_with("\n second  | \n")) << a;
    // Lines leave the queue when the batch is sent, not when it succeeds.
    EXPECT_TRUE(Logger::PendingErrors().empty());
    EXPECT_FALSE(Logger::CanTakeError());

    // Lines arriving while the batch is in flight wait for the next multiple of 5 after it lands.
    Logger::LogError("third");
    // Checks 6 to 10 of this test: the tenth would be due, but the first batch is still out. After
    // the step, checks 11 to 14 send nothing and the fifteenth sends "third".
    Checks(5);
    EXPECT_EQ(http->Requests().size(), 1u);
    Step();  // the completion arrives through the main-thread queue
    EXPECT_TRUE(Logger::CanTakeError());
    Checks(4);
    EXPECT_EQ(http->Requests().size(), 1u);
    Checks(1);
    ASSERT_EQ(http->Requests().size(), 2u);
    EXPECT_NE(http->Requests()[1].body.find("third"), std::string::npos);
}

TEST_F(LoggerTest, NothingIsSentWhileNoAddressIsConfigured) {
    fw::SettingComponent* settings = eng::GameObject::Create("Settings")->AddComponent<fw::SettingComponent>();
    EXPECT_FALSE(Logger::ConfigureUpload(*settings, world->MainThread()));
    EXPECT_FALSE(Logger::IsUploadOn());

    http = std::make_shared<pkg::FakeHttpClient>(world->MainThread());
    Logger::SetWebClient(http);  // a client alone is not enough
    for (std::size_t i = 0; i < Logger::MaxPendingLines + 10; ++i) Logger::LogError("line {0}", i);
    // Twenty checks pass four multiples of five. With no address none of them may take a batch, or
    // the lines would be lost.
    Checks(20);
    EXPECT_TRUE(http->Requests().empty());
    EXPECT_TRUE(Logger::CanTakeError());
    ASSERT_EQ(Logger::PendingErrors().size(), Logger::MaxPendingLines);  // bounded, oldest dropped
    EXPECT_NE(Logger::PendingErrors().front().find("line 10 "), std::string::npos);
    EXPECT_EQ(Logger::DroppedLines(), 10u);

    // Configured later, the waiting lines go out in the next batch.
    Logger::SetReportErrorUrl("https://reports.example.test/error");
    Checks(5);
    EXPECT_EQ(http->Requests().size(), 1u);
}

TEST_F(LoggerTest, AFailedUploadPutsItsLinesBack) {
    TurnUploadOn();
    http->SetResult(false, "HTTP 500");
    Logger::LogError("lost?");
    Checks(5);
    ASSERT_EQ(http->Requests().size(), 1u);
    EXPECT_TRUE(Logger::PendingErrors().empty());
    // The failure arrives with this step; only then are the lines back in the queue and the next
    // batch allowed.
    Step();
    EXPECT_TRUE(Logger::CanTakeError());
    EXPECT_EQ(Reports("lost?"), 1u);
    http->SetResult(true);
    Checks(5);
    ASSERT_EQ(http->Requests().size(), 2u);
    EXPECT_NE(http->Requests()[1].body.find("lost?"), std::string::npos);
}

TEST_F(LoggerTest, TheHelperCarriesOtherThreadsEntriesAndChecksEverySecond) {
    TurnUploadOn();
    // Called just to create the helper on the main thread before the worker starts; its work is
    // done when the world steps.
    Korvane::LoggerHelper::Instance();
    std::thread worker([] {
        for (int i = 0; i < 50; ++i) Logger::LogErrorToMainThread("worker {0}", i);
        Logger::LogToMainThread("just information");
    });
    // After the join all 50 entries have been handed over, so the counts below do not depend on
    // thread timing.
    worker.join();
    EXPECT_TRUE(Logger::PendingErrors().empty());  // nothing before the main thread drains
    Step();
    // The errors become report lines; the plain information does not.
    EXPECT_EQ(Reports("worker "), 50u);
    EXPECT_EQ(Reports("just information"), 0u);

    // Five report checks, one a second.
    world->Step(1.f);
    // With the step above this makes four one-second checks, one short of a batch. The fifth
    // sends.
    for (int i = 0; i < 3; ++i) world->Step(1.f);
    EXPECT_TRUE(http->Requests().empty());
    world->Step(1.f);
    EXPECT_EQ(http->Requests().size(), 1u);
}

}  // namespace

// Polling iFood's order events against the local stand-in: acknowledgement only after saving,
// redelivery after a failed save or a lost acknowledgement, repeated and late events, and events
// that arrive before their order.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>

#include "ifood/fake_ifood_api.h"
#include "ifood/ifood_test_client.h"
#include "marketplace/ifood/event_poller.h"
#include "marketplace/ifood/polling_loop.h"

namespace zumbra::marketplace::ifood {
namespace {

using nlohmann::json;
using testing::FakeIfoodApi;
using testing::IfoodTestClient;

// What the service's store would keep: events by id and the orders they brought, with a save
// that can be made to fail.
class RecordingSink : public EventSink {
 public:
  // The poller asks these to spot duplicates. An event or order counts as known once a save has
  // gone through, or when a test seeds it directly.
  bool knows_event(const std::string& event_id) override { return event_ids.contains(event_id); }
  bool knows_order(const std::string& order_id) override { return orders.contains(order_id); }
  void save(const std::vector<ReceivedEvent>& events) override {
    // A failing save throws before touching any field, so a failed batch leaves nothing recorded.
    if (failing_saves > 0) {
      --failing_saves;
      throw std::runtime_error("disk full");
    }
    for (const auto& received : events) {
      event_ids.insert(received.event.id);
      saved.push_back(received.event.id);
      // Only events that brought order details store them; later events of a known order carry
      // none.
      if (received.order) orders[received.event.order_id] = *received.order;
    }
  }

  int failing_saves = 0;
  std::set<std::string> event_ids;
  std::vector<std::string> saved;  // in the order they were saved
  std::map<std::string, json> orders;
};

// Builds an event in the shape the polling answer lists; fullCode repeats code and metadata is
// empty.
json event(const std::string& id, const std::string& code, const std::string& order_id,
           const std::string& merchant_id, const std::string& created_at) {
  return {{"id", id},
          {"code", code},
          {"fullCode", code},
          {"orderId", order_id},
          {"merchantId", merchant_id},
          {"createdAt", created_at},
          {"salesChannel", "IFOOD"},
          {"metadata", json::object()}};
}

class IfoodPollingTest : public ::testing::Test {
 protected:
  // Two orders are ready on the fake, o1 under m1 and o2 under m2, so their events can be saved
  // with details.
  void SetUp() override {
    fake.add_order(json::parse(R"({"id":"o1","displayId":"1001","merchant":{"id":"m1"}})"));
    fake.add_order(json::parse(R"({"id":"o2","displayId":"2002","merchant":{"id":"m2"}})"));
  }

  PollReport poll(const std::vector<std::string>& merchants = {"m1"}) {
    // A new poller is made on every call. Anything that carries over between polls lives only in
    // the sink and the fake.
    EventPoller poller(test.api(), sink);
    return poller.poll_once(merchants);
  }

  FakeIfoodApi fake;
  IfoodTestClient test{fake};
  RecordingSink sink;
};

TEST_F(IfoodPollingTest, AsksOnlyForTheLinkedMerchantsAndAcknowledgesWhatWasSaved) {
  fake.push_event(event("e1", "PLC", "o1", "m1", "2026-12-16T12:00:00.000Z"));
  fake.push_event(event("e2", "PLC", "o2", "m2", "2026-12-16T12:00:01.000Z"));
  const PollReport report = poll({"m1"});
  EXPECT_EQ(report.received, 1u);
  EXPECT_EQ(report.saved, 1u);
  EXPECT_EQ(report.acknowledged, 1u);
  // e2 belongs to m2, which was not asked for, so only e1 comes back.
  EXPECT_EQ(sink.saved, std::vector<std::string>{"e1"});
  EXPECT_EQ(sink.orders.at("o1")["displayId"], "1001");
  EXPECT_EQ(fake.acknowledged(), std::vector<std::string>{"e1"});
  const auto requests = fake.requests();
  const auto polling = std::find_if(requests.begin(), requests.end(), [](const auto& r) {
    return r.target.find("events:polling") != std::string::npos;
  });
  ASSERT_NE(polling, requests.end());
  // The polled merchants travel in their own field of the recorded request; here that is only m1.
  EXPECT_EQ(polling->polling_merchants, "m1");

  EXPECT_EQ(poll({"m1"}).received, 0u);  // acknowledged events do not come again
}

TEST_F(IfoodPollingTest, AFailedSaveIsNotAcknowledgedAndTheEventsComeAgain) {
  fake.push_event(event("e1", "PLC", "o1", "m1", "2026-12-16T12:00:00Z"));
  fake.push_event(event("e2", "CFM", "o1", "m1", "2026-12-16T12:00:30Z"));
  sink.failing_saves = 1;
  const PollReport failed = poll();
  EXPECT_TRUE(failed.save_failed);
  EXPECT_EQ(failed.acknowledged, 0u);
  EXPECT_TRUE(fake.acknowledged().empty());
  // When the save fails, no acknowledgement request is sent at all, so both events stay pending on
  // the fake.
  EXPECT_EQ(fake.count("/events/acknowledgment"), 0u);

  const PollReport retried = poll();
  // The second poll receives both events again and saves them in one batch, in creation order.
  EXPECT_EQ(retried.saved, 2u);
  EXPECT_EQ(sink.saved, (std::vector<std::string>{"e1", "e2"}));
  EXPECT_EQ(fake.acknowledged(), (std::vector<std::string>{"e1", "e2"}));
}

TEST_F(IfoodPollingTest, ALostAcknowledgementRedeliversAndTheEventsAreNotSavedTwice) {
  fake.push_event(event("e1", "PLC", "o1", "m1", "2026-12-16T12:00:00Z"));
  // Saved, then the acknowledgement never reaches iFood (as after a crash in between).
  fake.fail_next("/events/acknowledgment", 500, 4);
  const PollReport first = poll();
  EXPECT_EQ(first.saved, 1u);
  EXPECT_TRUE(first.acknowledgment_failed);
  EXPECT_TRUE(fake.acknowledged().empty());

  const PollReport second = poll();
  EXPECT_EQ(second.received, 1u);
  // e1 is delivered again. The sink already knows its id, so it counts as a duplicate and is not
  // saved, but this time it is acknowledged.
  EXPECT_EQ(second.duplicates, 1u);
  EXPECT_EQ(second.saved, 0u);
  EXPECT_EQ(sink.saved, std::vector<std::string>{"e1"});
  EXPECT_EQ(fake.acknowledged(), std::vector<std::string>{"e1"});
}

TEST_F(IfoodPollingTest, ARepeatedEventIsSavedOnce) {
  fake.push_event(event("e1", "PLC", "o1", "m1", "2026-12-16T12:00:00Z"));
  fake.push_event(event("e1", "PLC", "o1", "m1", "2026-12-16T12:00:00Z"));
  const PollReport report = poll();
  // Both copies arrive in one answer. The second is dropped within the batch, and e1 is
  // acknowledged once.
  EXPECT_EQ(report.received, 2u);
  EXPECT_EQ(report.saved, 1u);
  EXPECT_EQ(sink.saved, std::vector<std::string>{"e1"});
  EXPECT_EQ(fake.acknowledged(), std::vector<std::string>{"e1"});
}

TEST_F(IfoodPollingTest, EventsDeliveredOutOfOrderAreSavedOldestFirst) {
  fake.push_event(event("e3", "CON", "o1", "m1", "2026-12-16T12:40:00Z"));
  fake.push_event(event("e1", "PLC", "o1", "m1", "2026-12-16T12:00:00Z"));
  // Pushed as e3, e1, e2, with timestamps in both Z and -00:00 forms; the save order follows
  // createdAt.
  fake.push_event(event("e2", "CFM", "o1", "m1", "2026-12-16T12:01:00-00:00"));
  poll();
  EXPECT_EQ(sink.saved, (std::vector<std::string>{"e1", "e2", "e3"}));
  // The order's details are fetched once for the batch.
  EXPECT_EQ(fake.count("/order/v1.0/orders/o1"), 1u);
}

TEST_F(IfoodPollingTest, AnEventBeforeItsOrderWaitsUnacknowledgedUntilTheOrderExists) {
  // Passing false leaves o3's details not ready, so its events cannot yet be saved with an order.
  fake.add_order(json::parse(R"({"id":"o3","displayId":"3003"})"), false);
  fake.push_event(event("e1", "PLC", "o3", "m1", "2026-12-16T12:00:00Z"));
  fake.push_event(event("e2", "CFM", "o3", "m1", "2026-12-16T12:00:10Z"));
  fake.push_event(event("e3", "PLC", "o1", "m1", "2026-12-16T12:00:20Z"));
  const PollReport early = poll();
  // e1 and e2 wait for o3. e3, whose order o1 is ready, goes through and is acknowledged alone.
  EXPECT_EQ(early.held_back, 2u);
  EXPECT_EQ(sink.saved, std::vector<std::string>{"e3"});
  EXPECT_EQ(fake.acknowledged(), std::vector<std::string>{"e3"});

  fake.release_order("o3");
  const PollReport later = poll();
  EXPECT_EQ(later.saved, 2u);
  // After the release, the held events are saved and acknowledged after e3, and they bring o3's
  // details.
  EXPECT_EQ(sink.saved, (std::vector<std::string>{"e3", "e1", "e2"}));
  EXPECT_EQ(sink.orders.at("o3")["displayId"], "3003");
  EXPECT_EQ(fake.acknowledged(), (std::vector<std::string>{"e3", "e1", "e2"}));
}

TEST_F(IfoodPollingTest, EventsOfAKnownOrderNeedNoDetails) {
  // Seeding o1 in the sink makes the order known, so the poller skips the details request.
  sink.orders["o1"] = json::object();
  fake.push_event(event("e9", "CFM", "o1", "m1", "2026-12-16T12:00:00Z"));
  poll();
  EXPECT_EQ(sink.saved, std::vector<std::string>{"e9"});
  EXPECT_EQ(fake.count("/order/v1.0/orders/o1"), 0u);
}

TEST_F(IfoodPollingTest, APollingFailureSavesAndAcknowledgesNothing) {
  fake.push_event(event("e1", "PLC", "o1", "m1", "2026-12-16T12:00:00Z"));
  // Ten faults outlast the retries, so poll_once throws before any save or acknowledgement.
  fake.fail_next("events:polling", 503, 10);
  EXPECT_THROW(poll(), IfoodError);
  EXPECT_TRUE(sink.saved.empty());
  EXPECT_TRUE(fake.acknowledged().empty());
}

TEST_F(IfoodPollingTest, ManyMerchantsArePolledInGroupsIFoodAccepts) {
  std::vector<std::string> merchants;
  merchants.reserve(501);
  // 501 merchant ids, m0 to m500; e2 belongs to the last one.
  for (int i = 0; i < 501; ++i) merchants.push_back("m" + std::to_string(i));
  fake.push_event(event("e1", "PLC", "o1", "m1", "2026-12-16T12:00:00Z"));
  fake.push_event(event("e2", "PLC", "o2", "m500", "2026-12-16T12:00:00Z"));
  fake.add_order(json::parse(R"({"id":"o2","displayId":"2002"})"));
  const PollReport report = poll(merchants);
  EXPECT_EQ(report.saved, 2u);
  // Two polling requests for 501 ids means each group holds between 251 and 500 ids.
  EXPECT_EQ(fake.count("events:polling"), 2u);
}

}  // namespace
}  // namespace zumbra::marketplace::ifood

namespace zumbra::marketplace::ifood {
namespace {

TEST(IfoodPollingPlan, WaitsTheIntervalAndBacksOffWhileFailing) {
  const PollingPlan plan;  // 30 s, up to 5 min while failing
  Failure down;
  down.code = "IFOOD_UNAVAILABLE";
  Failure limited;
  limited.code = "IFOOD_RATE_LIMITED";
  limited.retry_after_seconds = 90;
  Failure briefly_limited = limited;
  briefly_limited.retry_after_seconds = 5;
  struct Case {
    const char* name;
    std::optional<Failure> failure;
    int failures_in_a_row;
    std::chrono::milliseconds wait;
  };
  // From the second failure on, each failure doubles the 30 s interval: 30, 60, 120, capped at 300
  // s by the twelfth. A Retry-After of 90 s wins over 30 s, while 5 s falls back to the interval,
  // so the wait is the longer of the two.
  const std::vector<Case> cases = {
      {"went through", std::nullopt, 0, std::chrono::seconds(30)},
      {"first failure", down, 1, std::chrono::seconds(30)},
      {"second failure", down, 2, std::chrono::seconds(60)},
      {"third failure", down, 3, std::chrono::seconds(120)},
      {"many failures", down, 12, std::chrono::seconds(300)},
      {"Retry-After longer than the interval", limited, 1, std::chrono::seconds(90)},
      {"Retry-After shorter than the interval", briefly_limited, 1, std::chrono::seconds(30)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(next_poll_delay(c.failure, c.failures_in_a_row, plan), c.wait) << c.name;
  }
}

// Waits (up to a generous limit) until the fake has acknowledged `count` events.
bool acknowledged_at_least(const FakeIfoodApi& fake, std::size_t count) {
  // Checks every 10 ms. Returning false after 20 s lets the caller's ASSERT stop the test instead
  // of hanging.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    if (fake.acknowledged().size() >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST_F(IfoodPollingTest, TheLoopPollsTheCurrentMerchantsUntilStopped) {
  // The loop reads linked and reports through its callback while this thread changes linked, so
  // both sides take this lock.
  std::mutex mutex;
  std::vector<std::string> linked = {"m1"};
  int failed_passes = 0;
  fake.push_event(event("e1", "PLC", "o1", "m1", "2026-12-16T12:00:00Z"));
  // Four faults are expected to use up one whole pass; the next pass receives e1.
  fake.fail_next("events:polling", 503, 4);  // the first pass fails after its retries
  {
    PollingPlan plan;
    // A 20 ms interval keeps the passes quick in the test.
    plan.interval = std::chrono::milliseconds(20);
    PollingLoop loop(
        test.api(), sink,
        [&] {
          // Returns a copy made under the lock, so each pass sees the list as it was when asked.
          const std::lock_guard lock(mutex);
          return linked;
        },
        plan,
        [&](const PollReport*, const Failure* failure) {
          const std::lock_guard lock(mutex);
          if (failure != nullptr) ++failed_passes;
        });
    ASSERT_TRUE(acknowledged_at_least(fake, 1));
    {
      const std::lock_guard lock(mutex);
      // m2 is added after e1 is acknowledged. e2 of m2 can only be acknowledged if a later pass
      // asks for the new list.
      linked.push_back("m2");
    }
    fake.push_event(event("e2", "PLC", "o2", "m2", "2026-12-16T12:01:00Z"));
    ASSERT_TRUE(acknowledged_at_least(fake, 2));
  }
  EXPECT_EQ(failed_passes, 1);
  EXPECT_EQ(sink.saved, (std::vector<std::string>{"e1", "e2"}));
}

}  // namespace
}  // namespace zumbra::marketplace::ifood

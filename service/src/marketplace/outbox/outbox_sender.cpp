/*
 * Delivers outbox rows to the marketplace link under a lease stored on the row. A sender claims a
 * row with a conditional UPDATE that sets lease_owner and lease_until. deliver then checks that
 * the lease is still its own and calls link_.tell outside any transaction. The outcome (SENT,
 * SKIPPED, FAILED or a new retry time) is written with an UPDATE that again requires state PENDING
 * and its own lease_owner. pass loops claim_due and deliver until nothing is due, while
 * deliver_now claims one row or polls its state until a deadline; clock_ and pause_ supply all
 * times and waits.
 */
#include "marketplace/outbox/outbox_sender.h"

#include "common/log.h"
#include "marketplace/outbox/outbox_rules.h"

namespace zumbra::marketplace::outbox {
namespace {

// row_of reads these columns by index, so their order and row_of must change together.
constexpr std::string_view kRowColumns =
    "SELECT o.id, o.store_id, o.marketplace_order_id, o.external_order_id, o.seq, o.notice,"
    " o.created_at, o.attempts FROM marketplace_outbox o";

// No earlier notice of the same order is still waiting.
constexpr std::string_view kNothingEarlierPending =
    " NOT EXISTS (SELECT 1 FROM marketplace_outbox p"
    " WHERE p.marketplace_order_id = marketplace_outbox.marketplace_order_id"
    " AND p.seq < marketplace_outbox.seq AND p.state = 'PENDING')";

OutboxRow row_of(const storage::Row& row) {
  return {row.text(0),    row.text(1),
          row.text(2),    row.text(3),
          row.integer(4), notice_named(row.text(5)).value_or(Notice::kDispatched),
          row.integer(6), static_cast<int>(row.integer(7))};
}

// While a sender polls a notice another one is delivering.
constexpr std::chrono::milliseconds kWaitStep{100};
// A failure message is kept short in the table.
constexpr std::size_t kLongestKeptMessage = 300;

}  // namespace

OutboxSender::OutboxSender(storage::Database& db, MarketplaceLink& link,
                           realtime::Publisher& publisher, std::string instance_id,
                           std::chrono::milliseconds lease, Clock clock, Pause pause)
    : db_(db),
      link_(link),
      publisher_(publisher),
      instance_id_(std::move(instance_id)),
      lease_ms_(lease.count()),
      clock_(std::move(clock)),
      pause_(std::move(pause)) {}

// The claim succeeds only when exactly one row changed: the row is still pending and due, unleased
// or with an expired lease, and no earlier seq of its order is pending. The lease_until condition
// is what keeps a second sender off a row that is already leased.
bool OutboxSender::claim(const std::string& id, std::int64_t now) {
  return db_.execute(
             "UPDATE marketplace_outbox SET lease_owner = ?, lease_until = ?"
             " WHERE id = ? AND state = 'PENDING' AND next_attempt_at <= ?"
             " AND (lease_until IS NULL OR lease_until < ?) AND" +
                 std::string(kNothingEarlierPending),
             {instance_id_, now + lease_ms_, id, now, now}) == 1;
}

// The query only picks candidates and each one is claimed separately, so a row another sender
// claimed between the two steps is dropped rather than delivered twice.
std::vector<OutboxRow> OutboxSender::claim_due(int limit) {
  const std::int64_t now = clock_();
  // Candidates are taken oldest first by created_at, with id breaking ties.
  const storage::Rows candidates =
      db_.query(std::string(kRowColumns) +
                    " WHERE o.state = 'PENDING' AND o.next_attempt_at <= ?"
                    " AND (o.lease_until IS NULL OR o.lease_until < ?)"
                    " AND NOT EXISTS (SELECT 1 FROM marketplace_outbox p"
                    " WHERE p.marketplace_order_id = o.marketplace_order_id AND p.seq < o.seq"
                    " AND p.state = 'PENDING') ORDER BY o.created_at, o.id LIMIT ?",
                {now, now, static_cast<std::int64_t>(limit)});
  std::vector<OutboxRow> claimed;
  for (const storage::Row& candidate : candidates) {
    OutboxRow row = row_of(candidate);
    if (claim(row.id, now)) claimed.push_back(std::move(row));
  }
  return claimed;
}

DeliveryResult OutboxSender::deliver(const OutboxRow& row) {
  const std::string notice(notice_name(row.notice));
  // A sender that held it too long lost it to another one: it neither tells nor finishes it.
  if (!db_.query_one("SELECT 1 FROM marketplace_outbox WHERE id = ? AND state = 'PENDING'"
                     " AND lease_owner = ? AND lease_until >= ?",
                     {row.id, instance_id_, clock_()})) {
    return {Delivery::kPending, std::nullopt};
  }
  // Age is checked before telling: a notice older than a day ends as FAILED with OUTBOX_EXPIRED
  // and is never sent.
  if (gives_up(row.created_at, clock_())) {
    return finish_failed(row, {422, "OUTBOX_EXPIRED",
                               "O aviso ao iFood não foi entregue em 24 horas.", std::nullopt});
  }
  // A link that cannot carry this notice ends it as SKIPPED, which no longer counts as pending, so
  // later notices of the order can proceed.
  if (!link_.carries(row.notice)) {
    db_.execute(
        "UPDATE marketplace_outbox SET state = 'SKIPPED', finished_at = ?, lease_until = NULL"
        " WHERE id = ? AND state = 'PENDING' AND lease_owner = ?",
        {clock_(), row.id, instance_id_});
    log_event("info", "marketplace_notice_skipped", {{"notice", notice}, {"outboxId", row.id}});
    return {Delivery::kSkipped, std::nullopt};
  }
  // Only IfoodError is caught; any other exception leaves the row PENDING and leased until
  // lease_until passes, after which a sender can claim it again.
  try {
    link_.tell(row.store_id, row.external_order_id, row.notice);
  } catch (const ifood::IfoodError& error) {
    const ifood::Failure& failure = error.failure();
    // A final refusal ends the row. Any other IfoodError releases the lease and schedules the next
    // try: after the 2nd failed attempt with no Retry-After, the row is due 10 s later.
    if (is_final(failure)) return finish_failed(row, failure);
    const int attempts = row.attempts + 1;
    db_.execute(
        "UPDATE marketplace_outbox SET attempts = ?, next_attempt_at = ?, lease_owner = NULL,"
        " lease_until = NULL, last_code = ?, last_message = ?"
        " WHERE id = ? AND state = 'PENDING' AND lease_owner = ?",
        {static_cast<std::int64_t>(attempts),
         clock_() + retry_delay_ms(attempts, failure.retry_after_seconds), failure.code,
         failure.message.substr(0, kLongestKeptMessage), row.id, instance_id_});
    log_event(
        "warn", "marketplace_notice_retry",
        {{"notice", notice}, {"outboxId", row.id}, {"code", failure.code}, {"attempts", attempts}});
    return {Delivery::kPending, failure};
  }
  // attempts also counts this successful attempt, and the lease_owner condition stops a sender
  // whose lease was taken over from finishing the row.
  db_.execute(
      "UPDATE marketplace_outbox SET state = 'SENT', finished_at = ?, attempts = attempts + 1,"
      " lease_until = NULL WHERE id = ? AND state = 'PENDING' AND lease_owner = ?",
      {clock_(), row.id, instance_id_});
  return {Delivery::kSent, std::nullopt};
}

DeliveryResult OutboxSender::finish_failed(const OutboxRow& row, const ifood::Failure& failure) {
  // The FAILED mark and the undo of the ready mark commit together. mine is true only if this
  // sender's UPDATE changed the row.
  const bool mine = db_.transaction([&] {
    const bool finished =
        db_.execute(
            "UPDATE marketplace_outbox SET state = 'FAILED', finished_at = ?,"
            " attempts = attempts + 1, lease_until = NULL, last_code = ?, last_message = ?"
            " WHERE id = ? AND state = 'PENDING' AND lease_owner = ?",
            {clock_(), failure.code, failure.message.substr(0, kLongestKeptMessage), row.id,
             instance_id_}) == 1;
    if (finished && row.notice == Notice::kReadyForPickup) undo_ready(row);
    return finished;
  });
  log_event("warn", "marketplace_notice_failed",
            {{"notice", notice_name(row.notice)}, {"outboxId", row.id}, {"code", failure.code}});
  // The dashboard refresh goes out after commit, and only when this sender finished a ready notice
  // and so may have cleared the mark.
  if (mine && row.notice == Notice::kReadyForPickup) {
    publisher_.publish(row.store_id, realtime::Event::DashboardUpdated);
  }
  return {Delivery::kFailed, failure};
}

// iFood never heard the order was ready: the order shows it as not ready again, so the store can
// tell it once more. Only the mark this notice set is undone.
void OutboxSender::undo_ready(const OutboxRow& row) {
  // Matching ifood_ready_at against the notice's created_at works because mark_ready writes both
  // with the same now; a mark written later at another time is left alone.
  db_.execute(
      "UPDATE orders SET ifood_ready_at = NULL WHERE ifood_ready_at = ? AND id ="
      " (SELECT order_id FROM marketplace_orders WHERE id = ?)",
      {row.created_at, row.marketplace_order_id});
}

int OutboxSender::pass() {
  int tried = 0;
  // The loop runs until claim_due comes back empty, so a notice unblocked by a delivery (a later
  // seq of the same order) is taken in the same pass.
  for (;;) {
    const std::vector<OutboxRow> due = claim_due();
    if (due.empty()) return tried;
    for (const OutboxRow& row : due) {
      // The result is not needed here because retries and failures are already recorded on the
      // row.
      deliver(row);
      ++tried;
    }
  }
}

std::optional<OutboxRow> OutboxSender::read_row(const std::string& id) {
  const auto row = db_.query_one(std::string(kRowColumns) + " WHERE o.id = ?", {id});
  if (!row) return std::nullopt;
  return row_of(*row);
}

DeliveryResult OutboxSender::deliver_now(const std::string& id, std::int64_t deadline_ms) {
  for (;;) {
    const std::int64_t now = clock_();
    if (claim(id, now)) {
      if (const auto row = read_row(id)) return deliver(*row);
    }
    // When the claim fails, or the row could not be read, the row's current state decides the
    // answer.
    const auto state = db_.query_one(
        "SELECT state, lease_until, last_code, last_message FROM marketplace_outbox WHERE id = ?",
        {id});
    // An id with no row answers kFailed with no failure.
    if (!state) return {Delivery::kFailed, std::nullopt};
    const std::string& name = state->text(0);
    if (name == "SENT") return {Delivery::kSent, std::nullopt};
    if (name == "SKIPPED") return {Delivery::kSkipped, std::nullopt};
    if (name == "FAILED") {
      // Another sender heard the refusal; its code and sentence were kept.
      const std::string code = state->optional_text(2).value_or("IFOOD_REJECTED");
      return {Delivery::kFailed,
              ifood::Failure{code == "IFOOD_NOT_FOUND" ? 404 : 422, code,
                             state->optional_text(3).value_or(""), std::nullopt}};
    }
    const auto lease_until = state->optional_integer(1);
    // Only a live lease is worth waiting for; a row held back by an earlier seq or waiting for
    // next_attempt_at has none and answers kPending at once.
    const bool being_delivered = lease_until && *lease_until >= now;
    if (!being_delivered || now >= deadline_ms) return {Delivery::kPending, std::nullopt};
    // The row is polled every 100 ms until the other sender finishes or the deadline passes.
    pause_(kWaitStep);
  }
}

}  // namespace zumbra::marketplace::outbox

/*
 * Holds the ordered list of schema migrations, each with a number, a description and the
 * statements to run. Steps 1 to 9 appear in rising order, and later steps alter tables created by
 * earlier ones, such as adding columns to users, orders, stores and refresh_tokens. The
 * conventions above hold across every step.
 */
#include "storage/migrations.h"

// Conventions for every table: ids are text, money is BIGINT cents, instants
// are BIGINT UTC milliseconds, flags are INTEGER 0/1.
namespace zumbra::storage {

const std::vector<Migration>& all_migrations() {
  // A function-local static, built once on the first call even when threads race, then kept for
  // the program's life. Several rules the code relies on live here as partial unique indexes: one
  // OPEN shift per store (what ShiftRepository::open falls back on), one order per marketplace
  // order, one SENDING or WAITING cancellation request per marketplace order, and one unremoved
  // link per merchant id. CHECK constraints bound every status column to its listed values.
  static const std::vector<Migration> migrations = {
      {1,
       "stores and users",
       {
           "CREATE TABLE stores ("
           " id TEXT PRIMARY KEY,"
           " name TEXT NOT NULL,"
           " latitude DOUBLE PRECISION,"
           " longitude DOUBLE PRECISION,"
           " motoboy_contact TEXT,"
           " ask_daily_rate_on_schedule INTEGER NOT NULL DEFAULT 0,"
           " single_fee_for_grouped_orders INTEGER NOT NULL DEFAULT 0,"
           " default_daily_rate_cents BIGINT,"
           " default_delivery_minutes INTEGER NOT NULL DEFAULT 40"
           "  CHECK (default_delivery_minutes BETWEEN 5 AND 240),"
           " time_zone TEXT NOT NULL DEFAULT 'America/Sao_Paulo',"
           " created_at BIGINT NOT NULL)",

           "CREATE TABLE delivery_ranges ("
           " id TEXT PRIMARY KEY,"
           " store_id TEXT NOT NULL REFERENCES stores (id) ON DELETE CASCADE,"
           " max_meters BIGINT NOT NULL CHECK (max_meters > 0),"
           " price_cents BIGINT NOT NULL CHECK (price_cents >= 0),"
           " UNIQUE (store_id, max_meters))",

           "CREATE TABLE users ("
           " id TEXT PRIMARY KEY,"
           " store_id TEXT NOT NULL REFERENCES stores (id),"
           " name TEXT NOT NULL,"
           " email TEXT NOT NULL,"
           " email_key TEXT NOT NULL UNIQUE,"
           " password_hash TEXT NOT NULL,"
           " role TEXT NOT NULL"
           "  CHECK (role IN ('OWNER', 'CASHIER', 'SUPER_ADMIN', 'MOTOBOY')),"
           " created_at BIGINT NOT NULL)",

           "CREATE INDEX users_by_store ON users (store_id)",

           "CREATE TABLE refresh_tokens ("
           " token_hash TEXT PRIMARY KEY,"
           " user_id TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,"
           " created_at BIGINT NOT NULL,"
           " expires_at BIGINT NOT NULL,"
           " revoked_at BIGINT)",

           "CREATE INDEX refresh_tokens_by_user ON refresh_tokens (user_id)",
       }},
      {2,
       "shifts, couriers on the shift, orders, routes, problems and adjustments",
       {
           "CREATE TABLE courier_profiles ("
           " user_id TEXT PRIMARY KEY REFERENCES users (id) ON DELETE CASCADE,"
           " phone TEXT,"
           " public_id TEXT,"
           " active INTEGER NOT NULL DEFAULT 1)",

           "CREATE TABLE shifts ("
           " id TEXT PRIMARY KEY,"
           " store_id TEXT NOT NULL REFERENCES stores (id),"
           " status TEXT NOT NULL CHECK (status IN ('OPEN', 'CLOSED')),"
           " opened_at BIGINT NOT NULL,"
           " closed_at BIGINT,"
           " report_json TEXT)",

           // One open shift per store, whatever two cashiers click at once.
           "CREATE UNIQUE INDEX shifts_one_open ON shifts (store_id) WHERE status = 'OPEN'",
           "CREATE INDEX shifts_by_store_closed ON shifts (store_id, closed_at)",

           "CREATE TABLE shift_couriers ("
           " shift_id TEXT NOT NULL REFERENCES shifts (id),"
           " motoboy_id TEXT NOT NULL REFERENCES users (id),"
           " daily_rate_cents BIGINT CHECK (daily_rate_cents >= 0),"
           " scheduled_at BIGINT NOT NULL,"
           " PRIMARY KEY (shift_id, motoboy_id))",

           "CREATE TABLE orders ("
           " id TEXT PRIMARY KEY,"
           " store_id TEXT NOT NULL REFERENCES stores (id),"
           " shift_id TEXT REFERENCES shifts (id),"
           " display_id TEXT,"
           " source TEXT NOT NULL CHECK (source IN ('IFOOD', 'MANUAL')),"
           " status TEXT NOT NULL"
           "  CHECK (status IN ('PENDING', 'ASSIGNED', 'DISPATCHED', 'DELIVERED', 'CANCELLED')),"
           " fulfillment TEXT NOT NULL DEFAULT 'OWN_DELIVERY',"
           " street_name TEXT NOT NULL DEFAULT '',"
           " street_number TEXT NOT NULL DEFAULT '',"
           " complement TEXT,"
           " neighborhood TEXT NOT NULL DEFAULT '',"
           " postal_code TEXT,"
           " reference TEXT,"
           " latitude DOUBLE PRECISION,"
           " longitude DOUBLE PRECISION,"
           " coordinate_source TEXT,"
           " distance_meters BIGINT,"
           " customer_name TEXT,"
           " customer_phone TEXT,"
           " amount_to_collect_cents BIGINT,"
           " payment_method TEXT,"
           " change_for_cents BIGINT,"
           " has_drink INTEGER NOT NULL DEFAULT 0,"
           " priority_flag INTEGER NOT NULL DEFAULT 0,"
           " group_id TEXT,"
           " created_at BIGINT NOT NULL,"
           " order_placed_at BIGINT,"
           " delivery_due_at BIGINT,"
           " scheduled_delivery_at BIGINT,"
           " ifood_confirmed_at BIGINT,"
           " ifood_ready_at BIGINT,"
           " ifood_concluded_at BIGINT,"
           " dispatched_by_gestor INTEGER NOT NULL DEFAULT 0,"
           " delivery_marked_by_ifood INTEGER NOT NULL DEFAULT 0,"
           " cancellation_requested_at BIGINT,"
           " cancelled_at BIGINT,"
           " cancel_dismissed_at BIGINT,"
           " cancelled_from_motoboy_id TEXT,"
           " cancel_fee_decided INTEGER NOT NULL DEFAULT 0,"
           " cancel_pay_fee INTEGER NOT NULL DEFAULT 1,"
           " delivered_at BIGINT,"
           " delivered_by_motoboy_id TEXT,"
           " requires_code INTEGER NOT NULL DEFAULT 0,"
           " delivery_code TEXT,"
           " delivery_code_verified_at BIGINT,"
           " delivery_photo_file TEXT,"
           " delivery_photo_at BIGINT,"
           " delivery_photo_taken_at BIGINT,"
           " returned_from_problem_id TEXT,"
           " collected_at BIGINT,"
           " delivery_fee_cents BIGINT CHECK (delivery_fee_cents >= 0),"
           " fee_waived INTEGER NOT NULL DEFAULT 0,"
           " fee_set_manually_at BIGINT,"
           " external_order_id TEXT,"
           " ifood_store_name TEXT)",

           "CREATE INDEX orders_by_shift ON orders (shift_id)",
           "CREATE INDEX orders_by_store ON orders (store_id)",
           "CREATE INDEX orders_by_group ON orders (group_id)",

           "CREATE TABLE routes ("
           " id TEXT PRIMARY KEY,"
           " store_id TEXT NOT NULL REFERENCES stores (id),"
           " shift_id TEXT NOT NULL REFERENCES shifts (id),"
           " motoboy_id TEXT REFERENCES users (id),"
           " status TEXT NOT NULL"
           "  CHECK (status IN ('PENDING', 'ASSIGNED', 'DISPATCHED', 'COMPLETED', 'CANCELLED')),"
           " created_at BIGINT NOT NULL,"
           " dispatched_at BIGINT,"
           " completed_at BIGINT,"
           " cancelled_at BIGINT)",

           "CREATE INDEX routes_by_shift ON routes (shift_id)",

           "CREATE TABLE route_orders ("
           " route_id TEXT NOT NULL REFERENCES routes (id),"
           " order_id TEXT NOT NULL REFERENCES orders (id),"
           " position INTEGER,"
           " PRIMARY KEY (route_id, order_id))",

           "CREATE INDEX route_orders_by_order ON route_orders (order_id)",

           "CREATE TABLE delivery_problems ("
           " id TEXT PRIMARY KEY,"
           " store_id TEXT NOT NULL REFERENCES stores (id),"
           " shift_id TEXT NOT NULL REFERENCES shifts (id),"
           " route_id TEXT NOT NULL REFERENCES routes (id),"
           " motoboy_id TEXT NOT NULL REFERENCES users (id),"
           " reason TEXT NOT NULL,"
           " note TEXT,"
           " photo_file TEXT,"
           " status TEXT NOT NULL CHECK (status IN ('OPEN', 'RETURNED')),"
           " reported_at BIGINT NOT NULL,"
           " return_available_at BIGINT NOT NULL,"
           " returned_at BIGINT,"
           " fee_cents BIGINT,"
           " pay_fee INTEGER NOT NULL DEFAULT 1)",

           "CREATE INDEX delivery_problems_by_shift ON delivery_problems (shift_id)",

           "CREATE TABLE delivery_problem_orders ("
           " problem_id TEXT NOT NULL REFERENCES delivery_problems (id),"
           " order_id TEXT NOT NULL REFERENCES orders (id),"
           " PRIMARY KEY (problem_id, order_id))",

           "CREATE TABLE courier_adjustments ("
           " id TEXT PRIMARY KEY,"
           " shift_id TEXT NOT NULL REFERENCES shifts (id),"
           " motoboy_id TEXT NOT NULL REFERENCES users (id),"
           " amount_cents BIGINT NOT NULL,"
           " note TEXT NOT NULL,"
           " created_at BIGINT NOT NULL)",

           "CREATE INDEX courier_adjustments_by_shift ON courier_adjustments (shift_id)",
       }},
      {3,
       "one-time codes mailed to users, e-mail confirmation, reports from the UI",
       {
           "CREATE TABLE one_time_codes ("
           " id TEXT PRIMARY KEY,"
           " user_id TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,"
           " purpose TEXT NOT NULL,"
           " code_hash TEXT NOT NULL,"
           " created_at BIGINT NOT NULL,"
           " expires_at BIGINT NOT NULL,"
           " attempts INTEGER NOT NULL DEFAULT 0,"
           " used_at BIGINT)",

           "CREATE INDEX one_time_codes_by_user ON one_time_codes (user_id, purpose, created_at)",

           "ALTER TABLE users ADD COLUMN email_verified_at BIGINT",

           "CREATE TABLE client_reports ("
           " id TEXT PRIMARY KEY,"
           " kind TEXT NOT NULL,"
           " user_id TEXT,"
           " store_id TEXT,"
           " body TEXT NOT NULL,"
           " created_at BIGINT NOT NULL)",
       }},
      {4,
       "orders received from the marketplace, held orders and disputes",
       {
           // Every order the marketplace sent, whether it went straight into a shift or was held
           // outside one; the day's iFood summary reads what became of each from here.
           "CREATE TABLE marketplace_orders ("
           " id TEXT PRIMARY KEY,"
           " store_id TEXT NOT NULL REFERENCES stores (id),"
           " external_order_id TEXT NOT NULL,"
           " merchant_id TEXT,"
           " merchant_name TEXT,"
           " display_id TEXT,"
           " fulfillment TEXT NOT NULL DEFAULT 'OWN_DELIVERY'"
           "  CHECK (fulfillment IN ('OWN_DELIVERY', 'PICKUP', 'IFOOD_DELIVERY')),"
           " street_name TEXT NOT NULL DEFAULT '',"
           " street_number TEXT NOT NULL DEFAULT '',"
           " complement TEXT,"
           " neighborhood TEXT NOT NULL DEFAULT '',"
           " postal_code TEXT,"
           " reference TEXT,"
           " latitude DOUBLE PRECISION,"
           " longitude DOUBLE PRECISION,"
           " customer_name TEXT,"
           " customer_phone TEXT,"
           " amount_to_collect_cents BIGINT,"
           " payment_method TEXT,"
           " change_for_cents BIGINT,"
           " has_drink INTEGER NOT NULL DEFAULT 0,"
           " delivery_code TEXT,"
           " is_test INTEGER NOT NULL DEFAULT 0,"
           " created_at BIGINT NOT NULL,"
           " received_at BIGINT NOT NULL,"
           " delivery_due_at BIGINT,"
           " scheduled_delivery_at BIGINT,"
           " release_at BIGINT,"
           " ifood_confirmed_at BIGINT,"
           " cancellation_requested_at BIGINT,"
           " held_reason TEXT CHECK (held_reason IN ('NO_SHIFT', 'SCHEDULED')),"
           " state TEXT NOT NULL"
           "  CHECK (state IN ('HELD', 'IN_SHIFT', 'DISCARDED', 'EXPIRED', 'CANCELLED',"
           "  'CONCLUDED')),"
           " state_changed_at BIGINT NOT NULL,"
           " order_id TEXT REFERENCES orders (id),"
           " UNIQUE (store_id, external_order_id))",

           "CREATE INDEX marketplace_orders_by_state ON marketplace_orders (state, release_at)",
           "CREATE INDEX marketplace_orders_by_day ON marketplace_orders (store_id, received_at)",
           "CREATE INDEX marketplace_orders_by_order ON marketplace_orders (order_id)",

           // A marketplace order enters a shift once, whichever instance releases it.
           "CREATE UNIQUE INDEX orders_one_per_marketplace_order ON orders"
           " (store_id, external_order_id) WHERE external_order_id IS NOT NULL",

           "CREATE TABLE marketplace_disputes ("
           " id TEXT PRIMARY KEY,"
           " store_id TEXT NOT NULL REFERENCES stores (id),"
           " marketplace_order_id TEXT NOT NULL REFERENCES marketplace_orders (id),"
           " opened_at BIGINT NOT NULL,"
           " expires_at BIGINT,"
           " closed_at BIGINT)",

           "CREATE INDEX marketplace_disputes_open ON marketplace_disputes (store_id, closed_at)",
       }},
      {5,
       "account activation and removal, courier public ids, data-use terms acceptances",
       {
           "ALTER TABLE users ADD COLUMN active INTEGER NOT NULL DEFAULT 1",
           // A removed account keeps its row for the history that names it.
           "ALTER TABLE users ADD COLUMN removed_at BIGINT",

           "CREATE UNIQUE INDEX courier_profiles_public_id ON courier_profiles (public_id)",

           "CREATE TABLE data_terms_acceptances ("
           " id TEXT PRIMARY KEY,"
           " store_id TEXT NOT NULL REFERENCES stores (id),"
           " version TEXT NOT NULL,"
           " accepted_at BIGINT NOT NULL,"
           " accepted_by TEXT NOT NULL REFERENCES users (id))",

           "CREATE INDEX data_terms_acceptances_by_store"
           " ON data_terms_acceptances (store_id, accepted_at)",
       }},
      {6,
       "sign-in ids carried by access tokens",
       {
           // Given on first renewal to sign-ins made before this column existed.
           "ALTER TABLE refresh_tokens ADD COLUMN session_id TEXT",
           "CREATE UNIQUE INDEX refresh_tokens_by_session ON refresh_tokens (session_id)",
       }},
      {7,
       "returning customers found by phone",
       {
           "ALTER TABLE stores ADD COLUMN remember_customers INTEGER NOT NULL DEFAULT 1",
           // The phone's digits, and its last eight: numbers typed with or without area or
           // country code share those, so the index finds them all.
           "ALTER TABLE orders ADD COLUMN customer_phone_digits TEXT",
           "ALTER TABLE orders ADD COLUMN customer_phone_tail TEXT",
           // Earlier orders, written the usual ways ("(12) 99123-4567", "+55 12 3632.1000"); a
           // text that is more than a number, or too short to be one, stays unkeyed.
           "UPDATE orders SET customer_phone_digits = REPLACE(REPLACE(REPLACE(REPLACE(REPLACE("
           "REPLACE(REPLACE(customer_phone, ' ', ''), '(', ''), ')', ''), '-', ''), '.', ''),"
           " '+', ''), '/', '')"
           " WHERE source = 'MANUAL' AND customer_phone IS NOT NULL",
           "UPDATE orders SET customer_phone_digits = NULL"
           " WHERE customer_phone_digits IS NOT NULL"
           " AND (LENGTH(customer_phone_digits) < 8"
           " OR TRIM(customer_phone_digits, '0123456789') <> '')",
           "UPDATE orders SET customer_phone_tail ="
           " SUBSTR(customer_phone_digits, LENGTH(customer_phone_digits) - 7)"
           " WHERE LENGTH(customer_phone_digits) >= 8",
           "CREATE INDEX orders_by_customer_phone"
           " ON orders (store_id, customer_phone_tail, created_at) WHERE source = 'MANUAL'",
       }},
      {8,
       "who entered each courier adjustment",
       {
           // Adjustments entered before this step keep no author.
           "ALTER TABLE courier_adjustments ADD COLUMN created_by TEXT REFERENCES users (id)",
       }},
      {9,
       "iFood links, events, outbox, cancellation requests",
       {
           // The store's iFood stores. A store may have several; an iFood store belongs to one
           // store at a time.
           "CREATE TABLE ifood_merchant_links ("
           " id TEXT PRIMARY KEY,"
           " store_id TEXT NOT NULL REFERENCES stores (id),"
           " merchant_id TEXT NOT NULL,"
           " name TEXT NOT NULL,"
           " ifood_name TEXT,"
           " linked_at BIGINT NOT NULL,"
           " removed_at BIGINT)",
           "CREATE UNIQUE INDEX ifood_merchant_links_one_store ON ifood_merchant_links"
           " (merchant_id) WHERE removed_at IS NULL",
           "CREATE INDEX ifood_merchant_links_by_store ON ifood_merchant_links"
           " (store_id, removed_at)",

           // Every polled event, kept so a redelivered one is recognised and a late one does not
           // move its order back.
           "CREATE TABLE ifood_events ("
           " event_id TEXT PRIMARY KEY,"
           " merchant_id TEXT NOT NULL,"
           " external_order_id TEXT NOT NULL,"
           " store_id TEXT REFERENCES stores (id),"  // null: no store links that iFood store
           " code TEXT NOT NULL,"
           " full_code TEXT NOT NULL,"
           " created_at BIGINT,"  // null: iFood's time could not be read
           " received_at BIGINT NOT NULL,"
           " outcome TEXT NOT NULL CHECK (outcome IN ('APPLIED', 'STALE', 'IGNORED', 'UNLINKED')),"
           " metadata TEXT)",  // the event's metadata as JSON; never order details
           "CREATE INDEX ifood_events_by_order ON ifood_events (external_order_id, created_at)",
           "CREATE INDEX ifood_events_by_age ON ifood_events (received_at)",

           // The newest iFood event time applied to the order.
           "ALTER TABLE marketplace_orders ADD COLUMN last_event_at BIGINT",

           // Cancellation requests sent to iFood and what became of them.
           "CREATE TABLE marketplace_cancellation_requests ("
           " id TEXT PRIMARY KEY,"
           " store_id TEXT NOT NULL REFERENCES stores (id),"
           " marketplace_order_id TEXT NOT NULL REFERENCES marketplace_orders (id),"
           " cancellation_code TEXT NOT NULL,"
           " note TEXT,"
           " requested_at BIGINT NOT NULL,"
           " requested_by TEXT REFERENCES users (id),"
           " state TEXT NOT NULL CHECK (state IN ('SENDING', 'WAITING', 'ACCEPTED', 'DENIED')),"
           " decided_at BIGINT)",
           "CREATE UNIQUE INDEX marketplace_cancellation_requests_one_open"
           " ON marketplace_cancellation_requests (marketplace_order_id)"
           " WHERE state IN ('SENDING', 'WAITING')",

           // What the marketplace must hear, written with the change it reports.
           "CREATE TABLE marketplace_outbox ("
           " id TEXT PRIMARY KEY,"
           " store_id TEXT NOT NULL REFERENCES stores (id),"
           " marketplace_order_id TEXT NOT NULL REFERENCES marketplace_orders (id),"
           " external_order_id TEXT NOT NULL,"
           " seq INTEGER NOT NULL,"  // 1, 2, ... per marketplace order
           " notice TEXT NOT NULL"
           "  CHECK (notice IN ('READY_FOR_PICKUP', 'DISPATCHED', 'DELIVERED')),"
           " state TEXT NOT NULL CHECK (state IN ('PENDING', 'SENT', 'SKIPPED', 'FAILED')),"
           " created_at BIGINT NOT NULL,"
           " attempts INTEGER NOT NULL DEFAULT 0,"
           " next_attempt_at BIGINT NOT NULL,"
           " lease_owner TEXT,"
           " lease_until BIGINT,"
           " finished_at BIGINT,"
           " last_code TEXT,"
           " last_message TEXT,"
           " UNIQUE (marketplace_order_id, seq))",
           "CREATE INDEX marketplace_outbox_due ON marketplace_outbox (state, next_attempt_at)",

           // The sandbox's order details: its stand-in for iFood's order answer.
           "CREATE TABLE sandbox_order_details ("
           " store_id TEXT NOT NULL REFERENCES stores (id),"
           " external_order_id TEXT NOT NULL,"
           " details TEXT NOT NULL,"  // JSON without the customer
           " customer TEXT,"          // JSON {documentNumber, documentType}; erased at 24 h
           " created_at BIGINT NOT NULL,"
           " PRIMARY KEY (store_id, external_order_id))",

           // Work that one instance at a time should do.
           "CREATE TABLE service_leases ("
           " name TEXT PRIMARY KEY,"
           " holder TEXT,"
           " lease_until BIGINT NOT NULL)",
           "INSERT INTO service_leases (name, holder, lease_until) VALUES ('ifood-polling', NULL, "
           "0)",

           // Finds the customer data still to erase without reading every order.
           "CREATE INDEX orders_ifood_customer_data ON orders (created_at)"
           " WHERE source = 'IFOOD' AND (customer_name IS NOT NULL OR customer_phone IS NOT NULL)",
           "CREATE INDEX marketplace_orders_customer_data ON marketplace_orders (created_at)"
           " WHERE customer_name IS NOT NULL OR customer_phone IS NOT NULL",
       }},
  };
  // Step 7 rewrites earlier manual orders' phones. It strips spaces, brackets, dashes, dots, plus
  // signs and slashes, then clears results shorter than eight or holding anything but digits, and
  // keeps the last eight as the tail. "(12) 99123-4567" becomes "12991234567", 11 characters, and
  // SUBSTR from 11 − 7 = 4 gives "91234567". "+55 12 3632.1000" becomes "551236321000", whose tail
  // from position 5 is "36321000". Step 9 seeds the one service_leases row and numbers each
  // marketplace order's outbox entries uniquely by seq.
  return migrations;
}

}  // namespace zumbra::storage

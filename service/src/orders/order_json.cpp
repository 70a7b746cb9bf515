/*
 * Turns order rows into the JSON Order record, driven by one table of fields. Each field names its
 * JSON key, the SQL columns it reads and how to write them. The same table builds the SELECT
 * column list, so column positions and writers stay in step with the query. Fields are read in
 * table order but written sorted by key, using offsets computed once in fields_by_key. Lists are
 * written straight to text, while order_to_json writes the same text and parses it back into a
 * tree.
 */
#include "orders/order_json.h"

#include <algorithm>
#include <array>

#include "money/cents.h"
#include "records/iso_time.h"

namespace zumbra::orders {
namespace {

// How a field's columns turn into a JSON value; width gives how many columns each kind consumes.
enum class Kind {
  kText,  // text, never null
  kTextOrNull,
  kNumberOrNull,  // a decimal column (coordinates)
  kMoney,         // cents, written as reais or null
  kFlag,          // 0/1
  kInstant,       // epoch ms, written as ISO text or null
  kPresence,      // true when the column holds anything (a photo's file name is not answered)
  kReturnedFrom,  // the problem the order came back from: four columns, an object or null
};

// columns is pasted into the SELECT as written, so for a kind that reads several columns it must
// list exactly as many comma-separated columns as width returns.
struct Field {
  std::string_view key;
  std::string_view columns;
  Kind kind;
};

std::size_t width(Kind kind) {
  return kind == Kind::kReturnedFrom ? 4 : 1;
}

// Every field of the Order record in SELECT order; the answer lists them sorted by key.
constexpr std::array kFields{
    Field{"id", "o.id", Kind::kText},
    Field{"displayId", "o.display_id", Kind::kTextOrNull},
    Field{"source", "o.source", Kind::kText},
    Field{"status", "o.status", Kind::kText},
    Field{"fulfillment", "o.fulfillment", Kind::kText},
    Field{"streetName", "o.street_name", Kind::kText},
    Field{"streetNumber", "o.street_number", Kind::kText},
    Field{"complement", "o.complement", Kind::kTextOrNull},
    Field{"neighborhood", "o.neighborhood", Kind::kText},
    Field{"postalCode", "o.postal_code", Kind::kTextOrNull},
    Field{"reference", "o.reference", Kind::kTextOrNull},
    Field{"latitude", "o.latitude", Kind::kNumberOrNull},
    Field{"longitude", "o.longitude", Kind::kNumberOrNull},
    Field{"coordinateSource", "o.coordinate_source", Kind::kTextOrNull},
    Field{"customerName", "o.customer_name", Kind::kTextOrNull},
    Field{"customerPhone", "o.customer_phone", Kind::kTextOrNull},
    Field{"amountToCollect", "o.amount_to_collect_cents", Kind::kMoney},
    Field{"paymentMethod", "o.payment_method", Kind::kTextOrNull},
    Field{"changeFor", "o.change_for_cents", Kind::kMoney},
    Field{"hasDrink", "o.has_drink", Kind::kFlag},
    Field{"priorityFlag", "o.priority_flag", Kind::kFlag},
    Field{"groupId", "o.group_id", Kind::kTextOrNull},
    Field{"createdAt", "o.created_at", Kind::kInstant},
    Field{"orderPlacedAt", "o.order_placed_at", Kind::kInstant},
    Field{"deliveryDueAt", "o.delivery_due_at", Kind::kInstant},
    Field{"scheduledDeliveryAt", "o.scheduled_delivery_at", Kind::kInstant},
    Field{"ifoodConfirmedAt", "o.ifood_confirmed_at", Kind::kInstant},
    Field{"ifoodReadyAt", "o.ifood_ready_at", Kind::kInstant},
    Field{"ifoodConcludedAt", "o.ifood_concluded_at", Kind::kInstant},
    Field{"dispatchedByGestor", "o.dispatched_by_gestor", Kind::kFlag},
    Field{"deliveryMarkedByIfood", "o.delivery_marked_by_ifood", Kind::kFlag},
    Field{"cancellationRequestedAt", "o.cancellation_requested_at", Kind::kInstant},
    Field{"cancelDismissedAt", "o.cancel_dismissed_at", Kind::kInstant},
    Field{"cancelledFromMotoboyId", "o.cancelled_from_motoboy_id", Kind::kTextOrNull},
    Field{"deliveredAt", "o.delivered_at", Kind::kInstant},
    Field{"requiresCode", "o.requires_code", Kind::kFlag},
    Field{"deliveryCodeVerifiedAt", "o.delivery_code_verified_at", Kind::kInstant},
    Field{"hasDeliveryPhoto", "o.delivery_photo_file", Kind::kPresence},
    Field{"deliveryPhotoAt", "o.delivery_photo_at", Kind::kInstant},
    Field{"deliveryPhotoTakenAt", "o.delivery_photo_taken_at", Kind::kInstant},
    Field{"collectedAt", "o.collected_at", Kind::kInstant},
    Field{"deliveryFee", "o.delivery_fee_cents", Kind::kMoney},
    Field{"feeWaived", "o.fee_waived", Kind::kFlag},
    Field{"feeSetManuallyAt", "o.fee_set_manually_at", Kind::kInstant},
    Field{"externalOrderId", "o.external_order_id", Kind::kTextOrNull},
    Field{"ifoodStoreName", "o.ifood_store_name", Kind::kTextOrNull},
    Field{"returnedFrom", "p.id, p.reason, pu.name, p.photo_file", Kind::kReturnedFrom},
};

// Worked number: returnedFrom follows 46 fields that each read one column, so its columns start at
// offset 46 and run through 49.
struct Placed {
  const Field* field;
  std::size_t column;  // from the first column of the order
};

// The fields in the order the answer writes them, each with where its columns start.
const std::array<Placed, kFields.size()>& fields_by_key() {
  // Built once on first use: offsets are summed in table order before the sort, so sorting by key
  // reorders the entries without changing where each one reads.
  static const auto placed = [] {
    std::array<Placed, kFields.size()> out{};
    std::size_t column = 0;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
      out[i] = {&kFields[i], column};
      column += width(kFields[i].kind);
    }
    std::sort(out.begin(), out.end(),
              [](const Placed& a, const Placed& b) { return a.field->key < b.field->key; });
    return out;
  }();
  return placed;
}

void write_money(records::JsonWriter& out, const std::optional<std::int64_t>& cents) {
  if (cents) {
    out.number(money::reais_number(*cents));
  } else {
    out.null();
  }
}

// at holds p.id, the problem id, and the three columns after it hold the reason, the courier's
// name and the photo file. A null p.id means no problem row joined, so the whole value is null. A
// missing name becomes Motoboy and a missing reason becomes OTHER; keys are written in
// alphabetical order.
void write_returned_from(records::JsonWriter& out, const storage::Row& row, std::size_t at) {
  if (row.is_null(at)) {
    out.null();
    return;
  }
  out.begin_object();
  out.key("hasPhoto");
  out.boolean(!row.is_null(at + 3));
  out.key("motoboyName");
  out.string(row.is_null(at + 2) ? std::string_view("Motoboy") : row.text(at + 2));
  out.key("problemId");
  out.string(row.text(at));
  out.key("reason");
  out.string(row.is_null(at + 1) ? std::string_view("OTHER") : row.text(at + 1));
  out.end_object();
}

void write_field(records::JsonWriter& out, const storage::Row& row, const Field& field,
                 std::size_t at) {
  switch (field.kind) {
    case Kind::kText:
      out.string(row.text(at));
      return;
    case Kind::kTextOrNull:
      if (row.is_null(at)) {
        out.null();
      } else {
        out.string(row.text(at));
      }
      return;
    case Kind::kNumberOrNull:
      out.number_or_null(row.optional_real(at));
      return;
    // Money columns hold cents and are written as reais through money::reais_number, or as null
    // when empty.
    case Kind::kMoney:
      write_money(out, row.optional_integer(at));
      return;
    case Kind::kFlag:
      out.boolean(row.boolean(at));
      return;
    // Instants are epoch milliseconds handed to records::write_instant.
    case Kind::kInstant:
      records::write_instant(out, row.optional_integer(at));
      return;
    case Kind::kPresence:
      out.boolean(!row.is_null(at));
      return;
    case Kind::kReturnedFrom:
      write_returned_from(out, row, at);
      return;
  }
}

}  // namespace

// Joins the table's column texts with commas once; the trailing space lets order_joins, which
// begins with FROM and no space, follow directly.
std::string_view order_columns() {
  static const std::string columns = [] {
    std::string out;
    for (const Field& field : kFields) {
      if (!out.empty()) out += ", ";
      out += field.columns;
    }
    return out + " ";
  }();
  return columns;
}

// The left joins keep orders with no returned_from_problem_id and leave the four returnedFrom
// columns null; the trailing space lets callers append WHERE.
std::string_view order_joins() {
  return "FROM orders o"
         " LEFT JOIN delivery_problems p ON p.id = o.returned_from_problem_id"
         " LEFT JOIN users pu ON pu.id = p.motoboy_id ";
}

const std::string& order_select() {
  static const std::string select =
      "SELECT " + std::string(order_columns()) + std::string(order_joins());
  return select;
}

// first_column lets a query place other columns before the order's; each field reads at
// first_column plus its offset.
void write_order(records::JsonWriter& out, const storage::Row& row, std::size_t first_column) {
  out.begin_object();
  for (const Placed& placed : fields_by_key()) {
    out.key(placed.field->key);
    write_field(out, row, *placed.field, first_column + placed.column);
  }
  out.end_object();
}

std::string orders_json_text(const storage::Rows& rows) {
  std::string text;
  // Reserves two bytes for the brackets plus kOrderTextSize per row: 10 rows reserve 12802 bytes.
  text.reserve(2 + rows.size() * kOrderTextSize);
  records::JsonWriter out(text);
  out.begin_array();
  for (const auto& row : rows) write_order(out, row);
  out.end_array();
  return text;
}

// Writes the same text as write_order and parses it back, so tree answers and list answers carry
// identical records.
nlohmann::json order_to_json(const storage::Row& row, std::size_t first_column) {
  std::string text;
  records::JsonWriter out(text);
  write_order(out, row, first_column);
  return nlohmann::json::parse(text);
}

}  // namespace zumbra::orders

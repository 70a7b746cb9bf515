#pragma once

#include <cstdint>
#include <string_view>

#include "storage/rows.h"

namespace zumbra::storage {

enum class TransactionKind {
  kWrite,  // changes data; transactions that write take turns
  kRead,   // reads one consistent snapshot of committed data
};

// One session with the database, used by one thread at a time (the pool lends it out). Each
// prepares a statement the first time it runs it and keeps it for the next time.
class Connection {
 public:
  virtual ~Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs one statement; `changes` receives the number of rows it changed when given.
  virtual Rows run(std::string_view sql, const SqlParams& params, std::int64_t* changes) = 0;
  virtual void begin(TransactionKind kind) = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;
  // Frees every prepared statement: the schema they were prepared against has changed.
  virtual void forget_statements() = 0;

 protected:
  Connection() = default;
};

}  // namespace zumbra::storage

#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "storage/connection.h"

namespace zumbra::storage {

// The connections of one database: one for writes, lent to one thread at a time, so writes take
// turns as they always have; and up to `readers` for reads, opened when first needed, so reads
// run side by side and never wait behind a write.
class ConnectionPool {
 public:
  using Opener = std::function<std::unique_ptr<Connection>()>;

  // Opens the write connection now: a database that cannot be reached stops the start.
  ConnectionPool(const Opener& open_writer, Opener open_reader, std::size_t readers);
  ConnectionPool(const ConnectionPool&) = delete;
  ConnectionPool& operator=(const ConnectionPool&) = delete;

  struct Slot {
    std::unique_ptr<Connection> connection;
    std::uint64_t schema_generation = 0;  // the schema its statements were prepared against
    bool writes = false;
  };

  // A connection lent to the caller until the lease ends.
  class Lease {
   public:
    Lease(ConnectionPool& pool, Slot& slot) : pool_(&pool), slot_(&slot) {}
    Lease(Lease&& other) noexcept : pool_(other.pool_), slot_(other.slot_) {
      other.slot_ = nullptr;
    }
    Lease& operator=(Lease&&) = delete;
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() {
      if (slot_ != nullptr) pool_->give_back(*slot_);
    }
    Connection& connection() const { return *slot_->connection; }

   private:
    ConnectionPool* pool_;
    Slot* slot_;
  };

  // Waits until the write connection is free.
  Lease writer();
  // Waits until a read connection is free, opening one while there are fewer than the limit.
  Lease reader();

  // A migration ran: every connection prepares its statements afresh before its next use.
  void schema_changed() { ++schema_generation_; }

 private:
  void give_back(Slot& slot);
  Lease lend(Slot& slot);

  Opener open_reader_;
  std::size_t max_readers_;
  std::atomic<std::uint64_t> schema_generation_{0};

  std::mutex mutex_;
  std::condition_variable writer_returned_;
  std::condition_variable reader_returned_;
  Slot writer_;
  bool writer_lent_ = false;
  std::vector<std::unique_ptr<Slot>> readers_;  // every read connection opened so far
  std::vector<Slot*> idle_readers_;             // the most recently returned last
  std::size_t readers_opening_ = 0;
};

}  // namespace zumbra::storage

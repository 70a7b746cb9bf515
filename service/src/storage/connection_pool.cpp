/*
 * Lends one write slot and a growing set of read slots, under one mutex with a condition variable
 * for each kind. A Lease's destructor calls give_back, which wakes one waiter of that kind. lend
 * makes a slot forget its prepared statements when the schema generation has moved since the slot
 * last prepared.
 */
#include "storage/connection_pool.h"

namespace zumbra::storage {

ConnectionPool::ConnectionPool(const Opener& open_writer, Opener open_reader, std::size_t readers)
    : open_reader_(std::move(open_reader)), max_readers_(readers) {
  writer_.connection = open_writer();
  writer_.writes = true;
}

ConnectionPool::Lease ConnectionPool::writer() {
  {
    std::unique_lock lock(mutex_);
    // The mutex is released before lend, so the waiting covers only who holds the writer.
    writer_returned_.wait(lock, [&] { return !writer_lent_; });
    writer_lent_ = true;
  }
  return lend(writer_);
}

ConnectionPool::Lease ConnectionPool::reader() {
  std::unique_lock lock(mutex_);
  reader_returned_.wait(lock, [&] {
    // readers_opening_ counts connections still being opened, so parallel callers cannot go past
    // the limit. With a limit of 2, one reader open and one opening, a third caller waits.
    return !idle_readers_.empty() || readers_.size() + readers_opening_ < max_readers_;
  });
  if (!idle_readers_.empty()) {
    // The most recently returned reader is reused first.
    Slot* slot = idle_readers_.back();
    idle_readers_.pop_back();
    lock.unlock();
    return lend(*slot);
  }
  // Opening takes a while (a network round trip for PostgreSQL): others go on meanwhile.
  ++readers_opening_;
  lock.unlock();
  auto slot = std::make_unique<Slot>();
  slot->schema_generation = schema_generation_;
  try {
    slot->connection = open_reader_();
  } catch (...) {
    lock.lock();
    --readers_opening_;
    lock.unlock();
    // A failed open frees its reserved place and wakes one waiter, which may try again; the error
    // still reaches this caller.
    reader_returned_.notify_one();
    throw;
  }
  lock.lock();
  --readers_opening_;
  readers_.push_back(std::move(slot));
  Slot& opened = *readers_.back();
  lock.unlock();
  return lend(opened);
}

ConnectionPool::Lease ConnectionPool::lend(Slot& slot) {
  Lease lease(*this, slot);
  const std::uint64_t generation = schema_generation_;
  // A slot prepared under an older generation drops its statements before use, so they are
  // prepared again against the migrated schema.
  if (slot.schema_generation != generation) {
    slot.connection->forget_statements();
    slot.schema_generation = generation;
  }
  return lease;
}

void ConnectionPool::give_back(Slot& slot) {
  if (slot.writes) {
    {
      std::lock_guard lock(mutex_);
      writer_lent_ = false;
    }
    writer_returned_.notify_one();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    idle_readers_.push_back(&slot);
  }
  reader_returned_.notify_one();
}

}  // namespace zumbra::storage

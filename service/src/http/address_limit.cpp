/*
 * Counts open connections per client address under one mutex. take hands out a slot whose
 * destruction gives the count back, and an address's entry is erased once its count drops to zero.
 */
#include "http/address_limit.h"

namespace zumbra::http {

AddressSlot::AddressSlot(AddressLimit& limit, std::string address)
    : limit_(&limit), address_(std::move(address)) {}

AddressSlot::AddressSlot(AddressSlot&& other) noexcept
    : limit_(other.limit_), address_(std::move(other.address_)) {
  // A moved-from slot gives nothing back, so each count taken is returned exactly once.
  other.limit_ = nullptr;
}

AddressSlot::~AddressSlot() {
  if (limit_ != nullptr) limit_->give_back(address_);
}

std::optional<AddressSlot> AddressLimit::take(const std::string& address) {
  const std::lock_guard lock(mutex_);
  // operator[] starts an address seen for the first time at zero.
  std::size_t& count = open_[address];
  if (count >= max_) return std::nullopt;
  ++count;
  return AddressSlot(*this, address);
}

std::size_t AddressLimit::open_from(const std::string& address) {
  const std::lock_guard lock(mutex_);
  const auto it = open_.find(address);
  return it == open_.end() ? 0 : it->second;
}

void AddressLimit::give_back(const std::string& address) {
  const std::lock_guard lock(mutex_);
  const auto it = open_.find(address);
  // An address with no entry has nothing to give back.
  if (it == open_.end()) return;
  if (--it->second == 0) open_.erase(it);
}

}  // namespace zumbra::http

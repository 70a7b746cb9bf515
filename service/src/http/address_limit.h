#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace zumbra::http {

class AddressLimit;

// One open connection counted against its address; given back when destroyed.
class AddressSlot {
 public:
  AddressSlot(AddressLimit& limit, std::string address);
  ~AddressSlot();
  AddressSlot(AddressSlot&& other) noexcept;
  AddressSlot(const AddressSlot&) = delete;
  AddressSlot& operator=(const AddressSlot&) = delete;
  AddressSlot& operator=(AddressSlot&&) = delete;

 private:
  AddressLimit* limit_;
  std::string address_;
};

// At most `max_per_address` connections open from one address at a time, so
// one client cannot take every descriptor the service has.
class AddressLimit {
 public:
  explicit AddressLimit(std::size_t max_per_address) : max_(max_per_address) {}

  // Nothing when the address already holds its share.
  std::optional<AddressSlot> take(const std::string& address);
  std::size_t open_from(const std::string& address);

 private:
  friend class AddressSlot;
  void give_back(const std::string& address);

  const std::size_t max_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::size_t> open_;
};

}  // namespace zumbra::http

#pragma once

#include <cstdint>
#include <string>

namespace zumbra::mail {

// "20261215T131500123Z-<id>": outbox files sort by when they were written.
std::string message_file_stem(std::int64_t epoch_ms, const std::string& id);

// RFC 5322 date of an instant, always in UTC ("Tue, 15 Dec 2026 13:15:00 +0000").
std::string rfc5322_date(std::int64_t epoch_ms);

}  // namespace zumbra::mail

#pragma once

#include <memory>

#include "bridge/command_registry.h"
#include "bridge/permission_set.h"
#include "platform/message_bridge.h"

namespace zumbra::bridge {

// Checks each request from a page against the permission set and runs the
// granted operation, answering the page that asked.
class Bridge {
 public:
  Bridge(PermissionSet permissions, std::shared_ptr<const CommandRegistry> commands);

  void handle_message(const platform::IncomingMessage& message,
                      const platform::ScriptReply& reply) const;

  const PermissionSet& permissions() const { return permissions_; }

 private:
  PermissionSet permissions_;
  std::shared_ptr<const CommandRegistry> commands_;
};

}  // namespace zumbra::bridge

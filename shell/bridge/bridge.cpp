/*
 * Dispatches one bridge message from a page. The source is checked and the body is parsed into an
 * id and a request. The command is then checked against the window's permissions, looked up in the
 * registry and run with a done callback that settles the page's pending call by id. Every answer
 * is a script passed to reply, and a handler may call done after handle_message has returned.
 */
#include "bridge/bridge.h"

#include <atomic>
#include <exception>
#include <iostream>

#include "bridge/bridge_request.h"
#include "bridge/page_scripts.h"

namespace zumbra::bridge {

Bridge::Bridge(PermissionSet permissions, std::shared_ptr<const CommandRegistry> commands)
    : permissions_(std::move(permissions)), commands_(std::move(commands)) {}

void Bridge::handle_message(const platform::IncomingMessage& message,
                            const platform::ScriptReply& reply) const {
  // Pages that are not the app's own get no answer at all: nothing is
  // evaluated in a document we do not trust.
  if (!source_allowed(permissions_, message.window_label, message.origin)) {
    std::cerr << "zumbra: pedido da ponte recusado: origem " << message.origin << " na janela "
              << message.window_label << "\n";
    return;
  }
  ParsedRequest parsed = parse_request(message.body);
  // Without an id there is no pending call on the page to settle, so the message is dropped
  // silently.
  if (!parsed.id) return;
  const std::uint64_t id = *parsed.id;
  if (!parsed.request) {
    reply(settle_script(id, false, "Pedido inválido enviado ao aplicativo."));
    return;
  }
  const std::string& command = parsed.request->command;
  switch (check_request(permissions_, message.window_label, message.origin, command,
                        parsed.request->args)) {
    case RequestVerdict::kAllowed:
      break;
    // Foreign sources were already turned away above; this case also stays silent, as there.
    case RequestVerdict::kForeignSource:
      return;
    case RequestVerdict::kCommandNotGranted:
      reply(
          settle_script(id, false, "A operação \"" + command + "\" não é permitida nesta janela."));
      return;
    case RequestVerdict::kUrlNotAllowed:
      reply(settle_script(id, false,
                          "Este endereço não pode ser aberto: só são aceitos links http, https, "
                          "mailto, tel e whatsapp."));
      return;
  }
  // A name may be present in both maps; the plain handler then takes precedence in the call below.
  const CommandHandler* handler = commands_->find(command);
  const StreamingHandler* streaming = commands_->find_streaming(command);
  if (handler == nullptr && streaming == nullptr) {
    reply(settle_script(id, false, "A operação \"" + command + "\" não está disponível."));
    return;
  }

  // Guards against a handler that answers twice; the page sees the first.
  auto answered = std::make_shared<std::atomic<bool>>(false);
  // done copies reply and shares the flag by value, so a handler can keep done and answer after
  // this method returns.
  CommandDone done = [id, reply, answered](const CommandOutcome& outcome) {
    if (answered->exchange(true)) return;
    reply(settle_script(id, outcome.ok, outcome.payload));
  };
  // If a handler throws after it has already answered, the flag drops the failure answer sent
  // below.
  try {
    if (handler != nullptr)
      (*handler)(parsed.request->args, done);
    else
      (*streaming)(parsed.request->args, reply, done);
  } catch (const std::exception& error) {
    std::cerr << "zumbra: a operação " << command << " falhou: " << error.what() << "\n";
    done(CommandOutcome::failure("A operação \"" + command + "\" falhou."));
  }
}

}  // namespace zumbra::bridge

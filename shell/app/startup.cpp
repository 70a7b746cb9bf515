#include "app/startup.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "app/asset_scheme_handler.h"
#include "app/fatal.h"
#include "app/identity.h"
#include "app/restart.h"
#include "app/task_pool.h"
#include "app/updater_setup.h"
#include "app/worker_thread.h"
#include "bridge/app_commands.h"
#include "bridge/bridge.h"
#include "bridge/page_behaviours.h"
#include "bridge/page_scripts.h"
#include "bridge/print_commands.h"
#include "bridge/process_commands.h"
#include "bridge/updater_commands.h"
#include "bridge/window_commands.h"
#include "bridge/window_events.h"
#include "platform/host.h"

namespace zumbra::app {
namespace {

constexpr const char* kAppScheme = "app";
// Update work: a check and a download may overlap; more waits in line, and a
// page asking for more than this is told the updater is busy.
constexpr std::size_t kBackgroundThreads = 2;
constexpr std::size_t kBackgroundQueue = 8;

AppContext build_context_or_die(const assets::EmbeddedUi& ui, const BuildFlavour& flavour) {
  AppContext context;
  try {
    WorkerOutcome outcome = run_on_worker_thread(kContextThreadStackBytes,
                                                 [&] { context = build_app_context(ui, flavour); });
    if (outcome == WorkerOutcome::kThreadNotCreated) fail_fatally(kThreadFailureMessage);
  } catch (const std::exception& error) {
    fail_fatally(std::string("application context failed during creation: ") + error.what());
  }
  return context;
}

int run_windows(const AppContext& context, std::shared_ptr<const bridge::CommandRegistry> commands,
                bool automation, TaskPool& tasks, RestartRequest& restart) {
  std::string error;
  std::unique_ptr<platform::Host> host = platform::create_host(
      {
          .app_id = context.app_id,
          .product_name = context.product_name,
          .version = context.version,
          .developer_tools = context.developer_tools,
          .automation = automation,
          .automation_window = context.main_window,
          .trusted_origins = context.permissions.origins,
      },
      error);
  if (!host) {
    // The user's sentence, then the fatal start-up error every other window failure ends with.
    std::cerr << "Não foi possível abrir a janela do Zumbra: " << error << std::endl;
    fail_fatally("error while running application: " + error);
  }

  host->register_scheme(kAppScheme, std::make_shared<AssetSchemeHandler>(context.ui.assets));
  host->accept_downloads();
  const bridge::PermissionSet& permissions = context.permissions;
  // The entry first: the behaviours call through it.
  host->inject_at_document_start(
      {bridge::bridge_entry_script(permissions.window_label, permissions.origins),
       permissions.origins});
  host->inject_at_document_start(
      {bridge::drag_area_script(permissions.origins), permissions.origins});
  host->inject_at_document_start(
      {bridge::link_interception_script(permissions.origins), permissions.origins});
  host->inject_at_document_start(
      {bridge::print_dialog_script(permissions.origins), permissions.origins});

  // Window operations address the window the bridge is granted to.
  auto subscriptions = std::make_shared<bridge::WindowEventSubscriptions>();
  auto all_commands = std::make_shared<bridge::CommandRegistry>(*commands);
  platform::Host* host_ptr = host.get();
  const std::string label = permissions.window_label;
  bridge::add_window_commands(
      *all_commands,
      [host_ptr, label]() -> platform::WindowControls* {
        platform::Window* window = host_ptr->find_window(label);
        return window ? &window->controls() : nullptr;
      },
      subscriptions);
  bridge::add_print_commands(*all_commands, [host_ptr, label]() -> platform::WebView* {
    platform::Window* window = host_ptr->find_window(label);
    return window ? &window->web_view() : nullptr;
  });
  host->on_window_created([subscriptions, label](platform::Window& window) {
    if (window.label() != label) return;
    platform::WebView* page = &window.web_view();
    window.controls().set_event_listener([subscriptions, page](const platform::WindowEvent& event) {
      auto [name, payload] = bridge::describe_window_event(event);
      if (subscriptions->has_listeners(name))
        page->evaluate_script(bridge::emit_script(name, payload));
    });
  });
  auto channel = std::make_shared<bridge::Bridge>(permissions, std::move(all_commands));
  host->set_message_handler(
      bridge::kBridgeChannel,
      [channel](const platform::IncomingMessage& message, platform::ScriptReply reply) {
        channel->handle_message(message, std::move(reply));
      });

  // The page's answer is already on its way: the loop ends after it.
  restart.set_loop_ender(
      [host_ptr] { host_ptr->event_loop().post([host_ptr] { host_ptr->event_loop().quit(); }); });

  if (automation) {
    host->serve_automation();
  } else {
    platform::Window& window = host->create_window(context.main_window);
    window.web_view().load_url(context.start_url);
  }
  const int code = host->event_loop().run();
  restart.set_loop_ender(nullptr);
  // Tasks still running answer through the host's loop and pages: they end
  // (their transfers cancelled) before the host goes.
  tasks.shutdown();
  return code;
}

}  // namespace

int run_shell(const StartOptions& options, const assets::EmbeddedUi& ui,
              const BuildFlavour& flavour) {
  // 1. The builder: the operations the services offer to the page.
  auto commands = std::make_shared<bridge::CommandRegistry>();
  bridge::add_app_info_commands(*commands, kVersion);

  // 2. The services, in order: URL opener, updater, process (restart).
  auto tasks = std::make_shared<TaskPool>(kBackgroundThreads, kBackgroundQueue);
  RestartRequest restart;
  bridge::add_url_opener_commands(*commands, platform::create_url_opener());
  bridge::add_updater_commands(*commands, create_updater(), tasks);
  bridge::add_process_commands(*commands, [&restart] { restart.request(); });

  // 3. The context, on its own 8 MiB-stack thread.
  AppContext context = build_context_or_die(ui, flavour);

  // 4. The window and its event loop, on this (the main) thread.
  int code = EXIT_SUCCESS;
  try {
    code = run_windows(context, std::move(commands), options.automation, *tasks, restart);
  } catch (const std::exception& error) {
    fail_fatally(std::string("error while running application: ") + error.what());
  }
  // Everything of this process is gone by now; the new one starts clean.
  if (restart.requested()) return start_again(options.arguments);
  return code;
}

}  // namespace zumbra::app

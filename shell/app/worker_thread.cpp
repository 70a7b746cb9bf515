/*
 * Runs one function on a dedicated pthread with a chosen stack size and blocks until it ends. An
 * exception thrown by the function travels back through a small job record on the caller's stack.
 */
#include "app/worker_thread.h"

#include <pthread.h>

#include <exception>

namespace zumbra::app {
namespace {

struct WorkerJob {
  const std::function<void()>* work;
  std::exception_ptr failure;
};

void* run_job(void* argument) {
  auto* job = static_cast<WorkerJob*>(argument);
  try {
    (*job->work)();
  } catch (...) {
    job->failure = std::current_exception();
  }
  return nullptr;
}

}  // namespace

WorkerOutcome run_on_worker_thread(std::size_t stack_bytes, const std::function<void()>& work) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return WorkerOutcome::kThreadNotCreated;
  // The job record lives on this stack, which works only because the thread is joined before this
  // function returns.
  WorkerJob job{&work, nullptr};
  pthread_t thread;
  // If setting the stack size fails, the short-circuit skips pthread_create, and the attributes
  // are still destroyed below.
  bool created = pthread_attr_setstacksize(&attributes, stack_bytes) == 0 &&
                 pthread_create(&thread, &attributes, &run_job, &job) == 0;
  pthread_attr_destroy(&attributes);
  if (!created) return WorkerOutcome::kThreadNotCreated;
  pthread_join(thread, nullptr);
  if (job.failure) std::rethrow_exception(job.failure);
  return WorkerOutcome::kDone;
}

}  // namespace zumbra::app
